#pragma once
// The folder of the small files the program keeps for itself (palette and pen list files,
// text lists, templates): `$PLANOVIX_HOME` when set, else ~/.config/planovix. On Windows these
// files sat beside the program file; an installed program cannot write there.
#include <filesystem>

namespace planovix::util {

// The data folder, or an empty path when it cannot be determined (neither PLANOVIX_HOME nor
// HOME is set). The folder may not exist yet.
std::filesystem::path DataFolder();

}  // namespace planovix::util
