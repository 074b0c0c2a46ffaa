/*
 * Finds the pen for an RGB colour among palette entries 1 to 9, by least distance or by exact
 * match.
 */
#include "dxf/pen_colour.h"

#include <limits>

#include "model/data_solid.h"

namespace planovix::dxf {
namespace {

constexpr int kFirstPen = 1;
constexpr int kLastPen = 9;

// Squared distance over the three bytes, at most 3 * 255 * 255 = 195075, which an int holds.
int Distance(uint32_t a, uint32_t b) {
  int sum = 0;
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
    sum += d * d;
  }
  return sum;
}

}  // namespace

int NearestPen(const model::TDPalette& palette, uint32_t rgb) {
  int best = kFirstPen;
  int bestDistance = std::numeric_limits<int>::max();
  for (int pen = kFirstPen; pen <= kLastPen; ++pen) {
    const int d = Distance(SwapRedBlue(palette.ColorAt(pen) & model::kColorRefMask), rgb);
    // Strictly less, so an equal later pen does not replace an earlier one.
    if (d < bestDistance) {
      best = pen;
      bestDistance = d;
    }
  }
  return best;
}

int FillPen(const model::TDPalette& palette, uint32_t rgb) {
  for (int pen = kFirstPen; pen <= kLastPen; ++pen)
    if (SwapRedBlue(palette.ColorAt(pen) & model::kColorRefMask) == rgb) return pen;
  return model::CDataSolid::kOwnColorPen;
}

}  // namespace planovix::dxf
