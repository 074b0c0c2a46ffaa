#pragma once
// The print preview "印刷プレビュー": the pages a job would print, drawn on the printer chosen
// in the printer set-up, with zoom buttons. Its "印刷" button prints them on that printer at
// once (no further dialog: the printer and its paper were chosen in the set-up) and closes
// the preview; "閉じる" closes it without printing.
#include <QDialog>
#include <functional>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace planovix::app::qt {

class CPrintPreviewDlg : public QDialog {
  Q_OBJECT
 public:
  // `paint` draws the job on the printer it is given: the preview's pages, and the job itself.
  CPrintPreviewDlg(QPrinter& printer, std::function<void(QPrinter*)> paint, QWidget* parent = nullptr);

  QPushButton* printButton() const { return printButton_; }
  QPrintPreviewWidget* preview() const { return preview_; }

 private:
  std::function<void(QPrinter*)> paint_;
  QPrintPreviewWidget* preview_;
  QPushButton* printButton_;
};

}  // namespace planovix::app::qt
