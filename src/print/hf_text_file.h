#pragma once
// HFText.txt in the data folder: the header and footer slots between runs of the program.
// Eighteen Shift-JIS lines with CR LF ends: the six texts, the six font names, the six sizes
// in points written with "%f".
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "print/print_settings.h"

namespace planovix::print {

inline constexpr std::string_view kHfTextFileName = "HFText.txt";

// The file in the data folder; empty when there is no data folder.
std::filesystem::path HfTextFilePath();

// The file's bytes for `slots`.
std::string FormatHfText(const Slots& headerFooter);
// Slots from the file's bytes: every slot starts at its initial value and takes the lines
// there are, in order; a size line counts by its leading decimal number.
Slots ParseHfText(std::string_view bytes);

// A file that cannot be read gives the initial slots; one that cannot be written is left
// (false). Neither says anything: the slots are a convenience kept between runs.
Slots ReadHfTextFile(const std::filesystem::path& path);
bool WriteHfTextFile(const std::filesystem::path& path, const Slots& headerFooter);

}  // namespace planovix::print
