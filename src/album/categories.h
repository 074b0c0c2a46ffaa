#pragma once
// The categories offered in the album table's first text column: "Bunrui.txt" in the data
// folder, one category a line (Shift-JIS, CR LF), in file order, empty lines included.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/data_folder.h"

namespace planovix::album {

inline constexpr std::string_view kCategoryFileName = "Bunrui.txt";
// A list of categories is a few hundred lines; a larger file is no such list.
inline constexpr uintmax_t kMaxCategoryFileBytes = util::kMaxDataFileBytes;

// The categories of the file at `path`, or nullopt when it cannot be read.
std::optional<std::vector<std::string>> ReadCategoryFile(const std::filesystem::path& path);

}  // namespace planovix::album
