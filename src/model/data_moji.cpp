#include "model/data_moji.h"

#include <cmath>
#include <numbers>

#include "model/ellipse_transform.h"
#include "model/record_io.h"
#include "model/text_string.h"

namespace planovix::model {
namespace {

// "ＭＳ ゴシック" in Shift-JIS.
constexpr char kDefaultFont[] = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

template <typename Io, typename Text>
void TransferText(Io io, Text& text) {
  // The record's pen width slot holds the text's own pen width; in memory the base pen width
  // of a text is 1.
  TransferBaseRecord(io, text, text.penStyle, text.textPenWidth);
  if constexpr (Io::kReading) text.penWidth = 1;
  io.Double(text.startX);
  io.Double(text.startY);
  io.Double(text.endX);
  io.Double(text.endY);
  io.Dword(text.textKind);
  io.Double(text.charWidth);
  io.Double(text.charHeight);
  io.Double(text.charSpacing);
  io.Double(text.textAngle);
  io.String(text.fontName);
  io.String(text.text);
}

}  // namespace

CDataMoji::CDataMoji() : fontName(kDefaultFont) {}

void CDataMoji::Serialize(ArchiveReader& ar) {
  TransferText(RecordReader{ar}, *this);
  UpdateFromText();
}

void CDataMoji::Serialize(ArchiveWriter& ar) const { TransferText(RecordWriter{ar}, *this); }

std::unique_ptr<CData> CDataMoji::Clone() const {
  return std::unique_ptr<CData>(new CDataMoji(*this));
}

void CDataMoji::UpdateFromText() {
  isImage = ParseImageReference(text, *this) ? 1 : 0;
  if (!isImage) static_cast<ImageReferenceFields&>(*this) = ImageReferenceFields{};
  if (isImage) textAngle = imageAngle;
  ComputeTextBox();
  if (!isImage) {
    endX = textBox[3].x;
    endY = textBox[3].y;
  }
}

void CDataMoji::ComputeTextBox() {
  // Plain texts are measured along the baseline; image references measure their string with
  // the angle they carry.
  ComputeTextBox(
      MeasureTextSjis(text, charWidth, charHeight, charSpacing, isImage ? imageAngle : 0));
}

void CDataMoji::ComputeTextBox(double w) {
  double h = charHeight;
  double theta = textAngle * std::numbers::pi / 180.0;
  double c = std::cos(theta), s = std::sin(theta);
  textBox[0] = {startX, startY};
  textBox[1] = {startX - h * s, startY + h * c};
  textBox[2] = {startX + w * c - h * s, startY + w * s + h * c};
  textBox[3] = {startX + w * c, startY + w * s};
}

void CDataMoji::Transform(double cx, double cy, double dx, double dy, double sx, double sy,
                          double angle, const BlockList&) {
  PointTransform t(cx, cy, dx, dy, sx, sy, angle);
  t.Apply(startX, startY);
  t.Apply(endX, endY);
  // Glyphs keep their size and shape; only the baseline follows the transform, and its
  // direction is the new angle.
  textAngle = Direction(startX, startY, endX, endY) * 180.0 / std::numbers::pi;
  if (isImage) {
    imageWidth *= sx;
    imageHeight *= sy;
    imageAngle = textAngle;
    imageExtra = {};  // the full form has no room for them
    text = WriteImageReferenceFull(imagePath, imageWidth, imageHeight, cropX, cropY, cropScale,
                                   imageAngle);
  }
  ComputeTextBox(std::hypot(endX - startX, endY - startY));
}

void CDataMoji::ComputeBounds(const BlockList&) {
  ComputeTextBox();
  endX = textBox[3].x;
  endY = textBox[3].y;
  bounds = BoxOf({{startX, startY}, {endX, endY}});
}

}  // namespace planovix::model
