#include "model/palette_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>
#include <system_error>

#include "model/builtin_palette.h"
#include "util/data_folder.h"
#include "util/file_bytes.h"
#include "util/messages.h"
#include "util/sjis.h"
#include "util/split_csv_line.h"
#include "util/text_lines.h"

namespace planovix::model {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// True when a comma outside a two-byte character or a leading quote would change the name
// on reading.
bool NeedsQuotes(std::string_view name) {
  if (!name.empty() && name.front() == '"') return true;
  for (size_t i = 0; i < name.size(); i += util::SjisCharLength(name, i)) {
    if (name[i] == ',' && util::SjisCharLength(name, i) == 1) return true;
  }
  return false;
}

void AppendName(std::string& out, std::string_view name) {
  if (!NeedsQuotes(name)) {
    out += name;
    return;
  }
  out += '"';
  for (size_t i = 0; i < name.size();) {
    size_t n = util::SjisCharLength(name, i);
    // Only a quote that is a character of its own is doubled; a trail byte is read with
    // its lead byte.
    if (n == 1 && name[i] == '"') out += '"';
    out.append(name.substr(i, n));
    i += n;
  }
  out += '"';
}

}  // namespace

std::filesystem::path PaletteFilePath() {
  std::filesystem::path folder = util::DataFolder();
  return folder.empty() ? folder : folder / kPaletteFileName;
}

uint32_t ParseColorField(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && IsBlank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  // Held in 64 bits and stopped at the 32-bit limits, so that long digit runs cannot overflow.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = std::min(value * 10 + (field[i] - '0'), kLimit);
  }
  value = negative ? -value : std::min(value, kLimit - 1);
  return static_cast<uint32_t>(static_cast<int32_t>(value)) & kColorRefMask;
}

std::vector<PaletteEntry> ParsePaletteText(std::string_view text) {
  std::vector<PaletteEntry> entries;
  for (std::string_view line : util::SplitLines(text)) {
    std::vector<std::string> fields = util::SplitCsvLine(line);
    if (fields.size() < 2) continue;
    entries.push_back({std::move(fields[0]), ParseColorField(fields[1])});
  }
  return entries;
}

std::string FormatPaletteFile(const TDPalette& palette) {
  std::string out;
  for (const PaletteEntry& entry : palette.entries()) {
    AppendName(out, entry.name);
    char number[16];
    std::snprintf(number, sizeof number, ",%8d\r\n", static_cast<int>(entry.color & kColorRefMask));
    out += number;
  }
  return out;
}

bool WritePaletteFile(const std::filesystem::path& path, const TDPalette& palette) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::string bytes = FormatPaletteFile(palette);
  return util::WriteFileBytesAtomically(
      path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void WritePaletteFile(const TDPalette& palette) {
  std::filesystem::path path = PaletteFilePath();
  if (path.empty()) {
    util::ShowMessageF("パレットファイルの保存に失敗しました");
    return;
  }
  WritePaletteFile(path, palette);  // a failed write is not reported
}

bool LoadPalette(TDPalette& palette, const std::filesystem::path& path) {
  BuildBuiltinPalette(palette);
  std::vector<uint8_t> bytes;
  if (path.empty() || !util::ReadFileBytes(path, bytes, nullptr, util::kMaxDataFileBytes)) return false;
  std::vector<PaletteEntry> lines =
      ParsePaletteText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  for (size_t k = 0; k < lines.size() && k < static_cast<size_t>(palette.Size()); ++k) {
    palette.Set(static_cast<int>(k), std::move(lines[k].name), lines[k].color);
  }
  return true;
}

void BuildPalette(TDPalette& palette, const std::filesystem::path& path) {
  if (LoadPalette(palette, path)) return;
  std::error_code ec;
  // A file that exists but cannot be read is left alone: it may be the user's.
  if (!std::filesystem::exists(path, ec) && !ec) WritePaletteFile(path, palette);
}

void BuildPalette(TDPalette& palette) {
  std::filesystem::path path = PaletteFilePath();
  if (path.empty()) {
    BuildBuiltinPalette(palette);
    WritePaletteFile(palette);  // reports the missing data folder
    return;
  }
  BuildPalette(palette, path);
}

}  // namespace planovix::model
