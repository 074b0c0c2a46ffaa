#pragma once
// The print area dialog without its widgets: the scale combo's items, the free scale typed
// in percent, and the print base point typed as "x, y".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/geometry.h"

namespace planovix::print {

inline constexpr std::string_view kFreeScalePrompt = "任意倍率を入力してください(25%～200%)";
inline constexpr std::string_view kFreeScaleInitialText = "100";
// Base points this far from the paper's centre or farther are taken as the centre itself.
inline constexpr double kBasePointLimit = 10000;

// The eight scale items; the last shows `freeScale` in percent, or reads plain "任意倍率"
// when there is none (the dialog opened on a preset).
std::vector<std::string> ScaleComboItems(std::optional<double> freeScale);
std::string FreeScaleItem(std::optional<double> freeScale);
// The scale of a preset index (0-6); an index outside 0-7 counts as 100 %.
double PresetScale(int index);
// The free scale of the text typed in percent (a number or expression).
double FreeScaleFromText(std::string_view text);

// The scale at which the whole paper of `paperWidth` × `paperHeight` millimetres fits the
// printer's printable area, to a tenth of a percent below; none when the paper fits at 100 %
// already or would need less than the smallest print scale.
std::optional<double> FittingScale(double paperWidth, double paperHeight, double printableWidth,
                                   double printableHeight);

// "x, y" as the base point edit shows it.
std::string FormatBasePoint(model::Point2 p);
// The base point of the edit's text: two numbers or expressions separated by a comma; none
// when the text has no comma. A coordinate of kBasePointLimit or more in absolute value
// gives (0, 0).
std::optional<model::Point2> ParseBasePoint(std::string_view text);

}  // namespace planovix::print
