#pragma once
// The template chooser of the album: the "*.jww" files of one template folder in a sorted
// list, the chosen one drawn as a preview beside it; a double click is OK.
#include <QDialog>
#include <QRgb>
#include <filesystem>
#include <memory>

class QLabel;
class QListWidget;

namespace planovix::app::qt {

class ScreenCanvas;

class CSelectListBoxDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kPreviewWidth = 240, kPreviewHeight = 300;
  // The grey the paper is previewed on.
  static constexpr QRgb kPreviewBackground = qRgb(160, 160, 160);

  // `folder` is the template folder (TempCover or TempFiles of the data folder).
  CSelectListBoxDlg(std::filesystem::path folder, QWidget* parent = nullptr);
  ~CSelectListBoxDlg() override;

  QListWidget* list() const { return list_; }
  QLabel* preview() const { return preview_; }
  // The chosen template's path; empty when none is chosen.
  std::filesystem::path Result() const;

 private:
  void ShowPreview();

  std::filesystem::path folder_;
  QListWidget* list_ = nullptr;
  QLabel* preview_ = nullptr;
  std::unique_ptr<ScreenCanvas> canvas_;
};

}  // namespace planovix::app::qt
