/*
 * Fills a document with arc solids whose flatness is extreme, to try code that must draw or
 * measure them. Both public builders go through one helper that fixes the radius and the angles,
 * so the solids differ only in centre, style, flatness, last value and colour.
 */
#include "support/hostile_solids.h"

#include <limits>
#include <numbers>

#include "model/data_solid.h"

namespace planovix::test {
namespace {

void AddSolid(model::CJwwDoc& doc, uint8_t style, double cx, double cy, double flatness, double last,
              uint32_t color) {
  auto solid = std::make_unique<model::CDataSolid>();
  solid->penStyle = style;
  solid->penColor = model::CDataSolid::kOwnColorPen;
  solid->solidColor = color;
  // The meaning of the last value depends on the style: for a sector 0, 5 and -1 select sector,
  // segment and corner, while rings and bands get a second radius.
  solid->values = {cx, cy, 20, flatness, 0, 0, std::numbers::pi / 2, last};
  doc.entities.push_back(std::move(solid));
}

}  // namespace

std::vector<double> HostileFlatnesses() {
  const double inf = std::numeric_limits<double>::infinity();
  return {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300, -1e300, 1e12, -1e12};
}

void AddHostileArcSolids(model::CJwwDoc& doc, double cx, double cy, uint32_t color) {
  using model::CDataSolid;
  // Seven flatnesses with six solids each add 42 entities, all on the same centre.
  for (double f : HostileFlatnesses()) {
    AddSolid(doc, CDataSolid::kSector, cx, cy, f, 0, color);    // sector
    AddSolid(doc, CDataSolid::kSector, cx, cy, f, 5, color);    // segment
    AddSolid(doc, CDataSolid::kSector, cx, cy, f, -1, color);   // corner
    AddSolid(doc, CDataSolid::kRing, cx, cy, f, 10, color);
    AddSolid(doc, CDataSolid::kBand, cx, cy, f, 10, color);
    AddSolid(doc, CDataSolid::kArcOutline, cx, cy, f, 0, color);
  }
}

void AddTallSector(model::CJwwDoc& doc, double cx, double cy, uint32_t color) {
  AddSolid(doc, model::CDataSolid::kSector, cx, cy, 1e12, 0, color);
}

}  // namespace planovix::test
