/*
 * Lists a folder's templates and draws the current one into a small image. A change of row runs
 * ShowPreview, which takes the path from Result, reads the file into a temporary document, fits a
 * window around it and has RenderDocumentToImage draw the frame. The canvas is a member and serves
 * one preview after another, so the grid, device size and window are set again before each
 * drawing.
 */
#include "app/qt/template_dialog.h"

#include <QDialogButtonBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "album/album_resources.h"
#include "app/qt/render_frame.h"
#include "app/qt/screen_canvas.h"
#include "model/jww_doc.h"
#include "model/paper_size.h"
#include "util/messages.h"

namespace planovix::app::qt {

CSelectListBoxDlg::CSelectListBoxDlg(std::filesystem::path folder, QWidget* parent)
    : QDialog(parent), folder_(std::move(folder)), canvas_(MakeScreenCanvas()) {
  setWindowTitle(QStringLiteral("選択"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("テンプレートファイルを選択してください"), this));
  auto* row = new QHBoxLayout;
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("templates"));
  list_->setSortingEnabled(true);
  for (const std::string& name : album::ListTemplates(folder_)) list_->addItem(QString::fromStdString(name));
  preview_ = new QLabel(this);
  preview_->setObjectName(QStringLiteral("preview"));
  preview_->setFixedSize(kPreviewWidth, kPreviewHeight);
  preview_->setFrameShape(QFrame::Box);
  row->addWidget(list_);
  row->addWidget(preview_);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowPreview(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

// Defined here because the header only forward-declares ScreenCanvas, and the unique_ptr needs the
// complete type to delete it.
CSelectListBoxDlg::~CSelectListBoxDlg() = default;

// Follows the list's current item, so it changes with the selection, whether or not the dialog was
// accepted.
std::filesystem::path CSelectListBoxDlg::Result() const {
  const QListWidgetItem* item = list_->currentItem();
  if (!item) return {};
  return folder_ / item->text().toStdString();
}

void CSelectListBoxDlg::ShowPreview() {
  const std::filesystem::path path = Result();
  if (path.empty()) return;
  model::CJwwDoc doc;
  std::string error;
  if (!doc.ReadFile(path, &error)) {
    util::ShowErrorF("ファイルの読み込みに失敗しました。[%s]", path.c_str());
    preview_->clear();
    return;
  }
  // The paper, and the drawing wherever it reaches beyond it (portrait pages on a landscape
  // paper), centred on the origin.
  const model::PaperSize paper = model::GetPaperSize(doc.drawingSettings.paperSize);
  // drawExtent is read below, so it has to be computed first.
  doc.ComputeExtent();
  double halfWidth = paper.width / 2, halfHeight = paper.height / 2;
  const model::Bounds& e = doc.drawExtent;
  if (e.width > 0 || e.height > 0) {
    // The window is symmetric about the origin, so the farther side counts: x from -100 to 300
    // needs a half width of 300. An extent of zero size skips this and leaves the paper alone to
    // decide.
    halfWidth = std::max({halfWidth, -e.x, e.x + e.width});
    halfHeight = std::max({halfHeight, -e.y, e.y + e.height});
  }
  // The canvas fits a window to the preview's height from its left edge: the window is made
  // with the preview's proportions around the paper, so the paper sits in the middle.
  const double aspect = static_cast<double>(kPreviewWidth) / kPreviewHeight;
  // Only ever enlarges, so nothing gets cut off. The aspect is 240 / 300 = 0.8: half sizes of 210
  // by 148.5 become a half height of 210 / 0.8 = 262.5 and a half width of 210 again, while 148.5
  // by 210 becomes 168 by 210.
  halfHeight = std::max(halfHeight, halfWidth / aspect);
  halfWidth = halfHeight * aspect;
  edit::ViewCanvas& canvas = AsViewCanvas(*canvas_);
  edit::GridSettings grid = canvas.GetGrid();
  grid.visible = false;  // the template alone
  canvas.SetGrid(grid);
  // Must precede SetWindow, which refuses any window while the device is less than a pixel wide or
  // high.
  canvas.SetDeviceRect(0, 0, kPreviewWidth, kPreviewHeight);
  canvas.SetWindow(-halfWidth, -halfHeight, halfWidth, halfHeight);
  QImage image(kPreviewWidth, kPreviewHeight, QImage::Format_ARGB32_Premultiplied);
  FrameOptions options;
  // Image references without a folder are looked up beside the template.
  options.drawingFolder = path.parent_path();
  options.background = QColor(kPreviewBackground);
  options.baseMarkers = false;
  RenderDocumentToImage(doc, *canvas_, image, options);
  preview_->setPixmap(QPixmap::fromImage(image));
}

}  // namespace planovix::app::qt
