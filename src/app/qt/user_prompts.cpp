/*
 * Puts the window's questions on screen with Qt's own dialogs and turns the answers into simple
 * values. Apart from `OpenProgress`, the calls block until the user has answered. Message boxes
 * are built in `Ask`, and the three-way questions add `AskThreeWays` on top to map the button to a
 * `SaveAnswer`. The class keeps no state, so the calls need no order and a subclass may replace
 * them one by one.
 */
#include "app/qt/user_prompts.h"

#include "app/qt/print_preview_dialog.h"
#include "app/qt/progress_dialog.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace planovix::app::qt {

namespace {
// Shared by the open and save-as dialogs for drawings, so both offer the same file type.
const QString kFilter = QStringLiteral("jww file (*.jww)");
const QString kTitle = QStringLiteral("PLANOVIX");

// A box with the window's own Japanese button texts, whether or not Qt's translations are
// installed; returns the button pressed.
QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preferred) {
  QMessageBox box(icon, kTitle, text, buttons, parent);
  box.setDefaultButton(preferred);
  // Lists the buttons used by the callers here; a button outside this table would keep Qt's own
  // text.
  const std::pair<QMessageBox::StandardButton, QString> texts[] = {
      {QMessageBox::Yes, QStringLiteral("はい(&Y)")},         {QMessageBox::No, QStringLiteral("いいえ(&N)")},
      {QMessageBox::Ok, QStringLiteral("OK")},                {QMessageBox::Cancel, QStringLiteral("キャンセル")},
  };
  for (const auto& [button, label] : texts) {
    // `button` returns null for a button the box does not have. A box with Yes and No thus takes
    // the first two texts and skips the others.
    if (QAbstractButton* b = box.button(button)) b->setText(label);
  }
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

// Yes is the default button, so pressing Enter gives the answer Yes. Whatever is neither Yes nor
// No becomes Cancel, so closing the box is never taken as leave to drop changes.
UserPrompts::SaveAnswer AskThreeWays(QWidget* parent, const QString& question) {
  switch (Ask(parent, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
              QMessageBox::Yes)) {
    case QMessageBox::Yes: return UserPrompts::SaveAnswer::Yes;
    case QMessageBox::No: return UserPrompts::SaveAnswer::No;
    default: return UserPrompts::SaveAnswer::Cancel;  // the box closed by Esc or its title bar too
  }
}

}  // namespace

QString UserPrompts::OpenFileName(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("開く"), QString(), kFilter);
}

// Does the same as `OpenFileWith`, but as a virtual method of its own it can be answered
// separately in a test.
QString UserPrompts::ChooseFile(QWidget* parent, const QString& title, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

// Qt asks before an existing file is chosen, so a returned name may be one the user has agreed to
// replace.
QString UserPrompts::SaveFileName(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("名前を付けて保存"), suggested, kFilter);
}

QString UserPrompts::OpenFigureFileName(QWidget* parent) {
  // The third argument carries a name pattern rather than a folder; the filter puts figure files
  // first and all files second.
  return QFileDialog::getOpenFileName(parent, QStringLiteral("開く"), QStringLiteral("*.jws"),
                                      QStringLiteral("jww図形ファイル (*.jws);;All Files (*)"));
}

std::optional<QString> UserPrompts::AskText(QWidget* parent, const QString& label, const QString& text) {
  // The flag is what separates the two cases: clearing the field and pressing OK gives an empty
  // string, while Cancel gives no value.
  bool ok = false;
  QString edited = QInputDialog::getText(parent, kTitle, label, QLineEdit::Normal, text, &ok);
  if (!ok) return std::nullopt;
  return edited;
}

// Esc or the title bar counts as Cancel and so returns false.
bool UserPrompts::AskOkCancel(QWidget* parent, const QString& question) {
  return Ask(parent, QMessageBox::Question, question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) ==
         QMessageBox::Ok;
}

UserPrompts::SaveAnswer UserPrompts::AskSaveChanges(QWidget* parent, const QString& title) {
  return AskThreeWays(parent, QStringLiteral("%1 への変更を保存しますか?").arg(title));
}

UserPrompts::SaveAnswer UserPrompts::AskYesNoCancel(QWidget* parent, const QString& question) {
  return AskThreeWays(parent, question);
}

// There is no Cancel button here; closing the box with Esc counts as No.
bool UserPrompts::AskYesNo(QWidget* parent, const QString& question) {
  return Ask(parent, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

QString UserPrompts::OpenFileWith(QWidget* parent, const QString& title, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QColor UserPrompts::ChooseColor(QWidget* parent, const QColor& initial) {
  return QColorDialog::getColor(initial, parent);
}

void UserPrompts::Message(QWidget* parent, const QString& text) {
  // With a single button there is only one possible answer, so the result is not used. `Error`
  // differs only in its icon.
  Ask(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void UserPrompts::Error(QWidget* parent, const QString& text) {
  Ask(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

// Any way of closing other than accepting gives false. The dialog stays with the caller and is not
// destroyed, so its fields can be read afterwards.
bool UserPrompts::RunDialog(QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

// Qt also emits the chosen action's `triggered` signal, so a caller that has connected it must not
// act on the returned pointer as well.
QAction* UserPrompts::ChooseFromMenu(QMenu& menu, const QPoint& at) { return menu.exec(at); }

// The caller owns the window, which lives as long as the returned pointer.
std::unique_ptr<util::ProgressWindow> UserPrompts::OpenProgress(QWidget* owner, std::string_view caption,
                                                                std::string_view text) {
  return std::make_unique<CProgressDlg>(owner, caption, text);
}

QString UserPrompts::ExportFileName(QWidget* parent, const QString& filter, const QString& suggested) {
  // The empty options leave Qt's question about replacing an existing file switched on.
  return QFileDialog::getSaveFileName(parent, QStringLiteral("名前を付けて保存"), suggested, filter, nullptr,
                                      QFileDialog::Options());
}

bool UserPrompts::PrinterSetup(QWidget* parent, QPrinter& printer) {
  // Works directly on the caller's printer, so the settings confirmed here are the ones a later
  // print uses.
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
  // These four options are switched off because file output and page ranges are not part of the
  // setup.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  // The dialog only sets the printer up; printing comes later, from the print command.
  for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
    // Qt's own dialog may label this button for printing, which would mislead here. A platform
    // dialog without Qt button boxes simply skips the loop.
    if (QPushButton* accept = box->button(QDialogButtonBox::Ok)) accept->setText(QStringLiteral("OK"));
  }
  return dialog.exec() == QDialog::Accepted;
}

bool UserPrompts::PreviewPrint(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
  // The dialog lives only within this call, so `printer` and `paint` need not outlast it.
  CPrintPreviewDlg dialog(printer, paint, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace planovix::app::qt
