#include "model/jw_file_kind.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <string>

namespace planovix::model {
namespace {

bool HasEnvironmentExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".jwf";
}

}  // namespace

JwFileKind DetectFileKind(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  char signature[8] = {};
  if (in.read(signature, sizeof signature)) {
    if (std::memcmp(signature, "JwwData.", 8) == 0) return JwFileKind::Drawing;
    if (std::memcmp(signature, "JwsData.", 8) == 0) return JwFileKind::Figure;
  }
  return HasEnvironmentExtension(path) ? JwFileKind::Environment : JwFileKind::Unknown;
}

}  // namespace planovix::model
