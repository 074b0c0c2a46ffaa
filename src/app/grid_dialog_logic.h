#pragma once
// What the grid settings dialog shows and what its OK does, without the dialog.
#include <string>
#include <string_view>

#include "edit/view_canvas.h"

namespace planovix::app {

// "%g, %g" of a pair.
std::string FormatPair(double x, double y);
// Reads "x, y" (each part a typed number); false when there is no comma.
bool ParsePair(std::string_view textUtf8, double& x, double& y);

// OK of the dialog: both pairs read, five subdivisions, visibility from the check box. False,
// changing nothing, when a pair is malformed.
bool ApplyGridSettings(edit::ViewCanvas& canvas, std::string_view originText, std::string_view spacingText, bool visible);

}  // namespace planovix::app
