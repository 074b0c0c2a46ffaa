// The album and folder tools in the window: the album data dialog on a folder of photographs
// made here, its FIM files, pages built from a shipped template through the template chooser,
// and the conversion and deletion commands with their questions.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <cstdlib>
#include <fstream>

#include "album/fim_file.h"
#include "app/command_ids.h"
#include "app/qt/album_dialog.h"
#include "app/qt/template_dialog.h"
#include "frame_fixture.h"
#include "util/sjis.h"

namespace planovix::test {
namespace {

namespace fs = std::filesystem;
using app::qt::CGridEditDlg;
using app::qt::CSelectListBoxDlg;

// Writes a JPEG of one flat colour, which the thumbnail check relies on. A failed save ends only
// this helper; the test goes on with the failure recorded.
void Photo(const fs::path& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "JPG"));
}

// One byte: no picture, and a size the conversion test can recognise afterwards.
void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

class AlbumWindowTest : public FrameTest {
 protected:
  void SetUp() override {
    // The base comes first, because home is built from dir.
    FrameTest::SetUp();
    home = dir / "home";
    setenv("PLANOVIX_HOME", home.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("PLANOVIX_HOME");
    FrameTest::TearDown();
  }
  fs::path home;
};

// One callback serves both dialogs. Triggering the command opens the album dialog, whose branch
// clicks the pages button, and the template chooser then comes through the same callback while the
// album branch is still running. The two flags show that each branch was reached.
TEST_F(AlbumWindowTest, PhotoFolderToSavedDataAndPages) {
  const fs::path photos = dir / "photos";
  fs::create_directories(photos);
  Photo(photos / "p1.jpg", 400, 300);
  Photo(photos / "p2.JPG", 300, 400);
  Photo(photos / "p3.jpg", 400, 300);
  Touch(photos / "p4.jpg");  // no picture
  log.openFile = QString::fromStdString((photos / "p1.jpg").string());
  log.okCancelAnswer = true;
  bool sawAlbum = false, sawChooser = false;
  log.fillDialog = [&](QDialog& dialog) {
    if (auto* chooser = dynamic_cast<CSelectListBoxDlg*>(&dialog)) {
      sawChooser = true;
      const auto found = chooser->list()->findItems(QStringLiteral("album2p.jww"), Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1);
      chooser->list()->setCurrentItem(found[0]);
      EXPECT_FALSE(chooser->preview()->pixmap().isNull());
      return;
    }
    auto* album = dynamic_cast<CGridEditDlg*>(&dialog);
    ASSERT_TRUE(album);
    sawAlbum = true;
    EXPECT_EQ(album->windowTitle(), QStringLiteral("アルバムデータ　(各セルの文字数は半角24文字以内)"));
    QTableWidget& table = *album->table();
    // Only p1.jpg was picked, yet the table holds its whole folder: four rows, p2.JPG with its
    // capital suffix and the unreadable p4.jpg among them.
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.item(1, 1)->text(), QStringLiteral("p2.JPG"));
    EXPECT_FALSE(album->Categories().empty()) << "the shipped Bunrui.txt is in the data folder";
    // Icons are read only after this wait, since the thumbnails may still be under way when the
    // dialog opens.
    album->WaitForThumbnails();
    EXPECT_FALSE(table.item(0, 0)->icon().isNull());
    // The photographs are dark cyan all over, so another colour at the centre of the 64 by 64 icon
    // shows that p4.jpg was not given one of their thumbnails.
    EXPECT_TRUE(table.item(3, 0)->icon().pixmap(64).toImage().pixelColor(32, 32) != QColor(Qt::darkCyan));
    EXPECT_FALSE(table.item(3, 1)->toolTip().isEmpty()) << "the unreadable photo has a note";
    EXPECT_FALSE(album->fileNamesCheck()->isChecked());
    EXPECT_TRUE(album->datesCheck()->isChecked());
    // A comma in one value and quotes in the other must come back unaltered, the first through the
    // load button, the second through ReadFimFile.
    table.item(0, 6)->setText(QStringLiteral("橋脚 1,2"));
    table.item(1, 11)->setText(QStringLiteral("\"北側\""));
    album->saveButton()->click();
    // Cleared after the save, so the text found after loading can only have come from the file.
    table.item(0, 6)->setText(QString());
    album->loadButton()->click();
    EXPECT_EQ(table.item(0, 6)->text(), QStringLiteral("橋脚 1,2"));
    album->fileNamesCheck()->setChecked(true);
    // The window's drawing has changes: キャンセル at the save question makes no pages and
    // keeps them, いいえ lets them go.
    log.saveAnswer = app::SaveAnswer::Cancel;
    album->pagesButton()->click();
    EXPECT_FALSE(fs::exists(photos / "album2p001.jww"));
    EXPECT_TRUE(frame->Document().IsModified());
    log.saveAnswer = app::SaveAnswer::No;
    album->pagesButton()->click();
    EXPECT_EQ(album->result(), QDialog::Accepted) << "OK to the last question closes the dialog";
  };
  // Set before the command runs: an unmodified drawing would raise no save question for the Cancel
  // and No answers above.
  frame->Document().SetModifiedFlag();
  frame->Action(app::cmd::kPhotoAlbum)->trigger();
  EXPECT_TRUE(sawAlbum);
  EXPECT_TRUE(sawChooser);

  album::AlbumTexts texts;
  ASSERT_EQ(album::ReadFimFile(photos / "p2.FIM", texts), album::FimResult::Done);
  // Column 11 of the table is entry 9 here, as columns 0 and 1 hold the thumbnail and the file
  // name.
  EXPECT_EQ(util::SjisToUtf8(texts[9]), "\"北側\"");
  EXPECT_TRUE(log.questions.contains(QStringLiteral("ファイルを作成しました。\nダイアログを閉じますか？")));
  EXPECT_EQ(frame->Document().GetPathName(), photos / "album2p002.jww") << "the last page is shown";
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("album2p002.jww - PLANOVIX")) << "saved as shown: no change";
  EXPECT_EQ(frame->Document().PageList(), (std::vector<std::string>{"album2p001.jww", "album2p002.jww"}));
  // Four photographs make two pages, so the third is on the page now shown. Its text is compared
  // whole, number and closing space included.
  bool named = false;
  for (const auto& e : frame->Document().entities) {
    if (e->GetRuntimeClass() == model::EntityClass::Moji)
      named = named || static_cast<const model::CDataMoji&>(*e).text == "3-p3.jpg ";
  }
  EXPECT_TRUE(named);
  EXPECT_EQ(log.progressWindowsOpen, 0);
  EXPECT_TRUE(log.messages.join('\n').contains(QStringLiteral("p4.jpg")));
}

// A character Shift-JIS cannot write would reach the FIM file and the pages as "?": the
// dialog refuses, naming the cell, until it is mended.
TEST_F(AlbumWindowTest, CellsShiftJisCannotWriteAreRefusedByName) {
  const fs::path photos = dir / "photos";
  fs::create_directories(photos);
  Photo(photos / "p1.jpg", 40, 30);
  log.openFile = QString::fromStdString((photos / "p1.jpg").string());
  log.fillDialog = [&](QDialog& dialog) {
    auto& album = dynamic_cast<CGridEditDlg&>(dialog);
    QTableWidget& table = *album.table();
    // Only the last character stands in the way: the same text without it is saved below.
    table.item(0, 6)->setText(QStringLiteral("橋脚 \u0101"));
    album.saveButton()->click();
    EXPECT_FALSE(fs::exists(photos / "p1.FIM"));
    ASSERT_EQ(log.messages.size(), 1);
    EXPECT_TRUE(log.messages[0].contains(QStringLiteral("p1.jpg: タイトル"))) << log.messages[0].toStdString();
    // Load is refused as well while the cell stands: a second message, and the typed text stays.
    album.loadButton()->click();
    EXPECT_EQ(table.item(0, 6)->text(), QStringLiteral("橋脚 \u0101")) << "not loaded over";
    EXPECT_EQ(log.messages.size(), 2);
    table.item(0, 6)->setText(QStringLiteral("橋脚"));
    album.saveButton()->click();
    EXPECT_TRUE(fs::exists(photos / "p1.FIM"));
    EXPECT_EQ(log.messages.size(), 2);
    album.cancelButton()->click();
  };
  frame->Action(app::cmd::kPhotoAlbum)->trigger();
}

TEST_F(AlbumWindowTest, PageFileDeletionAsksOnceAndSparesLinksAndSubfolders) {
  const fs::path pages = dir / "pages", other = dir / "other";
  fs::create_directories(pages / "sub");
  fs::create_directories(other);
  for (const char* name : {"a.jww", "b.jww", "c.jww", "sub/d.jww"}) Touch(pages / name);
  Touch(other / "e.jww");
  // The link's target lies in another folder, so a deletion that followed it would reach outside
  // pages.
  fs::create_symlink(other / "e.jww", pages / "link.jww");
  log.openFile = QString::fromStdString((pages / "a.jww").string());
  // The refusal goes first, as it must leave the three files for the second round to delete.
  for (bool answer : {false, true}) {
    log.okCancelAnswer = answer;
    log.questions.clear();
    frame->Action(app::cmd::kDeletePageFiles)->trigger();
    ASSERT_EQ(log.questions.size(), 2);  // the file dialog and the one question
    EXPECT_TRUE(log.questions[1].contains(QString::fromStdString(pages.string())));
    // These are a, b and c; the link and the file in sub are not counted.
    EXPECT_TRUE(log.questions[1].contains(QStringLiteral("3 個のファイル")));
    EXPECT_EQ(fs::exists(pages / "b.jww"), !answer);
  }
  EXPECT_TRUE(log.progressTexts.contains(QString::fromStdString(pages.string()) + " [ 3 / 3 ]"));
  EXPECT_EQ(log.progressPos, 100);
  for (const fs::path& kept : {pages / "sub" / "d.jww", other / "e.jww"}) EXPECT_TRUE(fs::exists(kept));
  EXPECT_TRUE(fs::is_symlink(pages / "link.jww"));
}

TEST_F(AlbumWindowTest, ConversionKeepsExistingTargetsWhenTheUserSaysSo) {
  const fs::path folder = dir / "images";
  fs::create_directories(folder);
  Photo(folder / "a.jpg", 40, 30);
  Photo(folder / "b.jpg", 40, 30);
  Touch(folder / "b.png");
  log.openFile = QString::fromStdString((folder / "a.jpg").string());
  // The answer false does not stop the command: a.jpg is still converted and only b.png is left
  // alone.
  log.okCancelAnswer = false;
  frame->Action(app::cmd::kConvertJpgToPng)->trigger();
  EXPECT_TRUE(log.questions.join('\n').contains(QStringLiteral("変換先のファイルが 1 個既にあります")));
  // A missing or unreadable file would load as a null image of size 0 by 0, so this also shows
  // that a.png exists.
  EXPECT_EQ(QImage(QString::fromStdString((folder / "a.png").string())).size(), QSize(40, 30));
  EXPECT_EQ(fs::file_size(folder / "b.png"), 1u) << "kept as it was";
  // The photograph whose target is kept still counts as a step.
  EXPECT_TRUE(log.progressTexts.contains(QStringLiteral("変換中 ") +
                                         QString::fromStdString((folder / "b.jpg").string()) +
                                         QStringLiteral("(->Png) [ 2 / 2 ]")));
}

}  // namespace
}  // namespace planovix::test
