#pragma once
// "info" on an environment file: its records as JSON, so that scripts can read the settings
// it holds without knowing Shift-JIS.
#include <filesystem>
#include <string>

#include "model/jwf_file.h"

namespace planovix::cli {

// {"format":"jwf","records":[{"key":…,"value":…,"items":[…]},…]} in file order, UTF-8 (bytes
// that are no Shift-JIS character become U+FFFD).
std::string JwfJson(const model::CJwfText& text);

// Prints JwfJson of the file with a line end; returns the exit code.
int RunInfoJwf(const std::filesystem::path& path);

}  // namespace planovix::cli
