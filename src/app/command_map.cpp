/*
 * Holds the window's commands, menus and toolbar as constant tables and answers lookups in them.
 * kCommands is the master: its menu field names a key of kMenus, and kToolbar lists ids that
 * kCommands describes, so a new command needs a row there and, if it is to have a button, an id in
 * kToolbar. Id 0 means a separator in both kCommands and kToolbar. Callers get spans and pointers
 * into the tables rather than copies; the tables are constexpr and last as long as the program, so
 * these can be kept.
 */
#include "app/command_map.h"

#include <algorithm>
#include <array>

#include "app/command_ids.h"

namespace planovix::app {
namespace {

using H = CommandHandler;
// Marks a row whose command can be carried out. Separators carry it too, so the flag says
// something about a command only once id 0 has been set aside.
constexpr bool kBuilt = true;
// Marks a row whose command is to be disabled. The two rows that use it, kFilePrintDirect and
// kFilePrintSetup, have an empty menu field, so no menu item is disabled on its account at
// present. Each row spells the flag out because CommandInfo::built defaults to false: a row that
// left it off would count as not built.
constexpr bool kLater = false;

// Separators are id 0 with the text "-". Commands of features not built yet stay in the
// table with their texts so that the menus show them, disabled.
constexpr std::array kCommands = {
    CommandInfo{cmd::kFileNew, "file", "新規作成\tCtrl+N(&N)", "Ctrl+N", "新規にファイルを作成\n新規作成", H::App, kBuilt},
    CommandInfo{cmd::kFileOpen, "file", "開く...\tCtrl+O(&O)", "Ctrl+O", "既存のファイルを開く\n開く", H::App, kBuilt},
    CommandInfo{cmd::kFileSave, "file", "上書き保存\tCtrl+S(&S)", "Ctrl+S", "開いているファイルを上書きして保存\n上書き保存", H::Platform, kBuilt},
    CommandInfo{cmd::kFileSaveAs, "file", "名前を付けて保存(&A)...", "", "開いているファイルに名前を付けて保存\n名前を付けて保存", H::Platform, kBuilt},
    CommandInfo{cmd::kFileExportDxf, "file", "DXF 形式で保存...(&D)", "", "開いている図面を DXF 形式で保存\nDXF 形式で保存", H::Platform, kBuilt},
    CommandInfo{cmd::kInsertFigure, "file", "図形読込...(&I)", "", "図形ファイルを編集基準点に読み込む\n図形読込", H::Doc, kBuilt},
    CommandInfo{0, "file", "-", "", "", H::Platform, kBuilt},
    CommandInfo{cmd::kFilePageSetup, "file", "プリンタと印刷範囲の設定...(&V)", "", "プリンタと印刷範囲を設定\nプリンタと印刷範囲の設定", H::View, kBuilt},
    CommandInfo{cmd::kFilePrint, "file", "印刷...\tCtrl+P(&P)", "Ctrl+P", "ファイルを印刷\n印刷", H::View, kBuilt},
    CommandInfo{cmd::kFilePrintPreview, "file", "印刷プレビュー...(&R)", "", "印刷される用紙を表示し、そこから印刷\n印刷プレビュー", H::View, kBuilt},
    CommandInfo{cmd::kFilePrintFiles, "file", "ファイル連続印刷...\tCtrl+Shift+P(&F)", "Ctrl+Shift+P", "ページファイルを一つずつ別のジョブで印刷\nファイル連続印刷", H::Doc, kBuilt},
    CommandInfo{cmd::kFilePrintPages, "file", "ページ連続印刷...\tCtrl+Alt+P(&P)", "Ctrl+Alt+P", "ページファイルを一つのジョブで印刷\nページ連続印刷", H::Doc, kBuilt},
    CommandInfo{0, "file", "-", "", "", H::Platform, kBuilt},
    CommandInfo{cmd::kFileMruFirst, "file", "最近使ったファイル", "", "指定のファイルを開く\n最近使ったファイル", H::Platform, kBuilt},
    CommandInfo{0, "file", "-", "", "", H::Platform, kBuilt},
    CommandInfo{cmd::kAppExit, "file", "アプリケーションの終了(&X)", "", "アプリケーションを終了し、ファイルの保存を指示\n終了", H::Platform, kBuilt},

    CommandInfo{cmd::kEditUndo, "edit", "元に戻す\tCtrl+Z(&U)", "Ctrl+Z", "直前に行った動作を元に戻す\n元に戻す", H::View, kBuilt},
    CommandInfo{cmd::kEditRedo, "edit", "やり直す\tCtrl+Y(&R)", "Ctrl+Y", "元に戻した動作をやり直す\nやり直す", H::View, kBuilt},
    CommandInfo{0, "edit", "-", "", "", H::Platform, kBuilt},
    CommandInfo{cmd::kSelectArea, "edit", "範囲選択\tCtrl+H(&S)", "Ctrl+H", "範囲を指定し図形を選択する\n範囲選択", H::View, kBuilt},
    CommandInfo{cmd::kSelectBlock, "edit", "ブロック図形選択...\tCtrl+G(&G)", "Ctrl+G", "ブロック図形を一覧から選択する\nブロック図形選択", H::View, kBuilt},
    CommandInfo{cmd::kEditBasePoint, "edit", "基準点の設定\tCtrl+B(&B)", "Ctrl+B", "編集の基準点を設定する\n基準点の設定", H::View, kBuilt},
    CommandInfo{cmd::kAddPolygon, "edit", "ポリゴン追加\tCtrl+L(&L)", "Ctrl+L", "３点でポリゴンを追加する\nポリゴン追加", H::View, kBuilt},
    CommandInfo{0, "edit", "-", "", "", H::Platform, kBuilt},
    CommandInfo{cmd::kEditCut, "edit", "切り取り\tCtrl+X(&T)", "Ctrl+X", "選択した図形を切り取ってコピーバッファに移す\n切り取り", H::Doc, kBuilt},
    CommandInfo{cmd::kEditCopy, "edit", "コピー\tCtrl+C(&C)", "Ctrl+C", "選択した図形をコピーバッファにコピーする\nコピー", H::Doc, kBuilt},
    CommandInfo{cmd::kEditPaste, "edit", "貼り付け\tCtrl+V(&P)", "Ctrl+V", "コピーバッファの図形を貼り付ける\n貼り付け", H::Doc, kBuilt},
    CommandInfo{cmd::kEditClear, "edit", "消去\tDel(&D)", "Delete", "選択した図形を消去する\n消去", H::Doc, kBuilt},

    CommandInfo{cmd::kViewToolBar, "view", "ツール バー (&T)", "", "ツール バーの表示/非表示を切り替える\nツール バーの表示/非表示", H::Platform, kBuilt},
    CommandInfo{cmd::kViewStatusBar, "view", "ステイタス バー (&S)", "", "ステイタス バーの表示/非表示を切り替える\nステイタス バーの表示/非表示", H::Platform, kBuilt},
    CommandInfo{cmd::kViewPageList, "view", "ページリスト バー (&L)", "", "ページリスト バーの表示/非表示を切り替える\nページリスト バー", H::Frame, kBuilt},
    // The edit-aid bar's toggle and the print pen width dialog have no menu text of their own;
    // they get one here so that the user can reach them.
    CommandInfo{cmd::kViewEditAid, "view", "編集補助 バー (&E)", "", "編集補助バーの表示/非表示を切り替える\n編集補助", H::Frame, kBuilt},
    CommandInfo{0, "view", "-", "", "", H::Platform, kBuilt},
    CommandInfo{cmd::kViewWholePaper, "view", "全体表示\tHome(&H)", "Home", "用紙全体を表示する\n全体表示", H::View, kBuilt},
    CommandInfo{cmd::kViewZoomIn, "view", "拡大\t+(&I)", "+", "表示を2倍に拡大する\n拡大", H::View, kBuilt},
    CommandInfo{cmd::kViewZoomOut, "view", "縮小\t-(&N)", "-", "表示を1/2に縮小する\n縮小", H::View, kBuilt},
    CommandInfo{0, "view", "-", "", "", H::Platform, kBuilt},
    CommandInfo{cmd::kViewGrid, "view", "目盛... (&M)", "", "目盛の基準点と間隔を設定する\n目盛", H::View, kBuilt},
    CommandInfo{cmd::kViewBlockPositions, "view", "ブロック位置... (&P)", "", "ブロック図形の位置を表示する\nブロック位置", H::View, kBuilt},
    CommandInfo{cmd::kViewPaletteEditor, "view", "カラーファイル... (&C)", "", "カラーファイルを編集する\nカラーファイル", H::View, kBuilt},
    CommandInfo{cmd::kPrintPenWidths, "view", "印刷ペン幅の設定... (&W)", "", "印刷時のデフォルト線幅を設定\n印刷時のデフォルト線幅を設定する", H::Doc, kBuilt},

    CommandInfo{cmd::kPhotoAlbum, "tools", "写真アルバムの作成 (&A)", "", "写真アルバムを作成する\n写真アルバムの作成", H::Doc, kBuilt},
    CommandInfo{cmd::kEditText, "tools", "文字編集 (&N)", "", "図形の文字を編集する\n文字編集", H::View, kBuilt},
    CommandInfo{cmd::kConvertKind, "tools/convert", "種類 (&K)", "", "文字の種類を変換する\n文字種類の変換", H::Doc, kBuilt},
    CommandInfo{cmd::kConvertSpacing, "tools/convert", "間隔 (&O)", "", "文字の間隔を変換する\n文字間隔の変換", H::Doc, kBuilt},
    CommandInfo{cmd::kConvertFont, "tools/convert", "フォント (&F)", "", "文字フォントを変換する\nフォントの変換", H::Doc, kBuilt},
    CommandInfo{cmd::kConvertStrings, "tools/convert", "文字列 (&S)", "", "文字列を置換する\n文字列の変換", H::Doc, kBuilt},
    CommandInfo{cmd::kConvertWord, "tools/convert", "単語 (&T)", "", "文字列内の単語単位で置換する\n単語の変換", H::Doc, kBuilt},
    CommandInfo{cmd::kBatchKind, "tools/batch", "種類 (&K)", "", "ページファイル全ての文字の種類を一括変換 する\n文字種類の一括変換", H::Doc, kBuilt},
    CommandInfo{cmd::kBatchSpacing, "tools/batch", "間隔 (&O)", "", "ページファイル全てのファイルの文字間隔を一括変換 (&0)\n文字間隔の一括変換", H::Doc, kBuilt},
    CommandInfo{cmd::kBatchFont, "tools/batch", "フォント (&F)", "", "ページファイル全てのファイルの文字フォントを一括変換する\nフォントの一括変換", H::Doc, kBuilt},
    CommandInfo{cmd::kBatchStrings, "tools/batch", "文字列 (&S)", "", "ページファイル全てのファイルの文字列を一括変換する\n文字列の一括変換", H::Doc, kBuilt},
    CommandInfo{cmd::kBatchWord, "tools/batch", "単語 (&T)", "", "ページファイル全てのファイルの文字列を単語単位で一括変換する\n単語の一括変換", H::Doc, kBuilt},
    CommandInfo{cmd::kConvertJpgToBmp, "tools/image", "JpgーBmp (&J)", "", "フォルダのJPEGファイルをBMPに変換する\nJpgーBmp", H::Doc, kBuilt},
    CommandInfo{cmd::kConvertJpgToPng, "tools/image", "JpgーPng (&P)", "", "フォルダのJPEGファイルをPNGに変換する\nJpgーPng", H::Doc, kBuilt},
    CommandInfo{cmd::kConvertBmpToJpg, "tools/image", "BmpーJpg (&B)", "", "フォルダのBMPファイルをJPEGに変換する\nBmpーJpg", H::Doc, kBuilt},
    CommandInfo{cmd::kConvertBmpToPng, "tools/image", "BmpーPng (&M)", "", "フォルダのBMPファイルをPNGに変換する\nBmpーPng", H::Doc, kBuilt},
    CommandInfo{cmd::kConvertPngToBmp, "tools/image", "PngーBmp (&P)", "", "フォルダのPNGファイルをBMPに変換する\nPngーBmp", H::Doc, kBuilt},
    CommandInfo{cmd::kConvertPngToJpg, "tools/image", "PngーJpg (&N)", "", "フォルダのPNGファイルをJPEGに変換する\nPngーJpg", H::Doc, kBuilt},
    CommandInfo{cmd::kDeletePageFiles, "tools", "ページファイル一括削除 (&D)", "", "フォルダのページファイルをすべて削除する\nページファイル一括削除", H::Doc, kBuilt},
    CommandInfo{cmd::kBatchRestore, "tools", "一括処理複製ファイルを元に戻す (&U)", "", "一括処理複製ファイルを元に戻す\n複製ファイルを元に戻す", H::Doc, kBuilt},

    CommandInfo{cmd::kAppAbout, "help", "バージョン情報 PLANOVIX(&A)...", "", "プログラム情報、バージョン、著作権を表示\nバージョン情報", H::App, kBuilt},

    // Commands that only other windows or keys send.
    CommandInfo{cmd::kFilePrintDirect, "", "", "", "現在の設定で印刷\n印刷", H::View, kLater},
    CommandInfo{cmd::kFilePrintSetup, "", "", "", "プリンタと印刷オプションを変更\n印刷設定", H::App, kLater},
    CommandInfo{cmd::kBatchRun, "", "", "Ctrl+Shift+J", "ページファイルの複製を作成する\n複製の作成", H::Doc, kBuilt},
    // These two get a menu item of their own at the end of the view menu, so that the user can reach them.
    CommandInfo{cmd::kPenKinds, "view", "レイヤリスト... (&Y)", "", "レイヤごとのペンの種類を一覧する\nレイヤリスト", H::View, kBuilt},
    CommandInfo{cmd::kLineColourViewer, "view", "線色の設定... (&O)", "", "線色の設定\n線色の設定", H::Doc, kBuilt},
    CommandInfo{cmd::kPrintBasePoint, "", "", "", "印刷の基準点を設定する\n印刷基準点", H::View, kBuilt},
};

// Each key must equal the menu field of its rows in kCommands character for character, since that
// string is the only link between the two tables. Rows with an empty menu field have no entry
// here. The size is written out: a ninth row does not compile until the 8 is raised, while
// removing a row without lowering it leaves an empty MenuInfo at the end.
constexpr std::array<MenuInfo, 8> kMenus = {{
    {"file", "ファイル(&F)"},
    {"edit", "編集(&E)"},
    {"view", "表示(&V)"},
    {"tools", "ツール(&T)"},
    {"tools/convert", "文字変換 (&S)"},
    {"tools/batch", "文字一括変換 (&M)"},
    {"tools/image", "画像変換 (&I)"},
    {"help", "ヘルプ(&H)"},
}};

// Separators take an index of their own, so kFileOpen is entry 2 and kFileSave entry 3; inserting
// an id or a 0 shifts the icon of each later entry. The 26 counts the separators too. With too few
// initialisers the array is filled up with 0, which reads as separators at the right end.
constexpr std::array<int, 26> kToolbar = {
    cmd::kFileNew,      0, cmd::kFileOpen,  cmd::kFileSave, 0,
    cmd::kFilePageSetup, cmd::kFilePrint,    cmd::kFilePrintFiles, cmd::kFilePrintPages, 0,
    cmd::kEditUndo,     cmd::kEditRedo,     0, cmd::kSelectArea, cmd::kSelectBlock,
    cmd::kEditBasePoint, 0, cmd::kEditCut,  cmd::kEditCopy, cmd::kEditPaste,
    0, cmd::kEditClear, 0, cmd::kPhotoAlbum, 0, cmd::kEditText,
};

}  // namespace

// Row order matters within a menu, even when rows of other menus stand between: kPenKinds and
// kLineColourViewer come after the help row and still close the view menu. Separators and rows
// without a menu are included, so a caller building menus has to filter by the menu field and
// treat id 0 apart.
std::span<const CommandInfo> CommandMap() { return kCommands; }

// Returns the first match from the front; as each id other than 0 has one row, the order of the
// table does not affect the answer. The ids of the status-pane popups and panes, such as
// kScaleFirst (32861), have no row and give nullptr, so the result must be tested.
const CommandInfo* FindCommand(int id) {
  // Without this test the 0 of a toolbar separator would match the first separator row of the file
  // menu and come back as if it were a command.
  if (id == 0) return nullptr;
  auto it = std::find_if(kCommands.begin(), kCommands.end(),
                         [id](const CommandInfo& c) { return c.id == id; });
  // Points at the table's own element, so two lookups of one id give the same address.
  return it == kCommands.end() ? nullptr : &*it;
}

// Gives ids only; a button's texts come from FindCommand, which returns nullptr for a separator's
// 0.
std::span<const int> ToolbarLayout() { return kToolbar; }

// One flat list: the menus below "tools" stand beside the top-level ones and are told apart by the
// slash in their key.
std::span<const MenuInfo> Menus() { return kMenus; }

// The result views the characters behind command.help, so for a CommandInfo that is not from the
// table it lasts only as long as they do.
std::string_view StatusHelp(const CommandInfo& command) {
  // For kFileNew this gives "新規にファイルを作成". Without a line feed, find returns npos and substr then
  // yields the whole text, so that case needs no branch; a separator's empty help gives an empty
  // view.
  return command.help.substr(0, command.help.find('\n'));
}

// Splits at the same first line feed as StatusHelp, so the two results never overlap when there is
// one: for kFileNew this is "新規作成".
std::string_view Tooltip(const CommandInfo& command) {
  size_t lf = command.help.find('\n');
  // The + 1 skips the line feed itself. A help text that ends with the line feed gives an empty
  // tooltip, since substr accepts a start equal to the size.
  return lf == std::string_view::npos ? command.help : command.help.substr(lf + 1);
}

}  // namespace planovix::app
