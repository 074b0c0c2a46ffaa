#include "app/planovix_doc.h"

#include <unistd.h>

#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/command_ids.h"
#include "app/foreign_drawing.h"
#include "app/page_list.h"
#include "model/archive.h"
#include "model/entities.h"
#include "model/jww_header.h"
#include "model/paper_size.h"
#include "util/messages.h"
#include "util/time_stamp.h"

namespace planovix::app {
namespace {

// Takes a writer's bytes into a 64-bit digest instead of keeping them: telling whether the
// drawing changed must not cost a second copy of a large drawing. Each piece is hashed whole
// (the library's string hash runs at memory speed) and the pieces are chained; the writer cuts
// the same drawing into the same pieces every time.
class DigestSink : public model::ArchiveSink {
 public:
  void Write(std::span<const uint8_t> bytes) override {
    std::string_view piece(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    digest_ = (digest_ ^ std::hash<std::string_view>{}(piece)) * kPrime + bytes.size();
  }
  uint64_t digest() const { return digest_; }

 private:
  static constexpr uint64_t kPrime = 0x100000001b3ULL;  // the 64-bit FNV prime
  uint64_t digest_ = 0;
};

// The status bar's choices of write group and write layers, which undo and redo keep.
class WriteChoices {
 public:
  explicit WriteChoices(const model::DrawingSettings& s) : group_(s.writeGroup), layers_(s.groupWriteLayer) {}

  // Marks the kept group and each group's kept layer as the ones written to, as choosing them
  // in the status bar does.
  void RestoreInto(model::DrawingSettings& s) const {
    s.writeGroup = group_;
    s.groupWriteLayer = layers_;
    for (uint32_t& state : s.groupState) {
      if (state == model::kWriteTarget) state = model::kEditable;
    }
    s.groupState[group_ & 0xF] = model::kWriteTarget;
    for (size_t g = 0; g < s.layerState.size(); ++g) {
      for (uint32_t& state : s.layerState[g]) {
        if (state == model::kWriteTarget) state = model::kEditable;
      }
      s.layerState[g][layers_[g] & 0xF] = model::kWriteTarget;
    }
  }

 private:
  uint32_t group_;
  std::array<uint32_t, model::kGroupCount> layers_;
};

}  // namespace

CPLANOVIXDoc::CPLANOVIXDoc() : CUndo(static_cast<model::CJwwDoc&>(*this)) { SetModifiedFlag(false); }

std::string CPLANOVIXDoc::GetTitle() const {
  if (!pathName_.empty()) return pathName_.filename().string();
  return importedTitle_.empty() ? std::string(kUntitled) : importedTitle_;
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

uint64_t CPLANOVIXDoc::ContentDigest() const {
  DigestSink sink;
  model::ArchiveWriter ar(sink);
  model::CJwwDoc::Serialize(ar);
  ar.Flush();
  return sink.digest();
}

std::vector<uint8_t> CPLANOVIXDoc::SettingsBytes() const {
  model::ArchiveWriter ar;
  model::WriteJwwHeader(ar, drawingSettings, realWidthMode);
  return ar.TakeBytes();
}

bool CPLANOVIXDoc::IsModified() const {
  if (modified_) return true;
  // What tells a change without a pass over the drawing (each is part of what the digest covers,
  // so the answer is the digest's): other counts, other settings.
  if (entities.size() != unmodifiedEntities_ || blockDefinitions.size() != unmodifiedDefinitions_ ||
      SettingsBytes() != unmodifiedSettings_) {
    return true;
  }
  return ContentDigest() != unmodifiedDigest_;
}

void CPLANOVIXDoc::SetModifiedFlag(bool modified) {
  modified_ = modified;
  if (modified) return;
  unmodifiedDigest_ = ContentDigest();
  unmodifiedEntities_ = entities.size();
  unmodifiedDefinitions_ = blockDefinitions.size();
  unmodifiedSettings_ = SettingsBytes();
}

void CPLANOVIXDoc::NewStamp() {
  static uint64_t opened = 0;
  stamp_ = util::TimeStampName();
  copySourceName_ = stamp_ + "#" + std::to_string(getpid()) + "." + std::to_string(++opened);
}

void CPLANOVIXDoc::ResetHistory() {
  Clear();
  CheckPoint();
}

bool CPLANOVIXDoc::OnOpenDocument(const std::filesystem::path& path, std::string* failure) {
  if (failure) failure->clear();
  // Cancel stays on the changed drawing; so does a save asked for that did not happen, or the
  // changes would be lost. No lets them go.
  if (host_ && IsModified()) {
    switch (host_->AskSaveChanges(kUnsavedQuestion)) {
      case SaveAnswer::Yes:
        if (!host_->SaveCommand()) return false;
        break;
      case SaveAnswer::No: break;
      case SaveAnswer::Cancel: return false;
    }
  }

  // Read beside the current drawing and take the result only when it is whole: a file that
  // fails part way must not cost the user the drawing on screen.
  model::CJwwDoc incoming;
  size_t boxes = util::ShownBoxCount();
  std::string reason;
  bool read = false;
  const bool foreign = IsForeignDrawing(path);
  std::vector<std::string> leftOut;
  try {
    read = foreign ? ReadForeignDrawing(path, incoming, &reason, &leftOut)
                   : incoming.ReadFile(path, &reason);
  } catch (const std::exception& e) {  // running out of memory on a huge file, say
    reason = e.what();
  }
  if (!read) {
    if (failure && util::ShownBoxCount() == boxes) *failure = reason.empty() ? "the file could not be read" : reason;
    return false;
  }
  entities = std::move(incoming.entities);
  blockDefinitions = std::move(incoming.blockDefinitions);
  drawingSettings = std::move(incoming.drawingSettings);
  drawExtent = incoming.drawExtent;
  realWidthMode = incoming.realWidthMode;
  fileVersion = incoming.fileVersion;

  SplitPath(path);
  NewStamp();
  if (foreign) return TakeForeignDrawing(path, leftOut);
  importedTitle_.clear();
  pathName_ = std::filesystem::path(folder_) / (fileName_ + extension_);
  model::PaperSize paper = model::GetPaperSize(drawingSettings.paperSize);
  // The stamp is the document's own mark for the copy buffer; the user is told the file.
  util::SetStatusMessage(
      "【ﾌｧｲﾙ/開く】%s 用紙 %s (%.1f×%.1f) 図形ﾃﾞｰﾀ %d 個, ﾌﾞﾛｯｸﾃﾞｰﾀ %d 個を読み込みました. ver=%d",
      pathName_.string().c_str(), std::string(paper.name).c_str(), paper.width, paper.height,
      static_cast<int>(entities.size()), static_cast<int>(blockDefinitions.size()), fileVersion);
  ResetHistory();
  UpdateAllViews(hints::kShowPaper);
  if (!keepPageList) RefreshPageList(folder_);
  SetModifiedFlag(false);
  return true;
}

// A drawing of another format becomes a new drawing named after its file, in its folder, not
// yet saved: saving asks for the JWW file to write.
bool CPLANOVIXDoc::TakeForeignDrawing(const std::filesystem::path& path,
                                      const std::vector<std::string>& leftOut) {
  pathName_.clear();
  importedTitle_ = fileName_;
  model::PaperSize paper = model::GetPaperSize(drawingSettings.paperSize);
  util::SetStatusMessage(
      "【ﾌｧｲﾙ/開く】%s 用紙 %s (%.1f×%.1f) 図形ﾃﾞｰﾀ %d 個, ﾌﾞﾛｯｸﾃﾞｰﾀ %d 個を読み込みました (未保存の新しい図面)",
      path.string().c_str(), std::string(paper.name).c_str(), paper.width, paper.height,
      static_cast<int>(entities.size()), static_cast<int>(blockDefinitions.size()));
  ResetHistory();
  UpdateAllViews(hints::kShowPaper);
  if (!keepPageList) RefreshPageList(folder_);
  SetModifiedFlag(true);
  if (!leftOut.empty()) {
    std::string lines;
    for (const std::string& what : leftOut) lines += "\n" + what;
    util::ShowMessageF("%s のうち、図面に表せない次のものを省きました:%s", path.string().c_str(), lines.c_str());
  }
  return true;
}

bool CPLANOVIXDoc::OnSaveDocument(const util::FileRef& target, std::string* failure) {
  CountBlockUse();  // the file says which definitions the drawing shows
  // Working out the extent puts every text's end where its measure says (as every refit of the
  // view does): the file then holds the drawing as shown, and the next refit changes nothing.
  ComputeExtent();
  if (!WriteFile(target, failure)) return false;
  importedTitle_.clear();
  SplitPath(target.path());
  pathName_ = std::filesystem::path(folder_) / (fileName_ + extension_);
  model::PaperSize paper = model::GetPaperSize(drawingSettings.paperSize);
  util::SetStatusMessage(
      "【ﾌｧｲﾙ/保存】%s 用紙 %s (%.1f×%.1f) 図形ﾃﾞｰﾀ %d 個, ﾌﾞﾛｯｸﾃﾞｰﾀ %d 個を保存しました. ver=%d",
      pathName_.string().c_str(), std::string(paper.name).c_str(), paper.width, paper.height,
      static_cast<int>(entities.size()), static_cast<int>(blockDefinitions.size()), 600);
  RefreshPageList(folder_);
  SetModifiedFlag(false);
  return true;
}

CPLANOVIXDoc::UnsavedChanges CPLANOVIXDoc::SettleChangesBeforePagesChange() {
  if (!host_ || !IsModified()) return UnsavedChanges::None;
  switch (host_->AskSaveChanges(kUnsavedQuestion)) {
    case SaveAnswer::Yes: return host_->SaveCommand() ? UnsavedChanges::Saved : UnsavedChanges::SaveFailed;
    case SaveAnswer::No:
      SetModifiedFlag(false);  // the file is opened again after the run without a second question
      return UnsavedChanges::LetGo;
    case SaveAnswer::Cancel: break;
  }
  return UnsavedChanges::Kept;
}

void CPLANOVIXDoc::Undo() {
  if (!CanUndo()) return;
  WriteChoices choices(drawingSettings);
  CUndo::Undo();
  choices.RestoreInto(drawingSettings);
  modified_ = false;  // the drawing is a whole snapshot again: what it holds alone tells
}

void CPLANOVIXDoc::Redo() {
  if (!CanRedo()) return;
  WriteChoices choices(drawingSettings);
  CUndo::Redo();
  choices.RestoreInto(drawingSettings);
  modified_ = false;
}

bool CPLANOVIXDoc::OnNewDocument() {
  pathName_.clear();
  importedTitle_.clear();
  ResetToDefaults();
  NewStamp();
  util::SetStatusMessage("【ﾄﾞｷｭﾒﾝﾄ】 %s", std::string(kUntitled).c_str());
  UpdateAllViews(hints::kShowPaper);
  ResetHistory();
  SetModifiedFlag(false);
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
  std::string failure;
  if (!OnOpenDocument(path, &failure) && !failure.empty()) {
    util::ShowErrorF("ファイル読み込み中にエラーが発生しました。ファイルを変更できません。\n%s", failure.c_str());
  }
  keepPageList = false;
}

}  // namespace planovix::app
