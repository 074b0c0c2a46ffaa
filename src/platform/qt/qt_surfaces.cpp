/*
 * Sets up Qt painters over an image, a PDF printer and an SVG generator, and turns what was drawn
 * into finished output. A caller draws through graphics() and then calls Finish, which ends the
 * painter before the result is used. PDF and SVG output is gathered elsewhere first, in a
 * temporary folder or in memory, and goes to the target path in one atomic write; SaveImageFile
 * does the same with an encoded image. Errors are reported through an optional string.
 */
#include "platform/qt/qt_surfaces.h"

#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSvgGenerator>
#include <cmath>

#include "util/file_bytes.h"

namespace planovix::platform {
namespace {

std::span<const uint8_t> Bytes(const QByteArray& a) {
  return {reinterpret_cast<const uint8_t*>(a.constData()), static_cast<size_t>(a.size())};
}

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

}  // namespace

ImageSurface::ImageSurface(int width, int height, float dpi, bool antialias, Pixels pixels, bool screenFrame)
    : image_(std::max(1, width), std::max(1, height),
             pixels == Pixels::ThreeBytes ? QImage::Format_RGB888 : QImage::Format_RGB32) {
  image_.fill(Qt::white);
  // Qt stores resolution per metre, and an inch is 0.0254 m: 96 dpi gives 3779.5, rounded to 3780.
  const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
  image_.setDotsPerMeterX(dotsPerMetre);
  image_.setDotsPerMeterY(dotsPerMetre);
  painter_ = std::make_unique<QPainter>(&image_);
  QtGraphicsOptions options{dpi, dpi, 1.0, antialias};
  if (screenFrame) options.dotTarget = &image_;
  graphics_ = std::make_unique<QtGraphics>(*painter_, options);
}

ImageSurface::~ImageSurface() = default;

const QImage& ImageSurface::Finish() {
  // The check lets Finish be called again; the reference it returns is valid as long as the
  // surface.
  if (painter_->isActive()) painter_->end();
  return image_;
}

bool SaveImageFile(const QImage& image, const std::filesystem::path& path, int quality, std::string* error) {
  std::string ext = path.extension().string();
  // tolower is undefined for negative values, which a plain char can hold for bytes of a non-ASCII
  // name, hence the unsigned cast.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  QByteArray format;
  if (ext == ".png") format = "png";
  else if (ext == ".jpg" || ext == ".jpeg") format = "jpeg";
  else if (ext == ".bmp") format = "bmp";
  else {
    SetError(error, "unknown image file type: " + path.string());
    return false;
  }
  // Encoding into memory first means that a failed encode leaves an existing file at the path
  // untouched.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  // JPEG and BMP have no alpha: the picture is laid on white first, as paper would show it.
  QImage opaque = image;
  if (format != "png" && image.hasAlphaChannel()) {
    opaque = QImage(image.size(), QImage::Format_RGB32);
    // A new QImage starts with a default resolution; without these two lines the file would lose
    // the dpi of the drawing.
    opaque.setDotsPerMeterX(image.dotsPerMeterX());
    opaque.setDotsPerMeterY(image.dotsPerMeterY());
    opaque.fill(Qt::white);
    // This painter ends with the block, before the writer reads the picture.
    QPainter p(&opaque);
    p.drawImage(0, 0, image);
  }
  if (!writer.write(opaque)) {
    SetError(error, "cannot encode " + path.string() + ": " + writer.errorString().toStdString());
    return false;
  }
  return util::WriteFileBytesAtomically(path, Bytes(bytes), error);
}

PdfSurface::PdfSurface(std::filesystem::path path, double widthMm, double heightMm, int dpi, PaperUnit unit,
                       QtFontSource* textFonts)
    : path_(std::move(path)) {
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setResolution(dpi);
  // The printer writes to a scratch file, which Finish copies to the real path once it is
  // complete.
  printer_->setOutputFileName(folder_.filePath(QStringLiteral("page.pdf")));
  printer_->setFullPage(true);
  // A page wider than high is the landscape orientation of the upright size.
  const bool landscape = widthMm > heightMm;
  // A 420 × 297 mm page becomes the size 297 × 420 with landscape orientation, which turns it back
  // to 420 wide.
  const QSizeF upright = landscape ? QSizeF(heightMm, widthMm) : QSizeF(widthMm, heightMm);
  QPageLayout layout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
  printer_->setPageLayout(layout);
  painter_ = std::make_unique<QPainter>();
  // Without a temporary folder the printer is not started at all, and the painter stays free to
  // begin on the scrap image.
  ok_ = folder_.isValid() && painter_->begin(printer_.get());
  // A printer that did not start still gets a surface (drawing into a scrap image), so that
  // callers need no second path; Finish reports the failure.
  if (!ok_) painter_->begin(&scrap_);
  // Device units per paper unit: at 600 dpi a millimetre is 600 / 25.4 = 23.62 dots, while a
  // caller working in dots gets 1.
  const double ppu = unit == PaperUnit::Millimetre ? dpi / 25.4 : 1.0;
  QtGraphicsOptions options{float(dpi), float(dpi), ppu, true};
  options.textFonts = textFonts;
  options.vectorPage = true;
  graphics_ = std::make_unique<QtGraphics>(*painter_, options);
}

PdfSurface::~PdfSurface() {
  // Reached with an active painter when Finish was not called; the target path is then left as it
  // was.
  if (painter_ && painter_->isActive()) painter_->end();
}

bool PdfSurface::Finish(std::string* error) {
  if (!ok_) {
    SetError(error, "cannot start the PDF output for " + path_.string());
    return false;
  }
  // Flush has to come before end, since an ended painter accepts no more drawing.
  graphics_->Flush();
  // Ending the painter completes the PDF file, so it can be read back only after this succeeds.
  if (painter_->isActive() && !painter_->end()) {
    SetError(error, "cannot finish the PDF output for " + path_.string());
    return false;
  }
  std::vector<uint8_t> bytes;
  std::filesystem::path written = folder_.filePath(QStringLiteral("page.pdf")).toStdString();
  if (!util::ReadFileBytes(written, bytes, error)) return false;
  return util::WriteFileBytesAtomically(path_, bytes, error);
}

SvgSurface::SvgSurface(std::filesystem::path path, double widthMm, double heightMm, int dpi, PaperUnit unit)
    : path_(std::move(path)) {
  generator_ = std::make_unique<QSvgGenerator>();
  // The generator's device, resolution, size and view box are set before the painter starts,
  // because QSvgGenerator refuses to change them while it is being painted on.
  buffer_.open(QIODevice::WriteOnly);
  generator_->setOutputDevice(&buffer_);
  generator_->setResolution(dpi);
  const double pxPerMm = dpi / 25.4;
  generator_->setSize(QSize(static_cast<int>(std::lround(widthMm * pxPerMm)),
                            static_cast<int>(std::lround(heightMm * pxPerMm))));
  // The size is in whole pixels but the view box keeps the fraction: 210 mm at 96 dpi is 794
  // pixels wide with a view box of 793.7.
  generator_->setViewBox(QRectF(0, 0, widthMm * pxPerMm, heightMm * pxPerMm));
  generator_->setTitle(QStringLiteral("PLANOVIX"));
  painter_ = std::make_unique<QPainter>(generator_.get());
  const double ppu = unit == PaperUnit::Millimetre ? pxPerMm : 1.0;
  graphics_ = std::make_unique<QtGraphics>(*painter_, QtGraphicsOptions{float(dpi), float(dpi), ppu, true});
}

SvgSurface::~SvgSurface() {
  if (painter_ && painter_->isActive()) painter_->end();
}

bool SvgSurface::Finish(std::string* error) {
  // The generator writes the document into the buffer when painting ends, so this has to precede
  // reading the data.
  if (painter_->isActive()) painter_->end();
  return util::WriteFileBytesAtomically(path_, Bytes(buffer_.data()), error);
}

}  // namespace planovix::platform
