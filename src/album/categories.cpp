/*
 * Reads the category list in one go, within the size limit, and splits it into lines whose bytes
 * stay as they are in the file.
 */
#include "album/categories.h"

#include <system_error>

#include "util/file_bytes.h"
#include "util/text_lines.h"

namespace planovix::album {

std::optional<std::vector<std::string>> ReadCategoryFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  if (!util::ReadFileBytes(path, bytes, nullptr, kMaxCategoryFileBytes)) return std::nullopt;
  std::vector<std::string> categories;
  for (std::string_view line :
       util::SplitLines({reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
    // Copied because the view points into `bytes`, which ends with this function.
    categories.emplace_back(line);
  }
  return categories;
}

}  // namespace planovix::album
