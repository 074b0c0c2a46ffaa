#pragma once
#include <array>
#include <string>

#include "model/entity.h"
#include "model/image_reference.h"

namespace planovix::model {

// A text, or an image reference when its string begins "^@BM". The start point is the
// reference point; the end point follows the measured text rectangle.
class CDataMoji : public CData, public ImageReferenceFields {
 public:
  CDataMoji();
  EntityClass GetRuntimeClass() const override { return EntityClass::Moji; }
  void Serialize(ArchiveReader& ar) override;
  void Serialize(ArchiveWriter& ar) const override;
  std::unique_ptr<CData> Clone() const override;
  void Transform(double cx, double cy, double dx, double dy, double sx, double sy, double angle,
                 const BlockList& definitions) override;
  void ComputeBounds(const BlockList& definitions) override;

  // Re-derives `isImage` and the image-reference fields from `text` (an image reference also
  // sets `textAngle` to its angle), then the text rectangle and, for a plain text, the end point.
  void UpdateFromText();
  // Recomputes `textBox` from the measured text width, height `charHeight` and `textAngle`.
  void ComputeTextBox();
  // The same with a given width.
  void ComputeTextBox(double width);

  double startX = 0, startY = 0, endX = 0, endY = 0;
  uint32_t textKind = 0;
  double charWidth = 3.0, charHeight = 3.0, charSpacing = 0, textAngle = 0;  // angle in degrees
  std::string fontName;  // Shift-JIS
  std::string text;      // Shift-JIS

  // In memory only.
  uint16_t textPenWidth = 1;  // the value the file keeps in the base pen width slot
  int isImage = 0;
  // Start point, the corner above it, the opposite corner, the end of the baseline.
  std::array<Point2, 4> textBox{};

 protected:
  CDataMoji(const CDataMoji&) = default;
  friend class CDataSunpou;
};

}  // namespace planovix::model
