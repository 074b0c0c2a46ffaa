/*
 * Fills in the header and footer texts and works out where and how large each slot is drawn.
 * ExpandSlots sends each slot's text through the ExpandHeaderFooter that reads the clock, which
 * hands the local time on to the one that replaces the macros. The placement functions work on the
 * slot number or the size alone and share no state with the expansion.
 */
#include "print/header_footer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace planovix::print {
namespace {

// The search goes on behind the inserted value, so a value that contains its own macro is not
// expanded again and the loop ends.
void ReplaceAll(std::string& text, std::string_view macro, std::string_view value) {
  for (size_t at = text.find(macro); at != std::string::npos; at = text.find(macro, at + value.size())) {
    text.replace(at, macro.size(), value);
  }
}

std::string Format(const char* format, const std::tm& now) {
  char buffer[64];
  const size_t n = std::strftime(buffer, sizeof buffer, format, &now);
  return std::string(buffer, n);
}

}  // namespace

std::string ExpandHeaderFooter(std::string_view text, int page, int total,
                               const std::filesystem::path& file, const std::tm& now) {
  std::string out(text);
  // The order shows in the result: text put in by one step is searched by the later ones, so a
  // date macro inside a file name is expanded too.
  ReplaceAll(out, kPageMacro, std::to_string(page));
  ReplaceAll(out, kTotalMacro, std::to_string(total));
  ReplaceAll(out, kFileMacro, file.stem().string());
  ReplaceAll(out, kDateMacro, Format("%Y/%m/%d", now));
  ReplaceAll(out, kTimeMacro, Format("%H:%M", now));
  return out;
}

std::string ExpandHeaderFooter(std::string_view text, int page, int total,
                               const std::filesystem::path& file) {
  const std::time_t t = std::time(nullptr);
  std::tm now{};
  localtime_r(&t, &now);
  return ExpandHeaderFooter(text, page, total, file, now);
}

std::array<std::string, kSlotCount> ExpandSlots(const Slots& slots, int page, int total,
                                                const std::filesystem::path& file) {
  std::array<std::string, kSlotCount> texts;
  for (size_t k = 0; k < texts.size(); ++k) texts[k] = ExpandHeaderFooter(slots[k].text, page, total, file);
  return texts;
}

// Slot 4 gives 4 % 3 = 1, the centre, and as 4 is not below 3 SlotAtTop puts it in the footer.
SlotAlign SlotHorizontal(int slot) {
  switch (slot % 3) {
    case 0: return SlotAlign::Left;
    case 1: return SlotAlign::Centre;
    default: return SlotAlign::Right;
  }
}

bool SlotAtTop(int slot) { return slot < 3; }

int SlotFontPixels(double points, double dpiY) {
  // Whole points times the resolution over 72, rounded as an integer multiply-divide.
  const int64_t whole = static_cast<int64_t>(std::isnan(points) ? 0 : std::clamp(points, 0.0, kMaxSlotPoints));
  const int64_t dpi = static_cast<int64_t>(std::lround(dpiY));
  // Adding half the divisor rounds to the nearest dot: 11 points at 96 dpi give (2112 + 72) / 144
  // = 15, where the exact height is 14.67.
  return static_cast<int>((whole * dpi * 2 + 72) / (2 * 72));
}

}  // namespace planovix::print
