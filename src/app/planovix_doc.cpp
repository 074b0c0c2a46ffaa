#include "app/planovix_doc.h"

#include <system_error>
#include <utility>

#include "app/page_list.h"
#include "model/archive.h"
#include "model/entities.h"
#include "model/paper_size.h"
#include "util/messages.h"
#include "util/time_stamp.h"

namespace planovix::app {

CPLANOVIXDoc::CPLANOVIXDoc() : CUndo(static_cast<model::CJwwDoc&>(*this)) {}

std::string CPLANOVIXDoc::GetTitle() const {
  return pathName_.empty() ? std::string(kUntitled) : pathName_.filename().string();
}

void CPLANOVIXDoc::SplitPath(const std::filesystem::path& path) {
  std::filesystem::path absolute = path.is_absolute() ? path : std::filesystem::absolute(path);
  drive_.clear();
  directory_ = absolute.parent_path().string();
  if (directory_.empty() || directory_.back() != std::filesystem::path::preferred_separator) {
    directory_ += std::filesystem::path::preferred_separator;
  }
  fileName_ = absolute.stem().string();
  extension_ = absolute.extension().string();
  folder_ = drive_ + directory_;
}

void CPLANOVIXDoc::ResetHistory() {
  Clear();
  CheckPoint();
}

bool CPLANOVIXDoc::OnOpenDocument(const std::filesystem::path& path) {
  if (modified_ && host_ && host_->AskOkCancel(kUnsavedQuestion)) host_->SaveCommand();

  // Read beside the current drawing and take the result only when it is whole: a file that
  // fails part way must not cost the user the drawing on screen.
  model::CJwwDoc incoming;
  if (!incoming.ReadFile(path)) return false;
  entities = std::move(incoming.entities);
  blockDefinitions = std::move(incoming.blockDefinitions);
  drawingSettings = std::move(incoming.drawingSettings);
  drawExtent = incoming.drawExtent;
  realWidthMode = incoming.realWidthMode;

  SplitPath(path);
  stamp_ = util::TimeStampName();
  pathName_ = std::filesystem::path(folder_) / (fileName_ + extension_);
  model::PaperSize paper = model::GetPaperSize(drawingSettings.paperSize);
  util::SetStatusMessage(
      "【ﾌｧｲﾙ/開く】%s %s 用紙 %s (%.1f×%.1f) 図形ﾃﾞｰﾀ %d 個, ﾌﾞﾛｯｸﾃﾞｰﾀ %d 個を読み込みました. ver=%d",
      stamp_.c_str(), pathName_.string().c_str(), std::string(paper.name).c_str(), paper.width, paper.height,
      static_cast<int>(entities.size()), static_cast<int>(blockDefinitions.size()), model::LastReadFileVersion());
  ResetHistory();
  UpdateAllViews(1);
  if (!keepPageList) RefreshPageList(folder_);
  modified_ = false;
  return true;
}

bool CPLANOVIXDoc::OnSaveDocument(const std::filesystem::path& path) {
  CountBlockUse();  // the file says which definitions the drawing shows
  if (!WriteFile(path)) return false;
  SplitPath(path);
  pathName_ = std::filesystem::path(folder_) / (fileName_ + extension_);
  model::PaperSize paper = model::GetPaperSize(drawingSettings.paperSize);
  util::SetStatusMessage(
      "【ﾌｧｲﾙ/保存】%s %s 用紙 %s (%.1f×%.1f) 図形ﾃﾞｰﾀ %d 個, ﾌﾞﾛｯｸﾃﾞｰﾀ %d 個を保存しました. ver=%d",
      stamp_.c_str(), pathName_.string().c_str(), std::string(paper.name).c_str(), paper.width, paper.height,
      static_cast<int>(entities.size()), static_cast<int>(blockDefinitions.size()), 600);
  RefreshPageList(folder_);
  modified_ = false;
  return true;
}

bool CPLANOVIXDoc::OnNewDocument() {
  pathName_.clear();
  ResetToDefaults();
  stamp_ = util::TimeStampName();
  util::SetStatusMessage("【ﾄﾞｷｭﾒﾝﾄ】 %s", stamp_.c_str());
  UpdateAllViews(1);
  ResetHistory();
  modified_ = false;
  return true;
}

void CPLANOVIXDoc::RefreshPageList(const std::filesystem::path& folder) {
  pageFolder_ = folder;
  pages_ = ListPageFiles(folder);
  if (host_) host_->FillPageList(pages_, CurrentPageIndex());
}

int CPLANOVIXDoc::CurrentPageIndex() const {
  if (pathName_.empty()) return -1;
  std::string name = fileName_ + extension_;
  std::error_code ec;
  if (!std::filesystem::exists(pageFolder_ / name, ec)) return -1;
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void CPLANOVIXDoc::OpenPage(int index) {
  if (index == CurrentPageIndex() || index < 0 || index >= static_cast<int>(pages_.size())) return;
  std::filesystem::path path = pageFolder_ / pages_[static_cast<size_t>(index)];
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  keepPageList = true;
  try {
    OnOpenDocument(path);
  } catch (const std::exception&) {
    util::ShowMessageF("ファイル読み込み中にエラーが発生しました。ファイルを変更できません。");
  }
  keepPageList = false;
}

}  // namespace planovix::app
