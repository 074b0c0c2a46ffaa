#include "app/qt/progress_dialog.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace planovix::app::qt {

namespace {
QString OrDefault(std::string_view text, std::string_view fallback) {
  std::string_view chosen = text.empty() ? fallback : text;
  return QString::fromUtf8(chosen.data(), static_cast<qsizetype>(chosen.size()));
}
}  // namespace

CProgressDlg::CProgressDlg(QWidget* owner, std::string_view caption, std::string_view text) : owner_(owner) {
  // The dialog is a top-level window of its own: a disabled owner would disable its children too.
  dialog_ = new QProgressDialog(OrDefault(text, util::kDefaultProgressText), QStringLiteral("キャンセル"), 0, 100);
  dialog_->setWindowTitle(OrDefault(caption, util::kDefaultProgressCaption));
  dialog_->setWindowModality(Qt::NonModal);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setMinimumDuration(0);
  dialog_->setValue(0);
  if (owner_) owner_->setEnabled(false);
  dialog_->show();
  Pump();
}

CProgressDlg::~CProgressDlg() { Close(); }

void CProgressDlg::SetText(std::string_view text) {
  if (dialog_) dialog_->setLabelText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void CProgressDlg::SetPos(int percent) {
  if (dialog_) dialog_->setValue(std::clamp(percent, 0, 100));
}

void CProgressDlg::Pump() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Cancel ends the window; the run sees it here, after the file it was working on.
  if (dialog_ && dialog_->wasCanceled()) {
    cancelled_ = true;
    Close();
  }
}

void CProgressDlg::Close() {
  if (dialog_) {
    dialog_->hide();
    dialog_->deleteLater();
    dialog_.clear();
  }
  if (owner_) {
    owner_->setEnabled(true);
    owner_.clear();
  }
}

}  // namespace planovix::app::qt
