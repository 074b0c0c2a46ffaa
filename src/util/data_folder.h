#pragma once
// The folder of the small files the program keeps for itself (palette and pen list files,
// text lists, templates): `$PLANOVIX_HOME` when set, else ~/.config/planovix. On Windows these
// files sat beside the program file; an installed program cannot write there.
#include <cstdint>
#include <filesystem>

namespace planovix::util {

// The files of the data folder (palette and pen list files, HFText.txt, ExText.txt,
// Bunrui.txt) are small text files read whole; a larger one is no such file and is left
// unread, as if it could not be opened.
inline constexpr uint64_t kMaxDataFileBytes = uint64_t{1} << 20;

// The data folder, or an empty path when it cannot be determined (neither PLANOVIX_HOME nor
// HOME is set). The folder may not exist yet.
std::filesystem::path DataFolder();

}  // namespace planovix::util
