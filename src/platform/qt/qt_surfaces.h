#pragma once
// Ready surfaces for each output kind: an image of pixels, a PDF page through QPrinter, an SVG
// file. Each owns its paint device, painter and QtGraphics; Finish completes the output.
// Files are replaced only by complete ones.
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/qt/qt_graphics.h"

class QPrinter;
class QSvgGenerator;

namespace planovix::platform {

// Device units are pixels; the background is white. The picture is opaque from the start:
// every image file takes it as it is, without a second full-size copy laid on white. A surface
// for screen frames (`screenFrame`) inks the dots of the level of detail straight into its
// pixels (four bytes a pixel only).
class ImageSurface {
 public:
  // RGB in 32-bit words is the format Qt's painter draws fastest; three bytes a pixel take a
  // quarter less memory (a JPEG of a whole large sheet), drawn somewhat slower.
  enum class Pixels { FourBytes, ThreeBytes };
  ImageSurface(int width, int height, float dpi, bool antialias = true, Pixels pixels = Pixels::FourBytes,
               bool screenFrame = false);
  ~ImageSurface();
  // False when there was no memory for the picture (drawing then goes nowhere).
  bool ok() const { return !image_.isNull(); }
  render::Graphics& graphics() { return *graphics_; }
  // Ends drawing and gives the picture (RGB32 or RGB888).
  const QImage& Finish();

 private:
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QtGraphics> graphics_;
};

// Writes `image` as PNG, JPEG or BMP, chosen by the file's extension (.png, .jpg/.jpeg, .bmp).
// `quality` 0..100 applies to JPEG; -1 keeps the encoder's default.
bool SaveImageFile(const QImage& image, const std::filesystem::path& path, int quality = -1,
                   std::string* error = nullptr);

enum class PaperUnit { Millimetre, Dot };

// One PDF page of widthMm × heightMm written by QPrinter at `dpi`. Device units are
// millimetres (the vector print) or dots at `dpi`; DpiX and DpiY report `dpi` either way.
class PdfSurface {
 public:
  // Arcs are written as curves. With `textFonts`, texts those fonts can give as glyph runs
  // are written as text with the font embedded.
  PdfSurface(std::filesystem::path path, double widthMm, double heightMm, int dpi,
             PaperUnit unit = PaperUnit::Millimetre, QtFontSource* textFonts = nullptr);
  ~PdfSurface();
  // False when the printer could not start (drawing then goes nowhere).
  bool ok() const { return ok_; }
  render::Graphics& graphics() { return *graphics_; }
  bool Finish(std::string* error = nullptr);

 private:
  std::filesystem::path path_;
  QTemporaryDir folder_;
  std::unique_ptr<QPrinter> printer_;
  QImage scrap_{1, 1, QImage::Format_ARGB32_Premultiplied};
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QtGraphics> graphics_;
  bool ok_ = false;
};

// An SVG picture of widthMm × heightMm; device units as for the PDF. Qt 6.4's SVG generator
// writes no clipping: SetClip has no effect here (the picture's own view box still cuts
// everything at the page's edges, which is the clip a vector print asks for).
class SvgSurface {
 public:
  SvgSurface(std::filesystem::path path, double widthMm, double heightMm, int dpi,
             PaperUnit unit = PaperUnit::Millimetre);
  ~SvgSurface();
  render::Graphics& graphics() { return *graphics_; }
  bool Finish(std::string* error = nullptr);

 private:
  std::filesystem::path path_;
  QBuffer buffer_;
  std::unique_ptr<QSvgGenerator> generator_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QtGraphics> graphics_;
};

}  // namespace planovix::platform
