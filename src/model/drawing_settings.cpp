/*
 * Fills the tables of a new drawing whose defaults depend on the index; the plain defaults sit at
 * the members. Table entries that no loop reaches keep the zero or empty value given there, such
 * as pens 10 to 99.
 */
#include "model/drawing_settings.h"

#include <cstdio>

namespace planovix::model {
namespace {

constexpr std::array<uint32_t, 10> kDefaultPenColors = {
    MakeColorRef(0, 0, 255),   MakeColorRef(0, 255, 255), MakeColorRef(255, 0, 255),
    MakeColorRef(255, 255, 0), MakeColorRef(0, 255, 0),   MakeColorRef(255, 255, 255),
    MakeColorRef(0, 128, 128), MakeColorRef(160, 0, 0),   MakeColorRef(128, 128, 128),
    MakeColorRef(255, 255, 255)};

std::string Numbered(const char* format, int n) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, n);
  return buffer;
}

}  // namespace

DrawingSettings::DrawingSettings() {
  for (int g = 0; g < kGroupCount; ++g) {
    groupState[g] = g == 0 ? kWriteTarget : kEditable;
    // Layers are numbered through all groups: group 2 starts at 32, and its layer 3 is named
    // "Layer35" below.
    groupWriteLayer[g] = static_cast<uint32_t>(g * 16);
    groupScale[g] = 1.0;
    groupName[g] = Numbered("Group%02d", g);
    for (int l = 0; l < kLayerCount; ++l) {
      layerState[g][l] = l == 0 ? kWriteTarget : kEditable;
      layerName[g][l] = Numbered("Layer%02d", g * 16 + l);
    }
  }
  for (int p = 0; p < 10; ++p) {
    screenPenColor[p] = printPenColor[p] = kDefaultPenColors[p];
    screenPenWidth[p] = printPenWidth[p] = 1;
    pointRadius[p] = 0.35;
  }
  for (int i = 0; i < kExtPenCount; ++i) {
    int p = kExtPenFirst + i;
    // Pens 100 to 108 repeat the standard colours 0 to 8; 109 to 356 are white.
    screenPenColor[p] = printPenColor[p] =
        i < 9 ? kDefaultPenColors[i] : MakeColorRef(255, 255, 255);
    screenPenWidth[p] = 1;
    printPenWidth[p] = 18;
    pointRadius[p] = 0.35;
  }
  static const char* const kExtLineNames[] = {"continuous", "dotted", "dashed spaced", "dashed",
                                              "dashed dotted", "chain", "dashed double-dotted",
                                              "chain double dash"};
  // Pairs with the names by index, so both lists need eight entries; the other 25 line types stay
  // unnamed with 0 segments.
  static const uint32_t kExtLineSegments[] = {1, 7, 3, 2, 10, 8, 12, 9};
  for (int i = 0; i < 8; ++i) {
    extLineTypeName[i] = kExtLineNames[i];
    extLineTypeSegments[i] = kExtLineSegments[i];
  }
  for (int i = 0; i < 10; ++i) parallelSpacings[i] = 10.0 * i;
  for (int k = 0; k < 10; ++k) {
    textKinds[k].width = textKinds[k].height = k + 1;
  }
}

}  // namespace planovix::model
