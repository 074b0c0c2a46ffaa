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

// The Shift-JIS form of a path, or none when a character has no Shift-JIS form or the path
// holds a line break (a rule line ends there).
std::optional<std::string> SjisPath(const std::filesystem::path& path) {
  std::string utf8 = path.string();
  if (utf8.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  std::string sjis = util::Utf8ToSjis(utf8);
  if (util::SjisToUtf8(sjis) != utf8) return std::nullopt;
  return sjis;
}

// A path read from a rule file, or none when its bytes are not valid Shift-JIS or hold a line
// break (no rule line of ours does).
std::optional<std::filesystem::path> PathFromSjis(std::string_view sjis) {
  if (sjis.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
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

// "path: what it is" for an entry that is no regular file.
std::string NotRegularLine(const util::Folder& folder, const std::string& name, util::EntryKind kind) {
  return folder.PathOf(name).string() + ": " + std::string(util::EntryKindText(kind));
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
  // The page folder as named, the duplicate folder directly in it (never through a link), and
  // the rule file directly in that.
  const std::filesystem::path rulePath = Normal(ruleFile);
  const std::filesystem::path duplicatePath = rulePath.parent_path();
  util::Folder pageFolder, duplicateFolder;
  std::vector<uint8_t> bytes;
  if (!pageFolder.Open(duplicatePath.parent_path()) ||
      !pageFolder.OpenSubfolder(duplicatePath.filename().string(), duplicateFolder) ||
      !util::ReadFileBytes(util::FileRef(duplicateFolder, rulePath.filename().string()), bytes, nullptr,
                           kRuleFileLimit)) {
    outcome.readable = false;
    return outcome;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (const RuleEntry& entry : ReadRuleEntries(text)) {
    if (!RuleEntryInPlace(entry, ruleFile)) {
      ++outcome.skipped;
      continue;
    }
    const std::string page = entry.page.lexically_normal().filename().string();
    const std::string duplicate = entry.duplicate.lexically_normal().filename().string();
    const util::EntryKind pageKind = pageFolder.KindOf(page), duplicateKind = duplicateFolder.KindOf(duplicate);
    if (duplicateKind != util::EntryKind::Regular && duplicateKind != util::EntryKind::Missing) {
      outcome.notRegular.push_back(NotRegularLine(duplicateFolder, duplicate, duplicateKind));
    } else if (pageKind != util::EntryKind::Regular && pageKind != util::EntryKind::Missing) {
      outcome.notRegular.push_back(NotRegularLine(pageFolder, page, pageKind));
    } else if (util::CopyFileBytes(util::FileRef(duplicateFolder, duplicate), util::FileRef(pageFolder, page))) {
      ++outcome.restored;
    } else {
      ++outcome.failed;
    }
  }
  return outcome;
}

}  // namespace planovix::texttools
