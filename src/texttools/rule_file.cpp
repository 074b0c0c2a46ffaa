#include "texttools/rule_file.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "util/file_bytes.h"
#include "util/sjis.h"
#include "util/split_csv_line.h"
#include "util/text_lines.h"

namespace planovix::texttools {
namespace {

constexpr std::string_view kPageExtension = ".jww";

// The Shift-JIS form of a path, or none when a character has no Shift-JIS form.
std::optional<std::string> SjisPath(const std::filesystem::path& path) {
  std::string utf8 = path.string();
  std::string sjis = util::Utf8ToSjis(utf8);
  if (util::SjisToUtf8(sjis) != utf8) return std::nullopt;
  return sjis;
}

// A path read from a rule file, or none when its bytes are not valid Shift-JIS.
std::optional<std::filesystem::path> PathFromSjis(std::string_view sjis) {
  std::string utf8 = util::SjisToUtf8(sjis);
  if (util::Utf8ToSjis(utf8) != sjis) return std::nullopt;
  return std::filesystem::path(utf8);
}

std::string Quoted(std::string_view field) {
  std::string quoted = "\"";
  for (char c : field) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + '"';
}

bool IsPageFileName(const std::filesystem::path& name) {
  std::string ext = name.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == kPageExtension && name.stem() != "";
}

// An absolute path without "." and ".." steps, to compare folders as written.
std::filesystem::path Normal(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal();
}

// Copies `from` over `to`, `to` replaced only once complete; false when either failed.
bool CopyBack(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  // A duplicate is a file the run made; a link in its place may point anywhere.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(from, ec))) return false;
  std::vector<uint8_t> bytes;
  return util::ReadFileBytes(from, bytes) && util::WriteFileBytesAtomically(to, bytes);
}

}  // namespace

std::optional<std::string> RuleLine(const std::filesystem::path& page, const std::filesystem::path& duplicate) {
  std::optional<std::string> first = SjisPath(page), second = SjisPath(duplicate);
  if (!first || !second) return std::nullopt;
  return Quoted(*first) + "," + Quoted(*second) + "\r\n";
}

std::vector<RuleEntry> ReadRuleEntries(std::string_view bytes) {
  std::vector<RuleEntry> entries;
  for (std::string_view line : util::SplitLines(bytes)) {
    RuleEntry& entry = entries.emplace_back();
    if (line.size() > kRuleLineLimit) continue;
    std::vector<std::string> fields = util::SplitCsvLine(line);
    if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) continue;
    std::optional<std::filesystem::path> page = PathFromSjis(fields[0]), duplicate = PathFromSjis(fields[1]);
    if (!page || !duplicate) continue;
    entry = {true, std::move(*page), std::move(*duplicate)};
  }
  return entries;
}

bool RuleEntryInPlace(const RuleEntry& entry, const std::filesystem::path& ruleFile) {
  if (!entry.complete || !entry.page.is_absolute() || !entry.duplicate.is_absolute()) return false;
  std::filesystem::path duplicateFolder = Normal(ruleFile).parent_path();
  std::filesystem::path pageFolder = duplicateFolder.parent_path();
  std::filesystem::path page = entry.page.lexically_normal(), duplicate = entry.duplicate.lexically_normal();
  return duplicate.parent_path() == duplicateFolder && duplicate.has_filename() &&
         page.parent_path() == pageFolder && IsPageFileName(page.filename()) && pageFolder != duplicateFolder;
}

RestoreOutcome RestoreFromRuleFile(const std::filesystem::path& ruleFile) {
  RestoreOutcome outcome;
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(ruleFile, ec);
  std::vector<uint8_t> bytes;
  if (ec || size > kRuleFileLimit || !util::ReadFileBytes(ruleFile, bytes) || bytes.size() > kRuleFileLimit) {
    outcome.readable = false;
    return outcome;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (const RuleEntry& entry : ReadRuleEntries(text)) {
    if (!RuleEntryInPlace(entry, ruleFile)) {
      ++outcome.skipped;
    } else if (CopyBack(entry.duplicate, entry.page)) {
      ++outcome.restored;
    } else {
      ++outcome.failed;
    }
  }
  return outcome;
}

}  // namespace planovix::texttools
