// The text tools from the window: a conversion of the open drawing through its dialog, and a
// batch run over the page files with duplicates, restored and then deleted at closing.
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <map>

#include "app/command_ids.h"
#include "app/qt/batch_dialogs.h"
#include "app/qt/text_dialogs.h"
#include "app/qt/text_tool_commands.h"
#include "frame_fixture.h"
#include "model/data_moji.h"
#include "support/entity_makers.h"
#include "texttools/duplicates.h"
#include "texttools/text_conversions.h"
#include "util/sjis.h"

namespace planovix::test {
namespace {

using namespace app::qt;
namespace fs = std::filesystem;

QString FromSjis(const std::string& sjis) { return QString::fromStdString(util::SjisToUtf8(sjis)); }

TEST_F(FrameTest, SpacingCommandConvertsTheDrawingAsOneUndoStep) {
  PLANOVIX_REQUIRE_FIXTURES();
  ASSERT_TRUE(frame->OpenDocumentFile(Fixture("Test2.jww")));
  const std::vector<uint8_t> opened = frame->Document().WriteBytes();
  QString shown;
  log.fillDialog = [&](QDialog& dialog) {
    auto& box = dynamic_cast<CInputBox&>(dialog);
    shown = box.windowTitle() + "|" + box.valueEdit()->text();
    box.valueEdit()->setText(QStringLiteral("1.5+1"));
  };
  frame->OnCommand(app::cmd::kConvertSpacing);
  EXPECT_EQ(shown, QStringLiteral("入力ダイアログ|0.0"));
  EXPECT_EQ(Pane(0), QStringLiteral("【文字間隔を2.5に】23 文字変換しました"));  // its 23 texts
  EXPECT_TRUE(frame->Document().IsModified());
  EXPECT_TRUE(frame->Action(app::cmd::kEditUndo)->isEnabled());
  EXPECT_NE(frame->Document().WriteBytes(), opened);
  frame->OnCommand(app::cmd::kEditUndo);
  EXPECT_EQ(frame->Document().WriteBytes(), opened);
  EXPECT_FALSE(frame->Action(app::cmd::kEditUndo)->isEnabled());
}

TEST_F(FrameTest, KindDialogListsTheKindsCharactersAndTicksAreExceptions) {
  CSelectStringDlg dialog({util::Utf8ToSjis("ABC")});
  EXPECT_EQ(dialog.kindCombo()->count(), 10);
  dialog.kindCombo()->setCurrentIndex(3);
  QListWidget* rows = dialog.exceptionList();
  ASSERT_EQ(rows->count(), 63);  // the 62 half-width katakana and the file's line
  EXPECT_EQ(rows->item(0)->text(), QStringLiteral("ｱ"));
  EXPECT_EQ(rows->item(62)->text(), QStringLiteral("ABC"));
  rows->item(5)->setCheckState(Qt::Checked);
  rows->item(62)->setCheckState(Qt::Checked);
  EXPECT_EQ(dialog.ExceptionCharacters(), (std::vector<std::string>{util::Utf8ToSjis("ｶ"), "A"}));
  EXPECT_EQ(dialog.KindText(), "半角ｶﾅ\u3000 → 全角カナ");
  dialog.clearAllButton()->click();
  EXPECT_TRUE(dialog.ExceptionCharacters().empty());
}

TEST_F(FrameTest, BatchWordRunWithDuplicatesIsRestoredAndItsFolderDeletedAtClosing) {
  PLANOVIX_REQUIRE_FIXTURES();
  for (const char* name : {"Test2.jww", "Test4.jww", "Test5.jww"}) Fixture(name);
  ASSERT_TRUE(frame->OpenDocumentFile(QString::fromStdString((dir / "Test4.jww").string())));
  std::map<std::string, std::vector<uint8_t>> before;
  for (const char* name : {"Test2.jww", "Test4.jww", "Test5.jww"}) before[name] = ReadBytes(dir / name);
  std::vector<std::string> strings;
  texttools::CollectStrings(frame->Document(), strings);
  ASSERT_FALSE(strings.empty());
  QString word = FromSjis(strings[0].substr(0, util::SjisCharLength(strings[0], 0)));

  log.fillDialog = [&](QDialog& dialog) {
    if (auto* words = dynamic_cast<CRepCharDlg*>(&dialog)) {
      words->searchEdit()->setText(word);
      words->replacementEdit()->setText(QStringLiteral("置換済"));
    } else if (auto* confirm = dynamic_cast<CExeAllDlg*>(&dialog)) {
      confirm->duplicateButton()->click();
    }
  };
  EXPECT_FALSE(frame->Action(app::cmd::kBatchRestore)->isEnabled());
  frame->OnCommand(app::cmd::kBatchWord);
  EXPECT_EQ(Pane(0), QStringLiteral("すべてのファイルの【検索単語】を【指定文字】に変換しました"));
  EXPECT_TRUE(log.progressTexts.contains(QStringLiteral("Jwwファイルの【複製】を作成中 [ 3 / 3 ]")));
  EXPECT_EQ(log.progressTexts.back(), QStringLiteral("ページファイルの単語を変換中 [ 3 / 3 ]"));
  EXPECT_EQ(log.progressWindowsOpen, 0);
  EXPECT_NE(ReadBytes(dir / "Test4.jww"), before["Test4.jww"]);
  EXPECT_FALSE(frame->Document().IsModified());  // the converted file, opened again
  ASSERT_EQ(frame->TextTools().Records().duplicateFolders.size(), 1u);
  fs::path folder = frame->TextTools().Records().duplicateFolders[0].folder;
  EXPECT_TRUE(fs::exists(folder / "UndoRule(単語を変換).txt"));

  ASSERT_TRUE(frame->Action(app::cmd::kBatchRestore)->isEnabled());
  log.fillDialog = [](QDialog& dialog) {
    auto& rules = dynamic_cast<CUndoRuleDlg&>(dialog);
    rules.pathList()->setCurrentRow(0);
  };
  frame->OnCommand(app::cmd::kBatchRestore);
  EXPECT_EQ(Pane(0), QStringLiteral("3 個のページファイルを元に戻しました"));
  for (auto& [name, bytes] : before) EXPECT_EQ(ReadBytes(dir / name), bytes) << name;

  QStringList offered;
  log.fillDialog = [&](QDialog& dialog) {
    auto& folders = dynamic_cast<CDelFolderDlg&>(dialog);
    offered << folders.pathList()->item(0)->text();
    folders.pathList()->item(0)->setCheckState(Qt::Checked);
  };
  frame->close();
  EXPECT_EQ(offered, QStringList{QString::fromStdString(folder.string())});
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(dir / "Test4.jww"));
}

// The duplicate folders in the current directory, where a run without a page folder made one.
std::vector<std::string> DuplicateFoldersHere() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    if (texttools::IsDuplicateFolderName(entry.path().filename().string())) names.push_back(entry.path().filename());
  }
  return names;
}

// The runs over the page files wait for a page folder (the conversions for a drawing opened
// in it), so no run ever takes the current directory for one; a spacing out of range is
// refused before anything is asked or written.
TEST_F(FrameTest, BatchCommandsWaitForAPageFolderAndSpacingIsRangeChecked) {
  const int conversions[] = {app::cmd::kBatchKind, app::cmd::kBatchSpacing, app::cmd::kBatchFont,
                             app::cmd::kBatchStrings, app::cmd::kBatchWord};
  frame->RefreshUi();
  for (int id : conversions) EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
  EXPECT_FALSE(frame->Action(app::cmd::kBatchRun)->isEnabled());
  const std::vector<std::string> here = DuplicateFoldersHere();
  frame->Action(app::cmd::kBatchRun)->trigger();
  EXPECT_EQ(DuplicateFoldersHere(), here);

  {
    model::CJwwDoc drawing;
    drawing.entities.push_back(Text(0, 0, 10, 0));
    ASSERT_TRUE(drawing.WriteFile(dir / "a.jww"));
  }
  ASSERT_TRUE(frame->OpenDocumentFile(QString::fromStdString((dir / "a.jww").string())));
  for (int id : conversions) EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
  EXPECT_TRUE(frame->Action(app::cmd::kBatchRun)->isEnabled());

  const std::vector<uint8_t> before = ReadBytes(dir / "a.jww");
  bool asked = false;
  log.fillDialog = [&](QDialog& dialog) {
    if (auto* box = dynamic_cast<CInputBox*>(&dialog)) box->valueEdit()->setText(QStringLiteral("200000"));
    asked = asked || dynamic_cast<CExeAllDlg*>(&dialog) != nullptr;
  };
  frame->OnCommand(app::cmd::kBatchSpacing);
  EXPECT_EQ(log.messages, QStringList{QStringLiteral("文字間隔は -100000 から 100000 [mm] の範囲で入力してください")});
  EXPECT_FALSE(asked);
  EXPECT_EQ(ReadBytes(dir / "a.jww"), before);

  frame->NewDocument();  // no drawing to open again: the conversions wait
  for (int id : conversions) EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
}

// The open drawing's own changes are saved before the run converts its file: asked only when
// the converted file is opened again, the save would write the old drawing over it.
TEST_F(FrameTest, ChangesOfTheOpenDrawingAreSavedBeforeABatchRunConvertsItsFile) {
  PLANOVIX_REQUIRE_FIXTURES();
  Fixture("Test2.jww");
  ASSERT_TRUE(frame->OpenDocumentFile(QString::fromStdString((dir / "Test2.jww").string())));
  const std::string font = util::Utf8ToSjis("ＭＳ 明朝");
  ASSERT_GT(texttools::ChangeFont(frame->Document(), font, {}), 0);
  ASSERT_TRUE(frame->Document().IsModified());
  log.saveAnswer = app::qt::UserPrompts::SaveAnswer::Yes;  // save the changes
  log.fillDialog = [&](QDialog& dialog) {
    if (auto* box = dynamic_cast<CInputBox*>(&dialog)) box->valueEdit()->setText(QStringLiteral("0.5"));
  };
  frame->OnCommand(app::cmd::kBatchSpacing);
  EXPECT_EQ(log.questions, QStringList{QStringLiteral("データが変更されています。保存しますか？")});
  EXPECT_FALSE(frame->Document().IsModified());
  auto expectOnDisk = [&](const std::string& wantFont, double wantSpacing) {
    model::CJwwDoc onDisk;
    ASSERT_TRUE(onDisk.ReadFile(dir / "Test2.jww"));
    size_t texts = 0;
    for (const auto& entity : onDisk.entities) {
      if (const auto* text = dynamic_cast<const model::CDataMoji*>(entity.get())) {
        ++texts;
        EXPECT_EQ(text->fontName, wantFont);
        EXPECT_EQ(text->charSpacing, wantSpacing);
      }
    }
    EXPECT_GT(texts, 0u);
  };
  expectOnDisk(font, 0.5);  // the user's change and the run's

  // Letting the changes go: the run converts the file as it was, and the drawing opened
  // again after it asks nothing more.
  ASSERT_GT(texttools::ChangeFont(frame->Document(), util::Utf8ToSjis("ＭＳ ゴシック"), {}), 0);
  log.saveAnswer = app::qt::UserPrompts::SaveAnswer::No;
  log.fillDialog = [&](QDialog& dialog) {
    if (auto* box = dynamic_cast<CInputBox*>(&dialog)) box->valueEdit()->setText(QStringLiteral("0.25"));
  };
  frame->OnCommand(app::cmd::kBatchSpacing);
  EXPECT_EQ(log.questions.size(), 2);
  EXPECT_FALSE(frame->Document().IsModified());
  expectOnDisk(font, 0.25);
}

}  // namespace
}  // namespace planovix::test
