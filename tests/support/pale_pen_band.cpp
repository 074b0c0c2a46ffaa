/*
 * Builds in memory a document of evenly spaced horizontal lines in one pen colour, for tests that
 * tell palettes apart by the picture.
 */
#include "support/pale_pen_band.h"

#include <memory>

#include "model/data_sen.h"

namespace planovix::test {

model::CJwwDoc PalePenBand() {
  model::CJwwDoc doc;
  for (int i = 0; i < 40; ++i) {
    auto line = std::make_unique<model::CDataSen>();
    line->startX = -100;
    line->endX = 100;
    line->startY = line->endY = i;
    line->penColor = 2;
    doc.entities.push_back(std::move(line));
  }
  return doc;
}

}  // namespace planovix::test
