#include "model/jw_file_kind.h"

#include <cstring>
#include <fstream>

namespace planovix::model {

JwFileKind DetectFileKind(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  char signature[8] = {};
  if (!in.read(signature, sizeof signature)) return JwFileKind::Unknown;
  if (std::memcmp(signature, "JwwData.", 8) == 0) return JwFileKind::Drawing;
  if (std::memcmp(signature, "JwsData.", 8) == 0) return JwFileKind::Figure;
  return JwFileKind::Unknown;
}

}  // namespace planovix::model
