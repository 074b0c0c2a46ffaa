/*
 * Builds single model entities from plain numbers and returns each as an owning pointer, leaving
 * the fields a maker does not set at the model's defaults. Definition takes such pointers over, so
 * a block can be written as one nested expression, and Insertion refers to it by the same number.
 */
#pragma once
// Small entities built in a line, for the editing tests.
#include <memory>
#include <string>

#include "model/entities.h"

namespace planovix::test {

inline std::unique_ptr<model::CDataSen> Line(double x1, double y1, double x2, double y2) {
  auto line = std::make_unique<model::CDataSen>();
  line->startX = x1, line->startY = y1, line->endX = x2, line->endY = y2;
  return line;
}

inline std::unique_ptr<model::CDataTen> Point(double x, double y) {
  auto point = std::make_unique<model::CDataTen>();
  point->x = x, point->y = y;
  return point;
}

// With the defaults this is a full circle: a sweep of 2π radians and flatness 1.
inline std::unique_ptr<model::CDataEnko> Arc(double cx, double cy, double r, double start = 0,
                                             double sweep = 6.283185307179586, double flatness = 1) {
  auto arc = std::make_unique<model::CDataEnko>();
  arc->centerX = cx, arc->centerY = cy, arc->radius = r;
  arc->startAngle = start, arc->sweepAngle = sweep, arc->flatness = flatness;
  return arc;
}

// A text from (x1, y1) to (x2, y2) with characters `height` high.
inline std::unique_ptr<model::CDataMoji> Text(double x1, double y1, double x2, double y2, double height = 3) {
  // The end point is stored as given and not worked out from the string, so it need not match the
  // width of the two letters.
  auto text = std::make_unique<model::CDataMoji>();
  text->startX = x1, text->startY = y1, text->endX = x2, text->endY = y2;
  text->charHeight = height;
  text->text = "AB";
  return text;
}

inline std::unique_ptr<model::CDataBlock> Insertion(uint32_t number, double x, double y, double scale = 1,
                                                    double angle = 0) {
  auto block = std::make_unique<model::CDataBlock>();
  block->blockNumber = number;
  block->insertX = x, block->insertY = y, block->scaleX = block->scaleY = scale, block->blockAngle = angle;
  return block;
}

// A definition numbered `number` holding `members`.
template <typename... Members>
std::unique_ptr<model::CDataList> Definition(uint32_t number, Members... members) {
  // The pointers arrive by value and are moved in argument order: Definition(7, Line(...),
  // Point(...)) holds the line first and is named B7.
  auto definition = std::make_unique<model::CDataList>();
  definition->blockNumber = number;
  definition->blockName = "B" + std::to_string(number);
  (definition->entities.push_back(std::move(members)), ...);
  return definition;
}

}  // namespace planovix::test
