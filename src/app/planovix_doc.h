#pragma once
// The application's document: the drawing with its undo history, the parts of its path, its
// stamp, its modified mark and the page files of its folder; and the open, save and new steps
// every path into and out of the window goes through.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/save_answer.h"
#include "app/undo.h"
#include "model/copy_buffer.h"
#include "model/jww_doc.h"

namespace planovix::app {

// The window as the document sees it. Tests answer it themselves.
class DocumentHost {
 public:
  virtual ~DocumentHost() = default;
  // Tells every view to update with `hint` (0, 1, 20, 21).
  virtual void UpdateAllViews(int hint) = 0;
  // Asks `question` about the unsaved changes with Yes, No and Cancel.
  virtual SaveAnswer AskSaveChanges(std::string_view question) = 0;
  // The application's save command on the current document (which may ask for a name); false
  // when nothing was saved (the save failed or the name was not given).
  virtual bool SaveCommand() = 0;
  // The page-file list bar, when there is one: show `pages` with row `current` selected.
  virtual void FillPageList(const std::vector<std::string>& pages, int current) = 0;
};

// The snapshots of the history are the drawing's own JWW stream (CUndo's store and load work
// on the CJwwDoc half), so the document adds no serialisation of its own.
class CPLANOVIXDoc : public model::CJwwDoc, public CUndo {
 public:
  static constexpr std::string_view kUntitled = "無題";
  static constexpr std::string_view kUnsavedQuestion = "データが変更されています。保存しますか？";

  CPLANOVIXDoc();
  void SetHost(DocumentHost* host) { host_ = host; }

  // Opens `path` in place of the drawing, after asking kUnsavedQuestion when the drawing is
  // modified. False when the user stopped it (Cancel, or the save asked for did not happen)
  // or the file could not be read; then the drawing stays as it was, changes and undo history
  // included, and
  // `failure`, when given, says why the read failed, unless the reader has told the user
  // already (it is left empty then, and when the user stopped the open).
  bool OnOpenDocument(const std::filesystem::path& path, std::string* failure = nullptr);
  // Saves to `target` (a path the user named, or a name in a folder worked on as a whole,
  // which is never written through a link). False when the file could not be written;
  // `failure` says why.
  bool OnSaveDocument(const util::FileRef& target, std::string* failure = nullptr);
  bool OnNewDocument();

  // Before a run replaces the drawing or rewrites page files on disk (this drawing's file among
  // them), the drawing's own changes are saved or let go at once: asked only when the file is
  // opened again after the run, a save would write the old drawing over the converted file,
  // and letting them go then would lose them unannounced. Asks kUnsavedQuestion when the
  // drawing is modified; Kept (Cancel) and SaveFailed mean the run must not start.
  enum class UnsavedChanges { None, Saved, LetGo, Kept, SaveFailed };
  UnsavedChanges SettleChangesBeforePagesChange();
  static bool RunMayStart(UnsavedChanges settled) {
    return settled != UnsavedChanges::Kept && settled != UnsavedChanges::SaveFailed;
  }

  // Undo and redo of the history. The write group and the write layers are the user's
  // current choices in the status bar, not edits: they stay as they are. Afterwards what the
  // drawing holds alone tells whether it is modified (undone back to the saved drawing: not).
  void Undo();
  void Redo();

  // Whether the drawing differs from the one last opened, saved or made new, or was marked
  // modified. Every change of what a save would write counts, whichever command made it and
  // whether or not it took an undo checkpoint; undoing back to the saved drawing counts as
  // no change. A mark, other counts of entities or definitions or other settings answer at once;
  // otherwise it costs one pass over the drawing (no copy of it).
  bool IsModified() const;
  // true marks the drawing modified whatever it holds; false makes the drawing as it is now
  // the unmodified one.
  void SetModifiedFlag(bool modified = true);

  // Empty for an untitled document.
  const std::filesystem::path& GetPathName() const { return pathName_; }
  // The file name the title bar shows: the name of the file, the name of a drawing of another
  // format that was opened (without its extension), or "無題".
  std::string GetTitle() const;
  const std::string& Stamp() const { return stamp_; }
  // What the copy buffer knows this drawing by: the stamp, which names a second only, made
  // unique to this process and this open or New, so that a buffer from a drawing opened in the
  // same second (here or in another instance) is still told apart.
  const std::string& CopySourceName() const { return copySourceName_; }

  // The parts of the current path. There are no drive letters here: the drive is always
  // empty and the folder is the directory, ending in the separator.
  const std::string& Drive() const { return drive_; }
  const std::string& Directory() const { return directory_; }
  const std::string& FileName() const { return fileName_; }
  const std::string& Extension() const { return extension_; }
  const std::string& Folder() const { return folder_; }

  // The page-file list.
  void RefreshPageList(const std::filesystem::path& folder);
  int CurrentPageIndex() const;
  // Opens page `index` in place of the current file; the list stays as it is.
  void OpenPage(int index);
  const std::vector<std::string>& PageList() const { return pages_; }
  const std::filesystem::path& PageFolder() const { return pageFolder_; }
  bool keepPageList = false;

  // The copy buffer image and the file it is exchanged through (empty: no private folder).
  model::CopyBuffer copyBuffer;
  std::filesystem::path copyBufferPath = model::CopyBufferPath();

 private:
  void SplitPath(const std::filesystem::path& path);
  bool TakeForeignDrawing(const std::filesystem::path& path, const std::vector<std::string>& leftOut);
  // A digest of the bytes a save would write now.
  uint64_t ContentDigest() const;
  // The settings rows a save would write now.
  std::vector<uint8_t> SettingsBytes() const;
  void ResetHistory();
  void UpdateAllViews(int hint) {
    if (host_) host_->UpdateAllViews(hint);
  }

  DocumentHost* host_ = nullptr;
  std::filesystem::path pathName_;
  std::string importedTitle_;  // an opened drawing of another format, not yet saved
  std::string drive_, directory_, fileName_, extension_, folder_;
  std::string stamp_;
  std::string copySourceName_;
  void NewStamp();
  bool modified_ = false;
  uint64_t unmodifiedDigest_ = 0;
  size_t unmodifiedEntities_ = 0, unmodifiedDefinitions_ = 0;
  std::vector<uint8_t> unmodifiedSettings_;
  std::filesystem::path pageFolder_;
  std::vector<std::string> pages_;
};

}  // namespace planovix::app
