// Writes the sample drawing shipped with PLANOVIX: a small floor plan on A3 with lines,
// arcs, points, Japanese texts, a solid, a dimension and a block inserted twice.
#include <iostream>
#include <numbers>
#include <string>

#include "model/entities.h"
#include "model/jww_doc.h"
#include "util/sjis.h"

using namespace planovix::model;
using planovix::util::Utf8ToSjis;

namespace {

// The list owns the entity through a pointer, so the returned reference stays valid when the list
// grows, and callers fill in the fields after the entity is already in it.
template <typename T>
T& Add(EntityList& list, uint16_t penColor = 1, uint8_t penStyle = 1) {
  auto entity = std::make_unique<T>();
  entity->penColor = penColor;
  entity->penStyle = penStyle;
  T& ref = *entity;
  list.push_back(std::move(entity));
  return ref;
}

void Line(EntityList& list, double x1, double y1, double x2, double y2, uint16_t color = 1,
          uint8_t style = 1) {
  auto& line = Add<CDataSen>(list, color, style);
  line.startX = x1;
  line.startY = y1;
  line.endX = x2;
  line.endY = y2;
}

CDataMoji& Text(EntityList& list, double x, double y, const char* utf8, double size,
                double angle = 0) {
  auto& text = Add<CDataMoji>(list, 2);
  text.startX = x;
  text.startY = y;
  text.charWidth = text.charHeight = size;
  text.textAngle = angle;
  text.text = Utf8ToSjis(utf8);
  // Comes after the text is set; the dimension's text, which is not made through this helper,
  // needs the same call further down.
  text.UpdateFromText();
  return text;
}

}  // namespace

// Returns 2 for wrong arguments and 1 when the file cannot be written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_sample OUT.jww\n";
    return 2;
  }
  CJwwDoc doc;
  DrawingSettings& s = doc.drawingSettings;
  s.paperSize = 3;
  s.memo = Utf8ToSjis("PLANOVIX サンプル図面");
  // Coordinates below are millimetres on paper; at 1/100 a length of 200 stands for 20,000 in the
  // building.
  s.groupScale[0] = 100;
  s.groupName[0] = Utf8ToSjis("平面図");
  s.layerName[0][0] = Utf8ToSjis("壁");
  s.layerName[0][1] = Utf8ToSjis("文字");
  EntityList& e = doc.entities;

  // Paper frame and title block.
  Line(e, -200, -138, 200, -138, 1);
  Line(e, 200, -138, 200, 138, 1);
  Line(e, 200, 138, -200, 138, 1);
  Line(e, -200, 138, -200, -138, 1);
  Line(e, 90, -138, 90, -108, 1);
  Line(e, 90, -108, 200, -108, 1);
  Text(e, 95, -120, "PLANOVIX サンプル図面", 4);
  Text(e, 95, -132, "縮尺 1/100　平面図", 3);

  // Walls of a room with a door swing.
  Line(e, -150, -80, 50, -80, 2);
  Line(e, 50, -80, 50, 90, 2);
  Line(e, 50, 90, -150, 90, 2);
  Line(e, -150, 90, -150, -80, 2);
  Line(e, -50, -80, -50, 90, 3, 2);  // a dashed partition
  // A quarter circle of radius 25 about (-20, -80), starting at (5, -80) on the bottom wall.
  auto& swing = Add<CDataEnko>(e, 4);
  swing.centerX = -20;
  swing.centerY = -80;
  swing.radius = 25;
  swing.startAngle = 0;
  swing.sweepAngle = std::numbers::pi / 2;
  auto& column = Add<CDataEnko>(e, 5);
  column.centerX = -100;
  column.centerY = 20;
  column.radius = 8;
  column.sweepAngle = 2 * std::numbers::pi;
  column.fullCircle = 1;
  // An ellipse: flatness 0.5 makes the half axes 20 and 10, turned by 30 degrees.
  auto& table = Add<CDataEnko>(e, 6);
  table.centerX = 0;
  table.centerY = 30;
  table.radius = 20;
  table.flatness = 0.5;
  table.tiltAngle = std::numbers::pi / 6;
  table.sweepAngle = 2 * std::numbers::pi;
  table.fullCircle = 1;
  // Marks the room's corners: i % 2 picks x as -150 or 50 and the whole-number i / 2 picks y as
  // -80 or 90, so i = 2 gives (-150, 90).
  for (int i = 0; i < 4; ++i) {
    auto& point = Add<CDataTen>(e, 1);
    point.x = -150 + 200.0 * (i % 2);
    point.y = -80 + 170.0 * (i / 2);
  }
  auto& floor = Add<CDataSolid>(e, CDataSolid::kOwnColorPen);
  // Four corners as x, y pairs, going round the rectangle in order.
  floor.values = {-45, -75, 45, -75, 45, -20, -45, -20};
  // A COLORREF has red in its lowest byte, so this is red F0, green E0, blue C0.
  floor.solidColor = 0x00C0E0F0;
  Text(e, -140, 60, "居間", 5);
  Text(e, -40, 60, "食堂", 5);
  Text(e, 60, 0, "北側通路 ^u2", 3, 90);

  // The line runs 10 above the top wall over its full width. Its text is typed in, not measured:
  // 50 - (-150) = 200, times 100 is 20,000, so moving the walls means changing it by hand.
  auto& dim = Add<CDataSunpou>(e, 1);
  dim.dimLine.startX = -150;
  dim.dimLine.startY = 100;
  dim.dimLine.endX = 50;
  dim.dimLine.endY = 100;
  dim.dimText.startX = -60;
  dim.dimText.startY = 102;
  dim.dimText.text = Utf8ToSjis("20,000");
  dim.dimText.UpdateFromText();

  // A window block inserted twice.
  auto window = std::make_unique<CDataList>();
  window->blockNumber = 1;
  window->blockName = Utf8ToSjis("窓");
  Line(window->entities, -10, -2, 10, -2, 7);
  Line(window->entities, -10, 2, 10, 2, 7);
  Line(window->entities, -10, 0, 10, 0, 7);
  doc.blockDefinitions.push_back(std::move(window));
  for (double x : {-110.0, 10.0}) {
    auto& insert = Add<CDataBlock>(e, 1);
    insert.insertX = x;
    insert.insertY = 90;
    // Must equal the definition's blockNumber, which is what ties the insert to the window.
    insert.blockNumber = 1;
  }

  std::string error;
  if (!doc.WriteFile(argv[1], &error)) {
    std::cerr << "make_sample: " << error << '\n';
    return 1;
  }
  return 0;
}
