#pragma once
// The numbers of the commands that code refers to by name. Every id with its texts is in
// the command map (command_map.cpp); these constants only spare the callers magic numbers.
namespace planovix::app::cmd {

inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePageSetup = 57609;
inline constexpr int kFilePrint = 57608;
inline constexpr int kFilePrintPreview = 57610;
inline constexpr int kFilePrintDirect = 57607;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrintFiles = 32915;
inline constexpr int kFilePrintPages = 32916;
inline constexpr int kFileExportDxf = 33050;
inline constexpr int kFileMruFirst = 57616;
inline constexpr int kAppExit = 57665;
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline constexpr int kSelectArea = 112;
inline constexpr int kSelectBlock = 117;
inline constexpr int kEditBasePoint = 57638;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditClear = 57632;
inline constexpr int kViewPageList = 32785;
inline constexpr int kViewToolBar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kViewEditAid = 32784;
inline constexpr int kViewGrid = 32774;
inline constexpr int kViewBlockPositions = 32923;
inline constexpr int kViewPaletteEditor = 32954;
inline constexpr int kPhotoAlbum = 119;
inline constexpr int kEditText = 120;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAddPolygon = 110;
inline constexpr int kPenKinds = 118;
inline constexpr int kInsertFigure = 111;
inline constexpr int kLineColourViewer = 32949;
inline constexpr int kPrintPenWidths = 32990;
inline constexpr int kPrintBasePoint = 1045;
inline constexpr int kBatchRun = 33008;
// The text conversions of the open drawing and their batch runs over the page files.
inline constexpr int kConvertKind = 32975;
inline constexpr int kConvertSpacing = 32979;
inline constexpr int kConvertFont = 32994;
inline constexpr int kConvertStrings = 33001;
inline constexpr int kConvertWord = 33011;
inline constexpr int kBatchKind = 32987;
inline constexpr int kBatchSpacing = 32984;
inline constexpr int kBatchFont = 32996;
inline constexpr int kBatchStrings = 33004;
inline constexpr int kBatchWord = 33013;
inline constexpr int kBatchRestore = 33018;
inline constexpr int kConvertJpgToBmp = 32933;
inline constexpr int kConvertJpgToPng = 33015;
inline constexpr int kConvertBmpToJpg = 32939;
inline constexpr int kConvertBmpToPng = 33014;
inline constexpr int kConvertPngToBmp = 33016;
inline constexpr int kConvertPngToJpg = 32941;
inline constexpr int kDeletePageFiles = 32947;
// The view menu's whole paper, zoom in and zoom out.
inline constexpr int kViewWholePaper = 33070;
inline constexpr int kViewZoomIn = 33071;
inline constexpr int kViewZoomOut = 33072;

// Status-pane popups.
inline constexpr int kPaperFirst = 32796;  // twelve papers, 32796 … 32806 and one more
inline constexpr int kGroupFirst = 32831;  // sixteen groups
inline constexpr int kScaleFirst = 32861;  // thirteen scales
inline constexpr int kScaleCustom = 32874;
inline constexpr int kLayerFirst = 32891;  // sixteen layers
inline constexpr int kLayerDialog = 32908;
inline constexpr int kGroupDialog = 32992;

// Status-bar panes that react to clicks.
inline constexpr int kPaneCaps = 59137;
inline constexpr int kPaneNum = 59138;
inline constexpr int kPaneScroll = 59139;
inline constexpr int kPanePaper = 59142;
inline constexpr int kPaneScale = 59143;
inline constexpr int kPaneGroup = 59145;
inline constexpr int kPaneLayer = 59146;

}  // namespace planovix::app::cmd

namespace planovix::app::hints {

// What a view does when the document asks it to update (`UpdateAllViews`, `OnUpdate`).
inline constexpr int kInvalidate = 0;      // render afresh when next painted
inline constexpr int kShowPaper = 1;       // the whole paper again, the extent recomputed, render now
inline constexpr int kRender = 20;         // render now at the current window
inline constexpr int kShowPrintPaper = 21; // as kShowPaper, after the print settings changed

}  // namespace planovix::app::hints
