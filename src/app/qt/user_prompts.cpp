#include "app/qt/user_prompts.h"

#include "app/qt/progress_dialog.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QMenu>
#include <QMessageBox>

namespace planovix::app::qt {

namespace {
const QString kFilter = QStringLiteral("jww file (*.jww)");
const QString kTitle = QStringLiteral("PLANOVIX");
}  // namespace

QString UserPrompts::OpenFileName(QWidget* parent) {
  // DXF drawings open as new drawings.
  return QFileDialog::getOpenFileName(parent, QStringLiteral("開く"), QString(),
                                      kFilter + QStringLiteral(";;DXF (*.dxf *.DXF)"));
}

QString UserPrompts::ChooseFile(QWidget* parent, const QString& title, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString UserPrompts::SaveFileName(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("名前を付けて保存"), suggested, kFilter);
}

QString UserPrompts::OpenFigureFileName(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("開く"), QStringLiteral("*.jws"),
                                      QStringLiteral("jww図形ファイル (*.jws);;All Files (*)"));
}

std::optional<QString> UserPrompts::AskText(QWidget* parent, const QString& label, const QString& text) {
  bool ok = false;
  QString edited = QInputDialog::getText(parent, kTitle, label, QLineEdit::Normal, text, &ok);
  if (!ok) return std::nullopt;
  return edited;
}

bool UserPrompts::AskOkCancel(QWidget* parent, const QString& question) {
  return QMessageBox::question(parent, kTitle, question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) ==
         QMessageBox::Ok;
}

UserPrompts::SaveAnswer UserPrompts::AskSaveChanges(QWidget* parent, const QString& title) {
  auto answer = QMessageBox::question(parent, kTitle, QStringLiteral("%1 への変更を保存しますか?").arg(title),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (answer == QMessageBox::Yes) return SaveAnswer::Yes;
  if (answer == QMessageBox::No) return SaveAnswer::No;
  return SaveAnswer::Cancel;
}

bool UserPrompts::AskYesNo(QWidget* parent, const QString& question) {
  return QMessageBox::question(parent, kTitle, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

QString UserPrompts::OpenFileWith(QWidget* parent, const QString& title, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QColor UserPrompts::ChooseColor(QWidget* parent, const QColor& initial) {
  return QColorDialog::getColor(initial, parent);
}

void UserPrompts::Message(QWidget* parent, const QString& text) { QMessageBox::information(parent, kTitle, text); }

void UserPrompts::Error(QWidget* parent, const QString& text) { QMessageBox::warning(parent, kTitle, text); }

bool UserPrompts::RunDialog(QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

QAction* UserPrompts::ChooseFromMenu(QMenu& menu, const QPoint& at) { return menu.exec(at); }

std::unique_ptr<util::ProgressWindow> UserPrompts::OpenProgress(QWidget* owner, std::string_view caption,
                                                                std::string_view text) {
  return std::make_unique<CProgressDlg>(owner, caption, text);
}

QString UserPrompts::ExportFileName(QWidget* parent, const QString& filter, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("名前を付けて保存"), suggested, filter, nullptr,
                                      QFileDialog::Options());
}

bool UserPrompts::PrinterSetup(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  return dialog.exec() == QDialog::Accepted;
}

bool UserPrompts::PreviewPrint(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
  QPrintPreviewDialog dialog(&printer, parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* p) { paint(p); });
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace planovix::app::qt
