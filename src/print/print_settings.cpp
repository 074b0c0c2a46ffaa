/*
 * Carries the print area dialog's choices into the view's settings and the drawing, and the saved
 * base point into drawings opened later. SetPrintArea divides by the print scale in force when it
 * is called, so the area has to be set again after ApplyPrintAreaChoice changes the scale.
 */
#include "print/print_settings.h"

#include <cmath>

#include "util/messages.h"

namespace planovix::print {

int PresetIndexForScale(double scale) {
  // Truncated, not rounded: 1.414 becomes 1.41 and finds preset 1, while 0.7071 becomes 0.70 and
  // counts as a free scale.
  const double hundredths = std::trunc(scale * 100) / 100;
  for (size_t i = 0; i < kScalePresets.size(); ++i) {
    if (kScalePresets[i] == hundredths) return static_cast<int>(i);
  }
  return kFreeScaleIndex;
}

void SetPrintArea(PrintSettings& settings, double widthMm, double heightMm) {
  // A scale of zero or less counts as 1, which keeps the divisions valid. At 0.5 a page 287 mm
  // wide covers 574 mm of the drawing.
  const double scale = settings.printScale > 0 ? settings.printScale : 1;
  settings.areaKnown = widthMm > 0 && heightMm > 0;
  settings.areaWidth = settings.areaKnown ? widthMm / scale : 0;
  settings.areaHeight = settings.areaKnown ? heightMm / scale : 0;
}

bool ApplyPrintAreaChoice(PrintSettings& settings, model::DrawingSettings& drawing,
                          const PrintAreaChoice& choice) {
  for (int i = 0; i < kSlotCount; ++i) settings.headerFooter[i].text = choice.texts[i];
  const double w = choice.scale;
  // Written as a negation so that a NaN scale is refused too.
  if (!(w >= kMinPrintScale && w <= kMaxPrintScale)) {
    util::ShowMessageF("%s", std::string(kScaleRangeMessage).c_str());
    settings.printScale = 1;
    return false;
  }
  settings.printScale = w;
  drawing.printScale = w;
  drawing.printOriginX = choice.originX;
  drawing.printOriginY = choice.originY;
  settings.savedOrigin = model::Point2{choice.originX, choice.originY};
  return true;
}

void RestoreSavedOrigin(const PrintSettings& settings, model::DrawingSettings& drawing) {
  if (!settings.savedOrigin) return;
  drawing.printOriginX = settings.savedOrigin->x;
  drawing.printOriginY = settings.savedOrigin->y;
}

}  // namespace planovix::print
