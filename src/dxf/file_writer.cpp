#include "dxf/file_writer.h"

#include <charconv>
#include <cstring>

namespace planovix::dxf {
namespace {

// Room for any double in fixed notation: 309 digits before the point and 767 after at most.
constexpr size_t kNumberRoom = 1100;
// A group code takes three columns, right-aligned.
constexpr int kCodeWidth = 3;
// The file is written in pieces of about this many bytes.
constexpr size_t kPieceBytes = size_t{1} << 20;

}  // namespace

// The library's own stream is given no name, so it opens nothing and stays unused.
FileWriter::FileWriter(util::AtomicFileWriter& file)
    : DL_WriterA("", DL_Codes::AC1015), file_(file) {
  pending_.reserve(kPieceBytes + kNumberRoom);
}

void FileWriter::Flush() const {
  file_.Write(std::span(reinterpret_cast<const uint8_t*>(pending_.data()), pending_.size()));
  pending_.clear();
}

void FileWriter::EndLine() const {
  pending_ += '\n';
  if (pending_.size() >= kPieceBytes) Flush();
}

void FileWriter::Code(int gc) const {
  char text[16];
  const auto [end, error] = std::to_chars(text, text + sizeof text, gc);
  (void)error;
  const int length = static_cast<int>(end - text);
  if (length < kCodeWidth) pending_.append(static_cast<size_t>(kCodeWidth - length), ' ');
  pending_.append(text, end);
  pending_ += '\n';
}

// The shortest text that reads back as the same double, in fixed notation and always with a
// decimal point, as DXF readers expect of a real.
void FileWriter::dxfReal(int gc, double value) const {
  Code(gc);
  char text[kNumberRoom];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (error != std::errc()) {
    pending_ += "0.0";
    EndLine();
    return;
  }
  pending_.append(text, end);
  if (std::memchr(text, '.', static_cast<size_t>(end - text)) == nullptr) pending_ += ".0";
  EndLine();
}

void FileWriter::dxfInt(int gc, int value) const {
  Code(gc);
  char text[16];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  (void)error;
  pending_.append(text, end);
  EndLine();
}

void FileWriter::dxfHex(int gc, int value) const {
  Code(gc);
  char text[16];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, static_cast<unsigned>(value), 16);
  (void)error;
  for (char* c = text; c != end; ++c)
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  pending_.append(text, end);
  EndLine();
}

void FileWriter::dxfString(int gc, const char* value) const {
  Code(gc);
  pending_ += value;
  EndLine();
}

void FileWriter::dxfString(int gc, const std::string& value) const {
  Code(gc);
  pending_ += value;
  EndLine();
}

}  // namespace planovix::dxf
