#pragma once
// The header and footer texts: their page counter and file macros, and where each slot sits
// on the page.
#include <array>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "print/print_settings.h"

namespace planovix::print {

inline constexpr std::string_view kPageMacro = "&[ページ番号]";
inline constexpr std::string_view kTotalMacro = "&[総ページ数]";
inline constexpr std::string_view kFileMacro = "&[ファイル名]";
inline constexpr std::string_view kDateMacro = "&[日付]";
inline constexpr std::string_view kTimeMacro = "&[時刻]";

// What the header and footer combos offer.
inline constexpr std::string_view kSlotChoices[] = {kDateMacro, kTimeMacro, kPageMacro,
                                                    "&[ページ番号]/&[総ページ数]", kFileMacro};

// `text` (UTF-8) with every macro replaced, in this order: page number, total, the file name
// without folder and extension, the date "%Y/%m/%d" and the time "%H:%M" of `now`.
std::string ExpandHeaderFooter(std::string_view text, int page, int total,
                               const std::filesystem::path& file, const std::tm& now);
// The same at the current local time.
std::string ExpandHeaderFooter(std::string_view text, int page, int total,
                               const std::filesystem::path& file);

// The six slots' texts expanded for page `page` of `total` of the drawing `file`.
std::array<std::string, kSlotCount> ExpandSlots(const Slots& slots, int page, int total,
                                                const std::filesystem::path& file);

// Where slot k (0-5) is drawn in the printable page.
enum class SlotAlign { Left, Centre, Right };
SlotAlign SlotHorizontal(int slot);
bool SlotAtTop(int slot);

// Slot sizes come from HFText.txt, which anyone may edit: one that is no number or below 0
// counts as 0, one above this as this (a header taller than any paper).
inline constexpr double kMaxSlotPoints = 1000;

// The font height in device dots of a slot of `points` (whole points) at `dpiY`.
int SlotFontPixels(double points, double dpiY);

}  // namespace planovix::print
