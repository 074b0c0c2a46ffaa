/*
 * Checks the progress window against a real owner widget, which is disabled while the window is
 * open and usable again once a cancel has been pumped or the window is destroyed.
 */
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/qt/progress_dialog.h"

namespace planovix::test {
namespace {

TEST(ProgressDialog, DisablesItsOwnerAndSeesCancelOnlyAtTheNextPump) {
  QWidget owner;
  owner.show();
  {
    app::qt::CProgressDlg progress(&owner, "", "");
    QProgressDialog* dialog = progress.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("処理中"));
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Click Cancel to cancel the operation"));
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(dialog->isEnabled());

    progress.SetText("ページファイル [ 2 / 3 ]");
    // 250 is past the end of the bar and must be held at 100.
    progress.SetPos(250);
    EXPECT_EQ(dialog->labelText(), QStringLiteral("ページファイル [ 2 / 3 ]"));
    EXPECT_EQ(dialog->value(), 100);

    QPushButton* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
    cancel->click();
    // The click has been made but Pump has not run yet, so the flag must still be false at this
    // point.
    EXPECT_FALSE(progress.Cancelled());
    progress.Pump();
    EXPECT_TRUE(progress.Cancelled());
    EXPECT_TRUE(owner.isEnabled());
    progress.Close();  // a second close is harmless
  }
  EXPECT_TRUE(owner.isEnabled());
}

// Close is not called here, so the destructor alone must give the owner back.
TEST(ProgressDialog, DestructionReEnablesTheOwner) {
  QWidget owner;
  { app::qt::CProgressDlg progress(&owner, "変換", "a"); EXPECT_FALSE(owner.isEnabled()); }
  EXPECT_TRUE(owner.isEnabled());
}

}  // namespace
}  // namespace planovix::test
