#include "album/album_templates.h"

#include <algorithm>

#include "album/album_data.h"
#include "album/album_pages.h"
#include "album/placeholders.h"
#include "model/entities.h"
#include "model/image_reference.h"
#include "model/text_string.h"
#include "util/sjis.h"

namespace planovix::album {
namespace {

using model::CDataMoji;
using model::CDataSen;
using model::EntityList;

constexpr uint32_t kA4PaperCode = 4;
// A4 as drawings hold it, 297 × 210 landscape, less 10 mm margins, centred on the origin.
constexpr double kLeft = -138.5, kRight = 138.5, kTop = 95, kBottom = -95;
// The header strip lies between this and kTop, 12 mm high; the slots share the 178 mm below.
constexpr double kHeaderLine = 83;
constexpr double kMargin = 4;
constexpr double kPhotoAspect = 0.75;  // 4:3, the shape of most cameras' pictures
constexpr double kLabelWidth = 22;
constexpr double kTextSize = 3;
// Beside each picture its texts stand in two columns of labels and values: the file name and
// the first five texts, then the other five.
constexpr int kTextColumns = 2;
// Two columns of six rows hold the eleven texts, columns 1 to 11; the last row at the right stays
// free.
constexpr int kRowsPerTextColumn = 6;
constexpr double kMaxRowPitch = 8;
constexpr uint16_t kFramePen = 1, kBoxPen = 8, kTextPen = 2;

void Line(EntityList& list, double x1, double y1, double x2, double y2, uint16_t pen = kFramePen) {
  auto line = std::make_unique<CDataSen>();
  line->penColor = pen;
  line->startX = x1;
  line->startY = y1;
  line->endX = x2;
  line->endY = y2;
  list.push_back(std::move(line));
}

void Box(EntityList& list, double left, double bottom, double right, double top, uint16_t pen) {
  Line(list, left, bottom, right, bottom, pen);
  Line(list, right, bottom, right, top, pen);
  Line(list, right, top, left, top, pen);
  Line(list, left, top, left, bottom, pen);
}

// `text` is UTF-8 for the labels, or an image reference.
void Text(EntityList& list, double x, double y, std::string_view text, double size) {
  auto entity = std::make_unique<CDataMoji>();
  entity->penColor = kTextPen;
  entity->startX = x;
  entity->startY = y;
  entity->charWidth = entity->charHeight = size;
  entity->text = util::Utf8ToSjis(text);
  entity->UpdateFromText();
  list.push_back(std::move(entity));
}

std::unique_ptr<model::CJwwDoc> NewPage(std::string_view memo) {
  auto doc = std::make_unique<model::CJwwDoc>();
  doc->drawingSettings.paperSize = kA4PaperCode;
  doc->drawingSettings.memo = util::Utf8ToSjis(memo);
  Box(doc->entities, kLeft, kBottom, kRight, kTop, kFramePen);
  return doc;
}

// The width of a text of `size` (UTF-8).
double TextWidth(std::string_view text, double size) {
  // Measured in Shift-JIS, the form in which Text stores it.
  return model::MeasureTextSjis(util::Utf8ToSjis(text), size, size, 0, 0);
}

std::unique_ptr<model::CJwwDoc> MakeCover() {
  auto doc = NewPage("アルバム 表紙");
  EntityList& e = doc->entities;
  const char* const title = "工 事 写 真 帳";
  constexpr double kTitleSize = 14;
  // A text starts at its left end, so half its width to the left centres it on x = 0.
  Text(e, -TextWidth(title, kTitleSize) / 2, 45, title, kTitleSize);
  Line(e, -70, 37, 70, 37);
  const char* const labels[] = {"工 事 名", "工事箇所", "工　　期", "発 注 者", "施 工 者"};
  double y = -10;
  // The labels stand at y = -10, -26, -42, -58 and -74; the last rule, at -76, still clears the
  // bottom frame at -95.
  for (const char* label : labels) {
    Text(e, -70, y, label, 5);
    Line(e, -35, y - 2, 75, y - 2, kBoxPen);
    y -= 16;
  }
  return doc;
}

// One photograph with its data: the picture box at the left, labels and values beside it, each
// value with the room of a placeholder (kPlaceholderHalfWidths half-width characters).
void Slot(EntityList& e, int slot, double top, double height) {
  // A half-width character is half the text size wide, 1.5 mm here.
  const double valueRoom = kPlaceholderHalfWidths * kTextSize / 2;
  // The narrower of two limits: what the slot's height allows at 4:3, and what two text columns
  // leave of the width. The three margins lie left of the picture, between picture and texts, and
  // at the right. With three photographs a slot is 59.3 mm high, so the first limit is about 68.4
  // mm.
  const double pictureWidth = std::min((height - 2 * kMargin) / kPhotoAspect,
                                       kRight - kLeft - 3 * kMargin - kTextColumns * (kLabelWidth + valueRoom));
  const double pictureHeight = pictureWidth * kPhotoAspect;
  const double left = kLeft + kMargin, bottom = top - kMargin - pictureHeight;
  Box(e, left, bottom, left + pictureWidth, bottom + pictureHeight, kBoxPen);
  // The picture key is an image reference with the size of the box, placed at its lower left
  // corner.
  Text(e, left, bottom,
       model::WriteImageReferenceShort("??" + std::to_string(slot), pictureWidth, pictureHeight),
       kTextSize);
  const double textLeft = left + pictureWidth + kMargin;
  const double columnWidth = (kRight - kMargin - textLeft) / kTextColumns;
  // Six rows at this pitch are never taller than the picture, so the texts do not run below it.
  const double pitch = std::min(kMaxRowPitch, pictureHeight / kRowsPerTextColumn);
  // Full size from a pitch of 5 mm upwards; tighter rows shrink the text with them.
  const double size = std::min(kTextSize, pitch * 0.6);
  for (int column = kFileNameColumn; column <= kLastColumn; ++column) {
    const int index = column - kFileNameColumn;
    // Integer division picks the text column and the remainder the row: table column 8 has index
    // 7, so it stands in the right column, second row. Half the spare height lifts each text to
    // the middle of its row.
    const double labelX = textLeft + (index / kRowsPerTextColumn) * columnWidth;
    const double y = top - kMargin - pitch * (index % kRowsPerTextColumn + 1) + (pitch - size) / 2;
    // Column 1 is labelled as a number because its value begins with the row number; the file name
    // is only an option.
    Text(e, labelX, y, column == kFileNameColumn ? "番号" : kAlbumColumns[column], size * 0.8);
    Text(e, labelX + kLabelWidth, y, "??" + std::to_string(slot) + '-' + std::to_string(column), size);
  }
  // Divides this slot from the next; for the last one it falls on the bottom frame line.
  Line(e, kLeft, top - height, kRight, top - height);
}

std::unique_ptr<model::CJwwDoc> MakePages(int photos) {
  auto doc = NewPage("アルバム 写真" + std::to_string(photos) + "枚");
  EntityList& e = doc->entities;
  Text(e, kLeft + kMargin, kHeaderLine + 3.5, "工事写真", 5);
  Line(e, kLeft, kHeaderLine, kRight, kHeaderLine);
  // Two photographs get 178 / 2 = 89 mm each. `photos` must not be 0, which MakeShippedTemplate
  // sends to the cover instead.
  const double height = (kHeaderLine - kBottom) / photos;
  // Numbered from 1, since SlotsOf drops slot numbers that are not positive.
  for (int slot = 1; slot <= photos; ++slot) Slot(e, slot, kHeaderLine - (slot - 1) * height, height);
  return doc;
}

}  // namespace

// The count selects the layout: 0 draws the cover, another number that many slots.
const std::vector<ShippedTemplate> kShippedTemplates = {
    {kCoverTemplateFolder, "cover.jww", 0},
    {kPageTemplateFolder, "album2p.jww", 2},
    {kPageTemplateFolder, "album3p.jww", 3},
};

std::unique_ptr<model::CJwwDoc> MakeShippedTemplate(const ShippedTemplate& which) {
  return which.photosPerPage == 0 ? MakeCover() : MakePages(which.photosPerPage);
}

std::string ShippedCategoryFile() {
  // The kinds of construction photographs a site keeps.
  const char* const categories[] = {
      "着手前及び完成写真", "施工状況写真", "安全管理写真", "使用材料写真", "品質管理写真",
      "出来形管理写真", "災害写真", "事故写真", "その他（公害、環境、補償等）"};
  std::string file;
  for (const char* c : categories) file += util::Utf8ToSjis(c) + "\r\n";
  return file;
}

}  // namespace planovix::album
