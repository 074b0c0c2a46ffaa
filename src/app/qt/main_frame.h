#pragma once
// The main window: menus, toolbar, status bar, edit-aid bar and page-file list bar around the
// one view; routes every command; the document's window side.
#include <QMainWindow>
#include <map>
#include <memory>

#include "app/planovix_doc.h"
#include "app/qt/user_prompts.h"

class QAction;
class QMenu;
class QToolBar;

namespace planovix::app::qt {

class CPLANOVIXView;
class CStatusBar2;
class CEditDialogbar;
class CPageFileListBar;
class TextToolCommands;
class EditingCommands;
class CPrintCommands;

class CMainFrame : public QMainWindow, public DocumentHost {
  Q_OBJECT

 public:
  static constexpr int kRecentFileCount = 10;

  explicit CMainFrame(QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Replaces the questions and boxes (tests answer them).
  void SetPrompts(std::unique_ptr<UserPrompts> prompts);

  // Opens `path` as the open dialog would; false when it did not open. A file that cannot be
  // read is told with the reason, and the drawing shown stays.
  bool OpenDocumentFile(const QString& path);
  // Starts as the command line says: the drawing `file` names is opened; without one, or when
  // it cannot be opened (after its message), the window starts with a new drawing.
  void StartWith(const QString& file);
  // The new-document command without its question.
  bool NewDocument();
  // Carries out command `id` as its menu item, button or key would.
  void OnCommand(int id);
  // A left click on the status pane with id `paneId`.
  void OnPaneClicked(int paneId);

  // While one lives, the boxes the window shows name `path` (unless their text does already):
  // a failure in reading or importing a file always says which file.
  class NamedFile {
   public:
    NamedFile(CMainFrame& frame, const QString& path);
    ~NamedFile();
    NamedFile(const NamedFile&) = delete;
    NamedFile& operator=(const NamedFile&) = delete;

   private:
    CMainFrame& frame_;
    QString previous_;
  };

  QAction* Action(int id) const;
  CPLANOVIXDoc& Document() { return doc_; }
  CPLANOVIXView& View() const { return *view_; }
  CStatusBar2& StatusBar2() const { return *statusBar_; }
  CEditDialogbar& EditBar() const { return *editBar_; }
  CPageFileListBar& PageBar() const { return *pageBar_; }
  CPrintCommands& Printing() const { return *printing_; }
  UserPrompts& Prompts() const { return *prompts_; }
  QToolBar& ToolBar() const { return *toolBar_; }
  TextToolCommands& TextTools() const { return *textTools_; }
  QStringList RecentFiles() const;

  // Refreshes the status panes, the command states and the title. Runs after every command,
  // document update and menu opening, so nothing shows a state older than the last action.
  void RefreshUi();
  void RefreshLockPanes();

  // DocumentHost
  void UpdateAllViews(int hint) override;
  SaveAnswer AskSaveChanges(std::string_view question) override;
  bool SaveCommand() override { return OnFileSave(); }
  void FillPageList(const std::vector<std::string>& pages, int current) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void RestorePlacement();
  void SavePlacement();
  void InstallSinks();
  // A text of the program's parts as the window shows it: in Japanese, the file named.
  QString ForUser(std::string_view text) const;
  bool SaveModified();
  bool OnFileSave();
  bool OnFileSaveAs();
  bool DoSave(const QString& path);
  void AddRecentFile(const QString& path);
  void FillRecentMenu();
  void OnGridSettings();
  void OnPrintPenWidths();
  void OnAbout();
  // The settings dialogs (main_frame_settings.cpp).
  void OnGroupLayerTable(int command);
  void OnPenKinds();
  void OnPaletteEditor();
  void OnLineColourViewer();
  void RunPopup(int paneId);
  void ApplyPopupCommand(int command);

  CPLANOVIXDoc doc_;
  std::unique_ptr<UserPrompts> prompts_;
  CPLANOVIXView* view_ = nullptr;
  CStatusBar2* statusBar_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  CEditDialogbar* editBar_ = nullptr;
  CPageFileListBar* pageBar_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  std::map<int, QAction*> actions_;
  std::unique_ptr<CPrintCommands> printing_;
  bool placementSaved_ = false;
  QString namedFile_;  // NamedFile's
  std::unique_ptr<TextToolCommands> textTools_;
  std::unique_ptr<EditingCommands> editing_;
};

}  // namespace planovix::app::qt
