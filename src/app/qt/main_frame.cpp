/*
 * Joins the document, its view, the bars and the dialogs in one main window. Commands from menus,
 * tool bar and keys share QActions that lead to OnCommand, which passes the work to the document,
 * the view or a helper object and then calls RefreshUi. RefreshUi copies the current state into
 * panes, check marks and title, so the commands need not do it themselves. Dialogs and questions
 * go through prompts_, which SetPrompts can replace. Actions must be created before the tool bar
 * and the menus, which look them up by id.
 */
#include "app/qt/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <array>

#include "app/command_ids.h"
#include "app/command_map.h"
#include "app/grid_dialog_logic.h"
#include "app/japanese_texts.h"
#include "app/pen_width_table.h"
#include "app/qt/album_commands.h"
#include "app/qt/app_icons.h"
#include "app/qt/dxf_export_command.h"
#include "app/qt/edit_dialogbar.h"
#include "app/qt/editing_commands.h"
#include "app/qt/grid_dialog.h"
#include "app/qt/keyboard_locks.h"
#include "app/qt/page_file_list_bar.h"
#include "app/qt/pen_width_dialog.h"
#include "app/qt/planovix_view.h"
#include "app/qt/print_commands.h"
#include "app/qt/scale_dialog.h"
#include "app/qt/status_bar2.h"
#include "app/qt/text_tool_commands.h"
#include "app/status_panes.h"
#include "model/pen_list_file.h"
#include "util/messages.h"
#include "util/sjis.h"

namespace planovix::app::qt {

namespace {

// The size is passed along because a string_view need not end in a zero byte.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

const QString kRecentGroup = QStringLiteral("Recent File List");
const QString kAppName = QStringLiteral("PLANOVIX");
// The output resolution the canvas starts with; the print width column converts with it.
constexpr double kCanvasResolution = 600;

}  // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), prompts_(std::make_unique<UserPrompts>()),
      textTools_(std::make_unique<TextToolCommands>(*this)) {
  setObjectName(QStringLiteral("mainFrame"));
  setWindowIcon(AppIcon());
  setAcceptDrops(true);
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

  view_ = new CPLANOVIXView(doc_, this);
  setCentralWidget(view_);
  // UpdateAllViews uses view_ without a null check, so the view is created before the document is
  // given this frame as its host.
  doc_.SetHost(this);
  // The lambda looks prompts_ up at each use. A reference taken now would dangle once SetPrompts
  // replaces the object.
  printing_ = std::make_unique<CPrintCommands>(*this, doc_, *view_, [this]() -> UserPrompts& { return *prompts_; });
  // The view gets the address of the settings, not a copy, so that object must stay in place as
  // long as the view may follow the pointer.
  view_->printSettings = &printing_->Settings();

  statusBar_ = new CStatusBar2(this);
  setStatusBar(statusBar_);
  connect(statusBar_, &CStatusBar2::paneClicked, this, &CMainFrame::OnPaneClicked);

  CreateActions();
  CreateToolBar();
  CreateMenus();

  editBar_ = new CEditDialogbar(this);
  addToolBar(Qt::BottomToolBarArea, editBar_);

  pageBar_ = new CPageFileListBar(this);
  addDockWidget(Qt::LeftDockWidgetArea, pageBar_);
  connect(pageBar_, &CPageFileListBar::pageChosen, this, [this](int row) {
    if (row >= 0 && row < static_cast<int>(doc_.PageList().size())) {
      // Lives until the end of this block, so messages raised while the page opens can name the
      // page's file.
      NamedFile named(*this, QString::fromStdString((doc_.PageFolder() / doc_.PageList()[static_cast<size_t>(row)]).string()));
      doc_.OpenPage(row);
    }
    if (doc_.CurrentPageIndex() != row) {
      // Back to the drawing shown, now and once the click that chose the row is done with
      // it (a mouse press selects its row after this returns).
      pageBar_->SelectRow(doc_.CurrentPageIndex());
      // With pageBar_ as the context object, the delayed call is dropped if the bar is destroyed
      // first.
      QTimer::singleShot(0, pageBar_, [this] { pageBar_->SelectRow(doc_.CurrentPageIndex()); });
    }
    RefreshUi();
  });

  editing_ = std::make_unique<EditingCommands>(*this);
  connect(view_, &CPLANOVIXView::viewChanged, this, &CMainFrame::RefreshUi);
  InstallSinks();
  RestorePlacement();
  RefreshUi();
  view_->setFocus();  // the arrow keys pan from the start
  // The lock keys change without telling the window; their panes follow when idle.
  auto* locks = new QTimer(this);
  connect(locks, &QTimer::timeout, this, &CMainFrame::RefreshLockPanes);
  locks->start(500);
}

// The document and the message sinks both hold a pointer to this frame; both are cut here so that
// neither calls into it once it is gone. SavePlacement does nothing if closeEvent has already
// saved.
CMainFrame::~CMainFrame() {
  SavePlacement();
  doc_.SetHost(nullptr);
  util::InstallMessageSinks({});
}

void CMainFrame::SetPrompts(std::unique_ptr<UserPrompts> prompts) { prompts_ = std::move(prompts); }

// Sets the file that messages are about for the lifetime of this object. The earlier name is kept
// and put back by the destructor, so scopes can nest: when an inner one ends, messages name the
// outer file again. Objects must therefore end in the reverse order of their creation, as local
// variables do.
CMainFrame::NamedFile::NamedFile(CMainFrame& frame, const QString& path)
    : frame_(frame), previous_(frame.namedFile_) {
  frame_.namedFile_ = QDir::toNativeSeparators(path);
}

CMainFrame::NamedFile::~NamedFile() { frame_.namedFile_ = previous_; }

// Translates a message and adds the current file on a line of its own, unless the text already
// contains it. With "/d/a.jww" named, "X" becomes "X", a line break and "/d/a.jww". The test
// compares with the native-separator form that NamedFile stores, so a path spelt with other
// separators does not count as present.
QString CMainFrame::ForUser(std::string_view text) const {
  QString shown = Q(InJapanese(text));
  if (!namedFile_.isEmpty() && !shown.contains(namedFile_)) shown += QStringLiteral("\n") + namedFile_;
  return shown;
}

// The sinks capture the frame and read prompts_ when a message comes, so they follow SetPrompts
// without being installed again. Status texts go to the message pane without the file name that
// ForUser adds.
void CMainFrame::InstallSinks() {
  util::MessageSinks sinks;
  sinks.status = [this](std::string_view text) {
    statusBar_->SetPaneText(pane_index::kMessage, Q(InJapanese(text)));
  };
  sinks.message = [this](std::string_view text) { prompts_->Message(this, ForUser(text)); };
  sinks.error = [this](std::string_view text) { prompts_->Error(this, ForUser(text)); };
  util::InstallMessageSinks(std::move(sinks));
}

void CMainFrame::CreateActions() {
  for (const CommandInfo& info : CommandMap()) {
    // Separators (id 0) and the recent files entry get no action; CreateMenus builds both itself.
    if (info.id == 0 || info.id == cmd::kFileMruFirst) continue;
    QString text = info.menuText.empty() ? Q(Tooltip(info)) : Q(info.menuText);
    auto* action = new QAction(text, this);
    action->setObjectName(QStringLiteral("command%1").arg(info.id));
    action->setData(info.id);
    action->setStatusTip(Q(StatusHelp(info)));
    action->setToolTip(Q(Tooltip(info)));
    action->setIcon(CommandIcon(info.id));
    if (!info.key.empty()) action->setShortcut(QKeySequence(Q(info.key)));
    action->setEnabled(info.built);
    switch (info.id) {
      case cmd::kViewPageList:
      case cmd::kViewToolBar:
      case cmd::kViewStatusBar:
      case cmd::kViewEditAid:
      case cmd::kViewGrid:
      case cmd::kViewBlockPositions: action->setCheckable(true); break;
      default: break;
    }
    // Copied for the lambda, which runs long after the loop's info has gone out of scope.
    int id = info.id;
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    // Keys of commands without a menu item still reach the window.
    if (info.menu.empty()) addAction(action);
    actions_[id] = action;
  }
}

// Menu keys are paths: the part before the last slash names the parent, so "a/b/c" is added to the
// menu with key "a/b", and a key without a slash goes on the menu bar. Menus() has to list a
// parent before its children, because menus.at() throws std::out_of_range for a key not yet
// entered. The same holds for the menu named by a command.
void CMainFrame::CreateMenus() {
  std::map<std::string_view, QMenu*> menus;
  for (const MenuInfo& m : Menus()) {
    size_t slash = m.key.rfind('/');
    QMenu* menu = slash == std::string_view::npos ? menuBar()->addMenu(Q(m.title))
                                                  : menus.at(m.key.substr(0, slash))->addMenu(Q(m.title));
    menus[m.key] = menu;
  }
  for (const CommandInfo& info : CommandMap()) {
    if (info.menu.empty()) continue;
    QMenu* menu = menus.at(info.menu);
    if (info.id == 0) {
      menu->addSeparator();
    } else if (info.id == cmd::kFileMruFirst) {
      recentMenu_ = menu->addMenu(Q(info.menuText));
      recentMenu_->setObjectName(QStringLiteral("recentFiles"));
      FillRecentMenu();
    } else {
      menu->addAction(actions_.at(info.id));
    }
  }
  // A refresh just before a menu opens brings its enabled states and check marks up to date, even
  // after changes that did not pass through OnCommand.
  for (auto& [key, menu] : menus) connect(menu, &QMenu::aboutToShow, this, &CMainFrame::RefreshUi);
}

void CMainFrame::CreateToolBar() {
  toolBar_ = new QToolBar(QStringLiteral("ツール バー"), this);
  toolBar_->setObjectName(QStringLiteral("toolBar"));
  toolBar_->setIconSize(QSize(16, 16));
  for (int id : ToolbarLayout()) {
    if (id == 0) {
      toolBar_->addSeparator();
    } else {
      // An id without an action makes at() throw, so each non-zero id in ToolbarLayout() needs an
      // entry in CommandMap() that CreateActions does not skip.
      toolBar_->addAction(actions_.at(id));
    }
  }
  addToolBar(Qt::TopToolBarArea, toolBar_);
}

// Unlike actions_.at(), this gives nullptr for an unknown id, so callers have to check.
QAction* CMainFrame::Action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

// The stored right and bottom lie one past the last pixel, while QRect takes its corner points as
// inclusive, hence the -1: left 100 and right 1380 give columns 100 to 1379, a width of 1280.
// Missing settings read as 0, which fails the size test and leads to the default size.
void CMainFrame::RestorePlacement() {
  QSettings settings;
  settings.beginGroup(QStringLiteral("Window"));
  int left = settings.value(QStringLiteral("left"), 0).toInt();
  int top = settings.value(QStringLiteral("top"), 0).toInt();
  int right = settings.value(QStringLiteral("right"), 0).toInt();
  int bottom = settings.value(QStringLiteral("bottom"), 0).toInt();
  settings.endGroup();
  QRect rect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  if (right > left && bottom > top) {
    setGeometry(rect);
  } else {
    // Wide enough that the view is wider than the A papers' proportions, so a refit shows
    // the whole sheet (the window fits the paper's height).
    resize(1280, 800);
  }
}

// Runs once per frame: closeEvent saves first, and the flag keeps the destructor from writing the
// geometry again.
void CMainFrame::SavePlacement() {
  if (placementSaved_) return;
  placementSaved_ = true;
  // For a maximized or full-screen window the normal geometry is stored, so the next start gets
  // the ordinary window size and not the whole screen.
  QRect r = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
  QSettings settings;
  settings.beginGroup(QStringLiteral("Window"));
  settings.setValue(QStringLiteral("left"), r.left());
  settings.setValue(QStringLiteral("top"), r.top());
  settings.setValue(QStringLiteral("right"), r.left() + r.width());
  settings.setValue(QStringLiteral("bottom"), r.top() + r.height());
  settings.endGroup();
}

void CMainFrame::UpdateAllViews(int hint) {
  // The view's update ends with viewChanged, which refreshes the menus, panes and title: a
  // second refresh here would read the marks and the modified state of a big drawing again.
  view_->OnUpdate(hint);
}

SaveAnswer CMainFrame::AskSaveChanges(std::string_view question) { return prompts_->AskYesNoCancel(this, Q(question)); }

void CMainFrame::FillPageList(const std::vector<std::string>& pages, int current) {
  if (pageBar_) pageBar_->FillPageList(pages, current);
}

void CMainFrame::RefreshUi() {
  const model::DrawingSettings& s = doc_.drawingSettings;
  statusBar_->SetPaneText(pane_index::kPaper, Q(PaperPaneText(s)));
  statusBar_->SetPaneText(pane_index::kGroup, Q(GroupPaneText(s)));
  statusBar_->SetPaneText(pane_index::kScale, Q(ScalePaneText(s)));
  statusBar_->SetPaneText(pane_index::kLayer, Q(LayerPaneText(s)));
  // The panes above need no actions, but the at() calls below would throw on an empty map.
  if (actions_.empty()) return;
  actions_.at(cmd::kEditUndo)->setEnabled(doc_.CanUndo());
  actions_.at(cmd::kEditRedo)->setEnabled(doc_.CanRedo());
  // isVisibleTo(this) tells whether the bar would show if the frame did. isVisible() is false for
  // each bar until the frame itself is shown, which would clear the marks during construction.
  if (toolBar_) actions_.at(cmd::kViewToolBar)->setChecked(toolBar_->isVisibleTo(this));
  actions_.at(cmd::kViewStatusBar)->setChecked(statusBar_->isVisibleTo(this));
  if (pageBar_) actions_.at(cmd::kViewPageList)->setChecked(pageBar_->isVisibleTo(this));
  if (editBar_) actions_.at(cmd::kViewEditAid)->setChecked(editBar_->isVisibleTo(this));
  // The grid command opens a dialog, yet its action is checkable, so a click flips the mark by
  // itself. This sets it back to the grid's real state, also after a cancelled dialog. setChecked
  // does not emit triggered, so no command runs again from here.
  actions_.at(cmd::kViewGrid)->setChecked(view_->Canvas().GetGrid().visible);
  QAction* blocks = actions_.at(cmd::kViewBlockPositions);
  blocks->setEnabled(!doc_.blockDefinitions.empty());
  blocks->setChecked(view_->blockPositionDisplay);
  actions_.at(cmd::kBatchRestore)->setEnabled(textTools_->CanRestore());
  textTools_->RefreshActions(*this);
  actions_.at(cmd::kPenKinds)->setEnabled(!doc_.entities.empty());
  if (editing_) editing_->RefreshActions();
  // The modified mark from the first change until a save, in the title itself so that every
  // window manager and the window's own tests read the same text.
  setWindowTitle(Q(doc_.GetTitle()) + (doc_.IsModified() ? QStringLiteral("*") : QString()) + QStringLiteral(" - ") +
                 kAppName);
  RefreshLockPanes();
}

void CMainFrame::RefreshLockPanes() {
  // Lit panes name the locks that are on, as keyboard indicators do; where the state cannot
  // be read they always name them.
  std::optional<LockState> locks = QueryLockState();
  // The first number is the pane's index in the status bar. Testing !locks first lights all three
  // panes for an unknown state and keeps the empty optional from being read. With only Caps Lock
  // on, pane 5 is lit and panes 6 and 7 are greyed.
  const std::array<std::pair<int, bool>, 3> panes = {
      {{5, !locks || locks->caps}, {6, !locks || locks->num}, {7, !locks || locks->scroll}}};
  for (auto [index, lit] : panes) {
    PaneLabel* pane = statusBar_->Pane(index);
    pane->setEnabled(lit);
  }
}

// Does not call SaveModified itself; the New command does that before coming here.
bool CMainFrame::NewDocument() {
  bool done = doc_.OnNewDocument();
  RefreshUi();
  return done;
}

// Checks that the path is an existing regular file before the document tries to read it, so these
// two cases get a reason of their own. Success puts the absolute path in the recent list, which
// keeps the entry valid from another working directory. An attempt that fails with an empty reason
// shows no error from here.
bool CMainFrame::OpenDocumentFile(const QString& path) {
  QFileInfo info(path);
  NamedFile named(*this, path);
  std::string failure;
  bool opened = false;
  if (!info.exists()) {
    failure = "ファイルがありません";
  } else if (!info.isFile()) {
    failure = "通常のファイルではありません";
  } else {
    opened = doc_.OnOpenDocument(info.absoluteFilePath().toStdString(), &failure);
  }
  if (opened) {
    AddRecentFile(info.absoluteFilePath());
  } else if (!failure.empty()) {
    prompts_->Error(this, QStringLiteral("%1 を開けません。\n%2").arg(QDir::toNativeSeparators(path), Q(InJapanese(failure))));
  }
  RefreshUi();
  return opened;
}

void CMainFrame::StartWith(const QString& file) {
  if (file.isEmpty() || !OpenDocumentFile(file)) NewDocument();
}

// True means the caller may go on and drop the current drawing: it is unmodified, was saved, or
// the user chose not to save it. Cancel gives false, and so does a Yes whose save fails or whose
// file name is not given, so New and closing stop and the changes stay in memory.
bool CMainFrame::SaveModified() {
  if (!doc_.IsModified()) return true;
  switch (prompts_->AskSaveChanges(this, Q(doc_.GetTitle()))) {
    case UserPrompts::SaveAnswer::Yes: return OnFileSave();
    case UserPrompts::SaveAnswer::No: return true;
    case UserPrompts::SaveAnswer::Cancel: return false;
  }
  return false;
}

bool CMainFrame::OnFileSave() {
  if (doc_.GetPathName().empty()) return OnFileSaveAs();
  return DoSave(QString::fromStdString(doc_.GetPathName().string()));
}

bool CMainFrame::OnFileSaveAs() {
  // An unsaved drawing is offered under its title in the document's folder: folder "/d" and title
  // "A" suggest "/d/A.jww".
  QString suggested = doc_.GetPathName().empty()
                          ? QDir(QString::fromStdString(doc_.Folder())).filePath(Q(doc_.GetTitle()) + ".jww")
                          : QString::fromStdString(doc_.GetPathName().string());
  QString path = prompts_->SaveFileName(this, suggested);
  if (path.isEmpty()) return false;
  // Only a name without a suffix is completed: "plan" becomes "plan.jww", while "plan.v2" already
  // has the suffix "v2" and stays.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".jww");
  return DoSave(path);
}

bool CMainFrame::DoSave(const QString& path) {
  std::string failure;
  bool saved = doc_.OnSaveDocument(path.toStdString(), &failure);
  if (saved) {
    AddRecentFile(QFileInfo(path).absoluteFilePath());
  } else {
    prompts_->Error(this, QStringLiteral("%1 に保存できませんでした。\n%2").arg(QDir::toNativeSeparators(path), Q(InJapanese(failure))));
  }
  RefreshUi();
  return saved;
}

// The keys run from File1, the newest, upwards. Empty slots are skipped, so the list has no gaps
// even if the settings do.
QStringList CMainFrame::RecentFiles() const {
  QSettings settings;
  settings.beginGroup(kRecentGroup);
  QStringList files;
  for (int i = 1; i <= kRecentFileCount; ++i) {
    QString file = settings.value(QStringLiteral("File%1").arg(i)).toString();
    if (!file.isEmpty()) files << file;
  }
  return files;
}

// Removing before prepending moves a known file to the front without a duplicate: a, b, c with c
// opened again becomes c, a, b. The comparison is by exact text, which is why callers pass
// absolute paths. The list may now be one longer than kRecentFileCount; the loop writes only that
// many, so the oldest drops out, and unused keys are removed.
void CMainFrame::AddRecentFile(const QString& path) {
  QStringList files = RecentFiles();
  files.removeAll(path);
  files.prepend(path);
  QSettings settings;
  settings.beginGroup(kRecentGroup);
  for (int i = 1; i <= kRecentFileCount; ++i) {
    QString key = QStringLiteral("File%1").arg(i);
    if (i <= files.size()) {
      settings.setValue(key, files[i - 1]);
    } else {
      settings.remove(key);
    }
  }
  settings.endGroup();
  FillRecentMenu();
}

void CMainFrame::FillRecentMenu() {
  if (!recentMenu_) return;
  recentMenu_->clear();
  QStringList files = RecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    QString file = files[i];
    // Entries 1 to 9 get their own digit as access key and the tenth gets 0, from 10 % 10. The
    // path is filled in last, so a "%1" within a file name is not taken for a place marker.
    QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(QDir::toNativeSeparators(file)));
    action->setData(cmd::kFileMruFirst + i);
    action->setStatusTip(QStringLiteral("指定のファイルを開く"));
    connect(action, &QAction::triggered, this, [this, file] { OpenDocumentFile(file); });
  }
  recentMenu_->setEnabled(!files.isEmpty());
}

void CMainFrame::OnCommand(int id) {
  const CommandInfo* info = FindCommand(id);
  if (info && !info->built) return;  // shown disabled; never carried out half-way
  switch (id) {
    case cmd::kFileNew:
      if (SaveModified()) NewDocument();
      break;
    case cmd::kFileOpen: {
      QString path = prompts_->OpenFileName(this);
      if (!path.isEmpty()) OpenDocumentFile(path);
      break;
    }
    case cmd::kFileSave: OnFileSave(); break;
    case cmd::kFileSaveAs: OnFileSaveAs(); break;
    case cmd::kFileExportDxf: ExportDxfCommand(*this, doc_, *prompts_); break;
    case cmd::kAppExit: close(); break;
    case cmd::kEditUndo:
      doc_.Undo();
      UpdateAllViews(hints::kInvalidate);
      break;
    case cmd::kEditRedo:
      doc_.Redo();
      UpdateAllViews(hints::kInvalidate);
      break;
    case cmd::kViewPageList: pageBar_->setVisible(!pageBar_->isVisible()); break;
    case cmd::kViewToolBar: toolBar_->setVisible(!toolBar_->isVisible()); break;
    case cmd::kViewStatusBar: statusBar_->setVisible(!statusBar_->isVisible()); break;
    case cmd::kViewEditAid: editBar_->setVisible(!editBar_->isVisible()); break;
    case cmd::kViewGrid: OnGridSettings(); break;
    case cmd::kViewWholePaper: view_->OnUpdate(hints::kShowPaper); break;
    case cmd::kViewZoomIn: view_->ZoomAboutCentre(0.5); break;
    case cmd::kViewZoomOut: view_->ZoomAboutCentre(2); break;
    case cmd::kViewBlockPositions:
      view_->blockPositionDisplay = !view_->blockPositionDisplay;
      view_->OnUpdate(hints::kRender);
      break;
    case cmd::kPrintPenWidths: OnPrintPenWidths(); break;
    case cmd::kPhotoAlbum: OnPhotoAlbum(*this, *prompts_); break;
    case cmd::kConvertJpgToBmp:
    case cmd::kConvertJpgToPng:
    case cmd::kConvertBmpToJpg:
    case cmd::kConvertBmpToPng:
    case cmd::kConvertPngToBmp:
    case cmd::kConvertPngToJpg: OnConvertImages(*this, *prompts_, id); break;
    case cmd::kDeletePageFiles: OnDeletePageFiles(*this, *prompts_); break;
    case cmd::kFilePageSetup:
      if (printing_->OnPrintSetup()) view_->StartPrintBasePoint();
      break;
    case cmd::kFilePrint: printing_->OnPrint(); break;
    case cmd::kFilePrintPreview: printing_->OnPrintPreview(); break;
    case cmd::kFilePrintFiles: printing_->OnFileContinuous(); break;
    case cmd::kFilePrintPages: printing_->OnPageContinuous(); break;
    case cmd::kAppAbout: OnAbout(); break;
    case cmd::kGroupDialog:
    case cmd::kLayerDialog: OnGroupLayerTable(id); break;
    case cmd::kPenKinds: OnPenKinds(); break;
    case cmd::kViewPaletteEditor: OnPaletteEditor(); break;
    case cmd::kLineColourViewer: OnLineColourViewer(); break;
    default:
      // Ids without a case above go to the text tools if those claim them and otherwise to
      // editing_, so a new command needs a case here or a handler in one of the two.
      if (TextToolCommands::Handles(id)) {
        textTools_->OnCommand(id);
      } else {
        editing_->Run(id);
      }
      break;
  }
  RefreshUi();
}

void CMainFrame::OnGridSettings() {
  edit::ViewCanvas& canvas = view_->Canvas();
  CGridDialog dialog(canvas.GetGrid(), this);
  if (!prompts_->RunDialog(dialog)) return;
  // The edits hold free text, so applying can be refused; the format message is then shown and the
  // view is not redrawn.
  if (!ApplyGridSettings(canvas, dialog.originEdit()->text().toStdString(), dialog.spacingEdit()->text().toStdString(),
                         dialog.visibleCheck()->isChecked())) {
    util::ShowMessageF("目盛の値は「x, y」の形で入力してください");
    return;
  }
  view_->OnUpdate(hints::kRender);
}

void CMainFrame::OnPrintPenWidths() {
  model::PenListGrid grid = model::ReadPenListFile();
  std::error_code ec;
  // The default rows stand in only for a missing file; a file that exists but yields no rows keeps
  // the empty grid. The error_code form of exists() does not throw on a file system error but
  // returns false, which counts as missing.
  if (grid.rows.empty() && !std::filesystem::exists(model::PenListFilePath(), ec)) grid = DefaultPenListGrid(doc_);
  CPenWidthDialog dialog(doc_, grid, kCanvasResolution, this);
  if (prompts_->RunDialog(dialog)) UpdateAllViews(hints::kShowPaper);
}

void CMainFrame::OnAbout() {
  QMessageBox box(this);
  box.setWindowTitle(QStringLiteral("バージョン情報 PLANOVIX"));
  box.setIconPixmap(AppIcon().pixmap(QSize(48, 48), devicePixelRatioF()));
  box.setText(QStringLiteral("<b>PLANOVIX</b> バージョン %1").arg(QApplication::applicationVersion()));
  box.setInformativeText(QStringLiteral("Jw_cad 図面 (JWW) のビューアとエディタ"));
  box.setStandardButtons(QMessageBox::Ok);
  prompts_->RunDialog(box);
}

void CMainFrame::OnPaneClicked(int paneId) {
  switch (paneId) {
    case cmd::kPanePaper:
    case cmd::kPaneScale:
    case cmd::kPaneGroup:
    case cmd::kPaneLayer: RunPopup(paneId); break;
    case cmd::kPaneCaps:
    case cmd::kPaneNum:
    case cmd::kPaneScroll:
      // Only where the windowing system lets a program switch the locks.
      if (ToggleLock(paneId)) QTimer::singleShot(50, this, &CMainFrame::RefreshLockPanes);
      break;
    default: break;
  }
}

// Builds the menu of a status pane from its items and carries each item's command id in the
// action's data, from where it reaches ApplyPopupCommand. The chosen action belongs to the local
// menu, so its id has to be read before this function returns.
void CMainFrame::RunPopup(int paneId) {
  const model::DrawingSettings& s = doc_.drawingSettings;
  std::vector<PopupItem> items;
  QString title;
  switch (paneId) {
    case cmd::kPanePaper: items = PaperPopup(s), title = QStringLiteral("用紙サイズ"); break;
    case cmd::kPaneScale: items = ScalePopup(s), title = QStringLiteral("縮尺"); break;
    case cmd::kPaneGroup: items = GroupPopup(s), title = QStringLiteral("グループ"); break;
    case cmd::kPaneLayer: items = LayerPopup(s), title = QStringLiteral("レイヤ"); break;
    default: return;
  }
  QMenu menu(title, this);
  for (const PopupItem& item : items) {
    if (item.command == cmd::kGroupDialog || item.command == cmd::kLayerDialog) menu.addSeparator();
    QAction* action = menu.addAction(Q(item.text));
    action->setData(item.command);
    action->setEnabled(item.enabled);
    action->setCheckable(true);
    action->setChecked(item.checked);
  }
  PaneLabel* pane = statusBar_->PaneById(paneId);
  QAction* chosen = prompts_->ChooseFromMenu(menu, pane->mapToGlobal(QPoint(0, 0)));
  // A dismissed menu gives null. The enabled test also covers a UserPrompts object that returns an
  // action the user could not have clicked.
  if (chosen && chosen->isEnabled()) ApplyPopupCommand(chosen->data().toInt());
  RefreshUi();
}

// The id's range tells the kind of setting and its offset the entry: kLayerFirst + 3 is layer
// index 3. The ranges must not overlap, since the first match wins. Changes that need no redraw,
// such as a new write group, leave the view alone; the panes are updated by the RefreshUi at the
// end of RunPopup.
void CMainFrame::ApplyPopupCommand(int command) {
  model::DrawingSettings& s = doc_.drawingSettings;
  if (command >= cmd::kPaperFirst && command < cmd::kPaperFirst + kPaperItemCount) {
    ApplyPaperItem(s, command - cmd::kPaperFirst);
    UpdateAllViews(hints::kShowPaper);
  } else if (command >= cmd::kGroupFirst && command < cmd::kGroupFirst + model::kGroupCount) {
    ApplyWriteGroup(s, command - cmd::kGroupFirst);
  } else if (command >= cmd::kLayerFirst && command < cmd::kLayerFirst + model::kLayerCount) {
    if (ApplyWriteLayer(s, command - cmd::kLayerFirst)) UpdateAllViews(hints::kRender);
  } else if (command >= cmd::kScaleFirst && command < cmd::kScaleCustom) {
    if (ApplyGroupScale(doc_, kScaleDenominators[static_cast<size_t>(command - cmd::kScaleFirst)]) ==
        ScaleChange::Rescaled) {
      UpdateAllViews(hints::kRender);
    }
  } else if (command == cmd::kGroupDialog || command == cmd::kLayerDialog) {
    OnCommand(command);
  } else if (command == cmd::kScaleCustom) {
    // The mask keeps the index within 0 to 15 whatever number the drawing holds: 16 becomes 0.
    uint32_t g = s.writeGroup & 0xF;
    CDlgScale dialog(Q(util::SjisToUtf8(s.groupName[g])), Q(ScaleDialogText(s.groupScale[g])), this);
    if (!prompts_->RunDialog(dialog)) return;
    if (ApplyCustomScale(doc_, dialog.nameEdit()->text().toStdString(), dialog.scaleEdit()->text().toStdString()) ==
        ScaleChange::Rescaled) {
      UpdateAllViews(hints::kRender);
    }
  }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // The offer comes before SaveModified so that a change made by it is covered by the save
  // question.
  textTools_->OfferDuplicateDeletion();
  if (!SaveModified()) {
    event->ignore();
    return;
  }
  SavePlacement();
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  // Only the first URL counts, here and in dropEvent; further files dropped with it are ignored.
  if (data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  const QString path = urls.first().toLocalFile();
  // A figure file joins the drawing at the edit base point, as the figure import does.
  if (QFileInfo(path).suffix().compare(QStringLiteral("jws"), Qt::CaseInsensitive) == 0) {
    editing_->ImportFigureFile(path);
    RefreshUi();
  } else {
    OpenDocumentFile(path);
  }
}

}  // namespace planovix::app::qt
