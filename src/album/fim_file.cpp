#include "album/fim_file.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "util/file_bytes.h"
#include "util/sjis.h"
#include "util/split_csv_line.h"
#include "util/text_lines.h"

namespace planovix::album {

std::string FimName(std::string_view photoName) {
  return std::filesystem::path(std::string(photoName)).stem().string() + std::string(kFimExtension);
}

std::filesystem::path FimPathFor(const std::filesystem::path& folder, std::string_view photoName) {
  return folder / FimName(photoName);
}

namespace {

// The second byte of a two-byte Shift-JIS character.
constexpr bool IsSjisTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

}  // namespace

std::string FormatFimField(std::string_view text) {
  std::string field;
  bool quote = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (util::IsSjisLeadByte(c)) {
      // The reader takes a lead byte and whatever follows as one character, so a lead byte
      // without its second byte would swallow the comma or the line end after it: it is
      // written only with a proper second byte.
      if (i + 1 < text.size() && IsSjisTrailByte(static_cast<unsigned char>(text[i + 1]))) {
        field.append(text.substr(i, 2));
        ++i;
      }
      continue;
    }
    if (c == '"') {
      field += "\"\"";
      quote = true;
    } else {
      if (c == ',') quote = true;
      field += c == '\n' ? ' ' : static_cast<char>(c);
    }
  }
  return quote ? '"' + field + '"' : field;
}

std::string FormatFimLine(const AlbumTexts& texts) {
  std::string line;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i) line += ',';
    line += FormatFimField(texts[i]);
  }
  return line + "\r\n";
}

size_t ParseFimText(std::string_view bytes, AlbumTexts& texts) {
  const std::vector<std::string_view> lines = util::SplitLines(bytes);
  if (lines.empty()) return 0;
  std::vector<std::string> fields = util::SplitCsvLine(lines.front());
  // The splitter ends at the last comma, but a line ending in one still has an empty field
  // after it: the last column written empty must read back empty, not keep what it held.
  if (lines.front().ends_with(',')) fields.emplace_back();
  const size_t taken = std::min(fields.size(), texts.size());
  std::move(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(taken), texts.begin());
  return taken;
}

FimResult ReadFimFile(const util::FileRef& file, AlbumTexts& texts, std::string* error) {
  std::error_code ec;
  const bool missing = file.folder() ? file.folder()->KindOf(file.name()) == util::EntryKind::Missing
                                     : !std::filesystem::exists(std::filesystem::symlink_status(file.path(), ec));
  if (missing) return FimResult::Missing;
  std::vector<uint8_t> bytes;
  if (!util::ReadFileBytes(file, bytes, error, kMaxFimFileBytes)) return FimResult::Failed;
  ParseFimText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), texts);
  return FimResult::Done;
}

bool WriteFimFile(const util::FileRef& file, const AlbumTexts& texts, std::string* error) {
  const std::string line = FormatFimLine(texts);
  return util::WriteFileBytesAtomically(
      file, std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()), error);
}

}  // namespace planovix::album
