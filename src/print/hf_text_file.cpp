/*
 * Stores the header and footer slots as lines of text and reads them back. FormatHfText writes one
 * group of lines per field, and ParseHfText finds slot and field again from the line number alone,
 * so both must keep the same order. The file functions wrap these two and turn a failure into
 * initial slots or false.
 */
#include "print/hf_text_file.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "util/data_folder.h"
#include "util/file_bytes.h"
#include "util/sjis.h"
#include "util/text_lines.h"

namespace planovix::print {

std::filesystem::path HfTextFilePath() {
  // An empty folder is returned as it is, since joining the name to it would give a relative path
  // that the empty checks below let through.
  std::filesystem::path folder = util::DataFolder();
  return folder.empty() ? folder : folder / kHfTextFileName;
}

std::string FormatHfText(const Slots& headerFooter) {
  std::string out;
  for (const HeaderFooterSlot& s : headerFooter) out += util::Utf8ToSjis(s.text) + "\r\n";
  for (const HeaderFooterSlot& s : headerFooter) out += util::Utf8ToSjis(s.font) + "\r\n";
  for (const HeaderFooterSlot& s : headerFooter) {
    char size[64];
    std::snprintf(size, sizeof size, "%f", s.size);
    out += std::string(size) + "\r\n";
  }
  return out;
}

Slots ParseHfText(std::string_view bytes) {
  Slots headerFooter;
  const std::vector<std::string_view> lines = util::SplitLines(bytes);
  for (size_t i = 0; i < lines.size() && i < 3 * kSlotCount; ++i) {
    // Line index 8 gives slot 8 % 6 = 2 and group 8 / 6 = 1, the font of the third slot.
    HeaderFooterSlot& slot = headerFooter[i % kSlotCount];
    switch (i / kSlotCount) {
      case 0: slot.text = util::SjisToUtf8(lines[i]); break;
      case 1: slot.font = util::SjisToUtf8(lines[i]); break;
      // The copy gives strtod the terminating zero a view lacks. A line without a number sets 0,
      // not the initial size.
      default: slot.size = std::strtod(std::string(lines[i]).c_str(), nullptr); break;
    }
  }
  return headerFooter;
}

Slots ReadHfTextFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  if (path.empty() || !util::ReadFileBytes(path, bytes, nullptr, util::kMaxDataFileBytes)) return Slots{};
  return ParseHfText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool WriteHfTextFile(const std::filesystem::path& path, const Slots& headerFooter) {
  if (path.empty()) return false;
  // With an error code the call does not throw, and the result returned rests on the write alone.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::string text = FormatHfText(headerFooter);
  return util::WriteFileBytesAtomically(
      path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace planovix::print
