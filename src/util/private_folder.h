#pragma once
// A folder only this user can enter, for files that instances of the program exchange: the
// user's runtime folder ($XDG_RUNTIME_DIR), else a folder of ours made 0700 under the temp
// folder. A shared temp folder is open to every user: a file there could be planted or read.
#include <filesystem>

namespace planovix::util {

// The folder, made when needed; an empty path when none can be had safely (our folder under
// the temp folder exists but is a link, another user's, or open to others).
std::filesystem::path PrivateRuntimeFolder();

}  // namespace planovix::util
