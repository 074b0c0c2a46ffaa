/*
 * Computes the indexed colours once into a table and looks them up both ways. `AciRgb` packs one
 * entry into 0xRRGGBB, while `NearestAci` scans the entries for the least squared distance in RGB.
 * Both go through `Table`, so an index chosen by one gives the very colour it was compared with in
 * the other.
 */
#include "dxf/aci_color.h"

#include <array>
#include <cstddef>
#include <limits>

namespace planovix::dxf {
namespace {

struct Rgb {
  int r, g, b;
};

constexpr int kFirstHueIndex = 10;
constexpr int kLastHueIndex = 249;
constexpr int kHueStepDegrees = 15;

// Indices 1 to 9: the named colours, 7 taken as black.
constexpr std::array<Rgb, 10> kNamed{{{0, 0, 0},
                                      {255, 0, 0},
                                      {255, 255, 0},
                                      {0, 255, 0},
                                      {0, 255, 255},
                                      {0, 0, 255},
                                      {255, 0, 255},
                                      {0, 0, 0},
                                      {128, 128, 128},
                                      {192, 192, 192}}};
// Indices 250 to 255: greys.
constexpr std::array<int, 6> kGreys{51, 80, 105, 130, 190, 255};
// Indices 10 to 249 run through the hues in steps of 15 degrees; within a hue, pairs of full
// and half-saturated colours at falling brightness, each channel cut down to a whole number.
constexpr std::array<int, 5> kBrightness{255, 165, 127, 76, 38};

// Index 43, for example, has hue 45 and step 3, hence value 165 and floor 0.5. Red is 165, green
// is 165 × 0.875 cut to 144, and blue rests on the floor at 82.
Rgb HueColor(int index) {
  const int hue = (index - kFirstHueIndex) / 10 * kHueStepDegrees;
  const int step = index % 10;
  const int value = kBrightness[static_cast<size_t>(step / 2)];
  const double floor = step % 2 == 1 ? 0.5 : 0.0;
  // The hue as a point on the colour wheel, each channel between 0 and 1.
  auto channel = [&](int offset) {
    const int h = (hue + offset) % 360;
    double c;
    if (h < 60 || h >= 300)
      c = 1;
    else if (h < 120)
      c = (120 - h) / 60.0;
    else if (h < 240)
      c = 0;
    else
      c = (h - 240) / 60.0;
    return static_cast<int>(value * (floor + (1 - floor) * c));
  };
  return {channel(0), channel(240), channel(120)};
}

Rgb AciColor(int index) {
  if (index < kFirstHueIndex) return kNamed[static_cast<size_t>(index)];
  if (index <= kLastHueIndex) return HueColor(index);
  const int grey = kGreys[static_cast<size_t>(index - kLastHueIndex - 1)];
  return {grey, grey, grey};
}

// Built on the first call and shared afterwards. Entry 0 stays black and is only there so that an
// index needs no offset.
const std::array<Rgb, 256>& Table() {
  static const std::array<Rgb, 256> kTable = [] {
    std::array<Rgb, 256> table{};
    for (int i = 1; i <= 255; ++i) table[static_cast<size_t>(i)] = AciColor(i);
    return table;
  }();
  return kTable;
}

}  // namespace

uint32_t AciRgb(int index) {
  if (index < 1 || index > 255) return 0;
  const Rgb& c = Table()[static_cast<size_t>(index)];
  return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b);
}

int NearestAci(uint32_t rgb) {
  const std::array<Rgb, 256>& kTable = Table();
  const Rgb want{static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                 static_cast<int>(rgb & 0xFF)};
  int best = 7;
  int bestDistance = std::numeric_limits<int>::max();
  // Starts at 1, so black finds index 7 and not the unused entry 0.
  for (int i = 1; i <= 255; ++i) {
    const Rgb& c = kTable[static_cast<size_t>(i)];
    const int d = (c.r - want.r) * (c.r - want.r) + (c.g - want.g) * (c.g - want.g) +
                  (c.b - want.b) * (c.b - want.b);
    // Strictly less, so among equally near colours the lowest index wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace planovix::dxf
