#pragma once
// A drawing surface that records an enhanced metafile (EMF): the metafile output and the
// picture placed on the clipboard. Plain C++; the bytes follow the format's own record layout.
//
// Device units are dots of a reference printer at a fixed resolution, as the metafile output
// of the canvas draws them. Inside the file one dot is kSubdivision logical units (an
// anisotropic mapping), so that glyph outlines and thin pens keep sub-dot precision while the
// header still describes the page in dots and hundredths of a millimetre.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/emf/emf_records.h"
#include "render/graphics.h"

namespace planovix::platform::emf {

// How the two features that players disagree on are written. The defaults give pictures that
// LibreOffice 7.4, Inkscape and Windows all show alike.
struct EmfOptions {
  // Dashed lines as their dash pieces, drawn with a solid pen (LibreOffice 7.4 draws pens with
  // custom dash entries solid). Off: one pen with the dash entries (PS_USERSTYLE).
  bool dashesAsPieces = true;
  // Turned pictures resampled here into an upright bitmap clipped to the turned rectangle
  // (LibreOffice 7.4 drops the turn of a world transform for bitmaps). Off: the world
  // transform turns them.
  bool turnImagesHere = true;
};

class EmfGraphics final : public render::Graphics {
 public:
  static constexpr int kSubdivision = 16;
  static constexpr float kDefaultDpi = 600;

  // A page of widthDots × heightDots at `dpi` dots per inch.
  EmfGraphics(int widthDots, int heightDots, float dpi = kDefaultDpi, EmfOptions options = {});

  void DrawPolyline(std::span<const render::PointF> points, const render::Pen& pen) override;
  void FillPolygon(std::span<const render::PointF> points, render::Argb color) override;
  void FillPath(const render::Path& path, render::Argb color) override;
  void FillEllipse(render::PointF center, float width, float height, render::Argb color) override;
  void DrawImage(const render::ImageData& image, render::RectF source, render::RectF destination,
                 const render::Affine& transform) override;
  void SetClip(render::RectF rect) override;
  void ResetClip() override;
  float DpiX() const override { return dpi_; }
  float DpiY() const override { return dpi_; }

  // The complete metafile as drawn so far: header, records, end of file. Drawing may go on
  // afterwards.
  std::vector<uint8_t> Bytes() const;
  // Writes Bytes() to `path`; an existing file is replaced only by a complete one.
  bool WriteFile(const std::filesystem::path& path, std::string* error = nullptr) const;

 private:
  // A pen or brush as the metafile creates it; equal keys share one object.
  struct ObjectKey {
    bool pen = false;
    uint32_t color = 0;   // COLORREF
    uint32_t style = 0;   // pen style bits
    uint32_t width = 0;   // logical units
    std::vector<uint32_t> entries;
    bool operator==(const ObjectKey&) const = default;
  };
  struct LiveObject {
    uint32_t handle = 0;
    ObjectKey key;
    uint64_t lastUse = 0;
  };
  // What a saved device context brings back.
  struct DcState {
    uint32_t pen = BLACK_PEN;
    uint32_t brush = WHITE_BRUSH;
    uint32_t fillMode = ALTERNATE;
  };

  // The pen for `pen`; with `solidFlat` a solid pen with flat ends (for dash pieces).
  void SelectPen(const render::Pen& pen, bool solidFlat = false);
  // False when the line is better left to a dashed pen (too many pieces).
  bool DrawDashPieces(std::span<const render::PointF> points, const render::Pen& pen);
  void DrawTurnedImage(const render::ImageData& image, int x0, int y0, int cw, int ch, render::RectF destination,
                       const render::Affine& transform);
  // A STRETCHDIBITS of `rows` (bottom-up 24-bit rows of `rowBytes`) into the logical rectangle.
  void StretchBitmap(std::span<const render::PointF> bounds, int32_t x, int32_t y, int32_t cx, int32_t cy, int width,
                     int height, uint32_t rowBytes, const std::vector<uint8_t>& rows);
  void SelectBrush(render::Argb color);
  void SelectNullPen();
  void SelectKey(ObjectKey key);
  void Select(uint32_t handle, bool pen);
  void SetFillMode(uint32_t mode);
  void SaveDc();
  void RestoreDc();
  bool Referenced(uint32_t handle) const;

  // Points in logical units, written with 16-bit coordinates when they all fit.
  void WritePoints(uint32_t type16, uint32_t type32, std::span<const render::PointF> points);
  static bool Fits16(std::span<const render::PointF> points);
  void PutPoints(std::span<const render::PointF> points, bool fits16);
  void Record(uint32_t type, std::initializer_list<uint32_t> words);
  void BeginRecord(uint32_t type);
  void Put32(uint32_t v);
  void PutI32(int32_t v) { Put32(static_cast<uint32_t>(v)); }
  void PutFloat(float v);
  void PutBounds(std::span<const render::PointF> points);
  void EndRecord();

  int widthDots_, heightDots_;
  float dpi_;
  EmfOptions options_;
  std::vector<uint8_t> body_;
  size_t recordStart_ = 0;
  uint32_t recordCount_ = 0;
  uint32_t handleCount_ = 1;  // index 0 is reserved
  std::vector<uint32_t> freeHandles_;
  std::vector<LiveObject> objects_;
  uint64_t useClock_ = 0;
  DcState dc_;
  std::vector<DcState> savedDcs_;
  bool clipped_ = false;
};

}  // namespace planovix::platform::emf
