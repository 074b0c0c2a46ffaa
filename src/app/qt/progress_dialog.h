#pragma once
// The progress window of long runs: a modeless QProgressDialog with a Cancel button. While it
// is open the main window is disabled, so between two files only Cancel can act; Pump lets Qt
// handle what is pending so the window stays responsive and repaints.
#include <QPointer>
#include <QProgressDialog>

#include "util/progress.h"

namespace planovix::app::qt {

class CProgressDlg final : public util::ProgressWindow {
 public:
  // `owner` (may be null) is disabled until the window closes.
  CProgressDlg(QWidget* owner, std::string_view caption, std::string_view text);
  ~CProgressDlg() override;
  CProgressDlg(const CProgressDlg&) = delete;
  CProgressDlg& operator=(const CProgressDlg&) = delete;

  void SetText(std::string_view text) override;
  void SetPos(int percent) override;
  void Pump() override;
  bool Cancelled() const override { return cancelled_; }
  void Close() override;

  // The dialog itself, for tests that press its button.
  QProgressDialog* Dialog() const { return dialog_; }

 private:
  QPointer<QWidget> owner_;
  QPointer<QProgressDialog> dialog_;
  bool cancelled_ = false;
};

}  // namespace planovix::app::qt
