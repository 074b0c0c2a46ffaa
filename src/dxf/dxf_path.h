#pragma once
// Whether a path names a DXF file, by its extension (any case). Header only: the programs ask
// it whether or not they were built with DXF reading and writing.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace planovix::dxf {

inline bool IsDxfPath(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".dxf";
}

}  // namespace planovix::dxf
