#pragma once
// The window's editing commands: selection, the block list, cut, copy, paste and delete, the
// base points, solids, text editing and figure import; with the rules that enable them.
#include <QObject>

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

 private:
  void RunBlockList();
  void RunImportFigure();
  // A change of the drawing that `change` describes: modified, views told, one undo checkpoint.
  void Changed(const edit::EntityListChange& change);

  CMainFrame& frame_;
};

}  // namespace planovix::app::qt
