#include "texttools/duplicates.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "texttools/page_batch.h"
#include "texttools/rule_file.h"
#include "util/file_bytes.h"
#include "util/messages.h"

namespace planovix::texttools {
namespace {

constexpr std::string_view kDuplicatePrefix = "PLNV";
constexpr size_t kStampDigits = 14;  // yyyymmddhhmmss

std::filesystem::path Normal(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  std::filesystem::path normal = (ec ? path : absolute).lexically_normal();
  // "/a/b/" and "/a/b" name one folder.
  return normal.has_filename() ? normal : normal.parent_path();
}

}  // namespace

bool IsDuplicateFolderName(std::string_view name) {
  return name.size() == kDuplicatePrefix.size() + kStampDigits && name.starts_with(kDuplicatePrefix) &&
         std::all_of(name.begin() + kDuplicatePrefix.size(), name.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::filesystem::path DuplicatePath(const std::filesystem::path& folder, int index, std::string_view page) {
  return folder / ("(" + std::to_string(index) + ")" + std::string(page));
}

std::filesystem::path RuleFilePath(const std::filesystem::path& folder, std::string_view label) {
  return folder / ("UndoRule(" + std::string(label) + ").txt");
}

bool CreateFolderPath(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return std::filesystem::is_directory(folder, ec);
}

DuplicateOutcome MakeDuplicates(const std::filesystem::path& pageFolder, const std::vector<std::string>& pages,
                                std::string_view label, std::string_view stamp, util::ProgressHost& host) {
  DuplicateOutcome outcome;
  const int total = static_cast<int>(pages.size());
  std::unique_ptr<util::ProgressWindow> progress =
      host.OpenProgress("", PassProgressText(kDuplicateProgressPrefix, 1, total));
  outcome.folder = pageFolder / std::string(stamp);
  if (!CreateFolderPath(outcome.folder)) {
    util::ShowErrorF("保存ディレクトリの作成に失敗しました(%s)", outcome.folder.string().c_str());
    progress->Close();
    util::SetStatusMessage("0 個のJwwファイルの【複製】を作成しました");
    return outcome;
  }
  outcome.ruleFile = RuleFilePath(outcome.folder, label);
  std::string rules;
  for (int i = 0; i < total; ++i) {
    const std::string& name = pages[static_cast<size_t>(i)];
    std::filesystem::path page = pageFolder / name, duplicate = DuplicatePath(outcome.folder, i, name);
    std::optional<std::string> line = RuleLine(page, duplicate);
    std::error_code ec;
    // A path the rule file cannot name gets no duplicate: it could never be restored.
    if (line && std::filesystem::is_regular_file(page, ec) &&
        std::filesystem::copy_file(page, duplicate, std::filesystem::copy_options::overwrite_existing, ec)) {
      rules += *line;
      ++outcome.copied;
    }
    ++outcome.handled;
    progress->SetText(PassProgressText(kDuplicateProgressPrefix, i + 1, total));
    progress->SetPos(util::ProgressPercent(i + 1, total));
    progress->Pump();
    if (progress->Cancelled()) {
      outcome.cancelled = true;
      break;
    }
  }
  util::SetStatusMessage("%d 個のJwwファイルの【複製】を作成しました", outcome.handled);
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(rules.data()), rules.size());
  std::string error;
  outcome.made = util::WriteFileBytesAtomically(outcome.ruleFile, bytes, &error);
  // Without its rule file the duplicates could not be restored: the run must not start.
  if (!outcome.made) util::ShowErrorF("ルールファイルの作成に失敗しました(%s)", error.c_str());
  progress->Close();
  return outcome;
}

bool DeleteFolderTree(const std::filesystem::path& pageFolder, const std::filesystem::path& folder) {
  std::filesystem::path target = Normal(folder);
  if (target.parent_path() != Normal(pageFolder) || !IsDuplicateFolderName(target.filename().string())) {
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(target, ec))) return false;
  // remove_all removes a link inside as the link itself, never what it points to.
  return std::filesystem::remove_all(target, ec) > 0 && !ec;
}

}  // namespace planovix::texttools
