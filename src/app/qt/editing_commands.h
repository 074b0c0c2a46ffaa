#pragma once
// The window's editing commands: selection, the block list, cut, copy, paste and delete, the
// base points, solids, text editing and figure import; with the rules that enable them.
#include <QString>
#include <filesystem>

class QFileSystemWatcher;

namespace planovix::edit {
struct EntityListChange;
}

namespace planovix::app::qt {

class CMainFrame;

class EditingCommands {
 public:
  explicit EditingCommands(CMainFrame& frame);

  // Carries out command `id` when it is one of these; false for the others.
  bool Run(int id);
  // Enables the commands by the drawing's marks, the copy buffer file and the current command.
  void RefreshActions();
  // Imports the figure file at `path` at the edit base point.
  void ImportFigureFile(const QString& path);

 private:
  void RunBlockList();
  // Paste follows the copy buffer file at once, wherever it was written: the folder that
  // holds it is watched.
  void WatchCopyBufferFolder();
  // A change of the drawing that `change` describes: modified, views told, one undo checkpoint.
  void Changed(const edit::EntityListChange& change);

  CMainFrame& frame_;
  QFileSystemWatcher* watcher_;
  std::filesystem::path watchedFolder_;
};

}  // namespace planovix::app::qt
