/*
 * Picks a scale and a paper by trying candidates in order and taking the first that fits. The
 * scale is settled first, against the given paper or A3, because the search for a paper needs a
 * scale to shrink the drawing by.
 */
#include "dxf/drawing_scale.h"

#include <array>
#include <cctype>
#include <cmath>

#include "model/paper_size.h"

namespace planovix::dxf {
namespace {

// The papers from the smallest up.
constexpr std::array<uint32_t, 12> kPapers{4, 3, 2, 1, 0, 8, 9, 10, 11, 12, 13, 14};
constexpr uint32_t kA3 = 3;
// A drawing keeps this share of the paper's sides free around it.
constexpr double kUsableShare = 0.9;
// 1, 2, 5 in every decade up to here.
constexpr double kLargestDenominator = 1e9;

// Width is held against width and height against height; the sheet is not turned. A sheet 420 wide
// offers 378, so a drawing 10000 wide fails at 1/20 (500) and fits at 1/50 (200).
bool Fits(double width, double height, double scale, uint32_t paper) {
  const model::PaperSize size = model::GetPaperSize(paper);
  return width / scale <= size.width * kUsableShare && height / scale <= size.height * kUsableShare;
}

// The usual scales from 1/1 down, calling `f` until it says stop.
template <typename F>
std::optional<double> FirstScale(F f) {
  for (double decade = 1; decade <= kLargestDenominator; decade *= 10)
    for (double step : {1.0, 2.0, 5.0})
      if (f(decade * step)) return decade * step;
  return std::nullopt;
}

}  // namespace

Placement ChoosePlacement(double width, double height, std::optional<double> scale,
                          std::optional<uint32_t> paper) {
  // A size that is no number or negative counts as zero, which puts no limit on that side.
  if (!std::isfinite(width) || width < 0) width = 0;
  if (!std::isfinite(height) || height < 0) height = 0;
  const uint32_t fitting = paper.value_or(kA3);
  if (!scale) {
    scale = FirstScale([&](double s) { return Fits(width, height, s, fitting); });
    if (!scale) scale = kLargestDenominator * 5;
  }
  if (!paper) {
    // The largest paper stands when the drawing fits none.
    paper = kPapers.back();
    for (uint32_t code : kPapers) {
      if (Fits(width, height, *scale, code)) {
        paper = code;
        break;
      }
    }
  }
  return {*scale, *paper};
}

std::optional<uint32_t> PaperCodeOf(std::string_view name) {
  for (uint32_t code : kPapers) {
    const std::string_view known = model::GetPaperSize(code).name;
    if (known.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size(); ++i)
      same = same && std::tolower(static_cast<unsigned char>(known[i])) ==
                         std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return code;
  }
  return std::nullopt;
}

}  // namespace planovix::dxf
