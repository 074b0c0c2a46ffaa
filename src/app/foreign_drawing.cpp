#include "app/foreign_drawing.h"

#include <algorithm>
#include <cctype>

#if PLANOVIX_APP_DXF
#include "dxf/dxf_import.h"
#include "model/palette_file.h"
#endif

namespace planovix::app {

bool IsForeignDrawing(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".dxf";
}

bool ReadForeignDrawing(const std::filesystem::path& path, model::CJwwDoc& doc,
                        std::string* failure, std::vector<std::string>* leftOut) {
#if PLANOVIX_APP_DXF
  dxf::DxfImportOptions options;
  model::BuildPalette(options.palette);
  return dxf::ImportDxf(path, options, doc, failure, leftOut);
#else
  (void)path;
  (void)doc;
  (void)leftOut;
  if (failure) *failure = "built without DXF reading (dxflib)";
  return false;
#endif
}

}  // namespace planovix::app
