/*
 * Shows a job's pages through a QPrintPreviewWidget and prints them from the same window. The
 * widget asks for pages with paintRequested, which is passed to paint_, both for the preview and
 * for the printing itself. The printer is held by address and paint_ may run at any time while the
 * window is open, so the printer and whatever paint_ refers to must outlive the dialog.
 */
#include "app/qt/print_preview_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace planovix::app::qt {
namespace {

// Zooming in and out use the same factor, so one step each way cancels out.
constexpr double kZoomStep = 1.25;

}  // namespace

CPrintPreviewDlg::CPrintPreviewDlg(QPrinter& printer, std::function<void(QPrinter*)> paint, QWidget* parent)
    : QDialog(parent), paint_(std::move(paint)) {
  setWindowTitle(QStringLiteral("印刷プレビュー"));
  preview_ = new QPrintPreviewWidget(&printer, this);
  connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { paint_(p); });

  printButton_ = new QPushButton(QStringLiteral("印刷(&P)"), this);
  printButton_->setObjectName(QStringLiteral("printButton"));
  printButton_->setDefault(true);
  // The preview hands its own printer, the one of the set-up, to the drawing once more.
  connect(printButton_, &QPushButton::clicked, this, [this] {
    // Printing comes first: the dialog reports accepted only after print() has returned.
    preview_->print();
    accept();
  });
  auto* fit = new QPushButton(QStringLiteral("全体表示(&A)"), this);
  connect(fit, &QPushButton::clicked, preview_, &QPrintPreviewWidget::fitInView);
  auto* zoomIn = new QPushButton(QStringLiteral("拡大(&I)"), this);
  connect(zoomIn, &QPushButton::clicked, preview_, [this] { preview_->zoomIn(kZoomStep); });
  auto* zoomOut = new QPushButton(QStringLiteral("縮小(&O)"), this);
  connect(zoomOut, &QPushButton::clicked, preview_, [this] { preview_->zoomOut(kZoomStep); });
  auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(printButton_);
  buttons->addSpacing(12);
  buttons->addWidget(fit);
  buttons->addWidget(zoomIn);
  buttons->addWidget(zoomOut);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(preview_, 1);

  // A sheet is tall: the preview takes most of the screen's height.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    // Multiplying before dividing matters in integers, as 6 / 10 alone is 0; an available area of
    // 1920 by 1040 gives 1152 by 936.
    resize(available.width() * 6 / 10, available.height() * 9 / 10);
  }
}

}  // namespace planovix::app::qt
