/*
 * Recognises DXF drawings by path and reads them through the dxf module, or reports failure when
 * built without it.
 */
#include "app/foreign_drawing.h"

#include "dxf/dxf_path.h"

#if PLANOVIX_APP_DXF
#include "dxf/dxf_import.h"
#include "model/palette_file.h"
#endif

namespace planovix::app {

bool IsForeignDrawing(const std::filesystem::path& path) { return dxf::IsDxfPath(path); }

bool ReadForeignDrawing(const std::filesystem::path& path, model::CJwwDoc& doc,
                        std::string* failure, std::vector<std::string>* leftOut) {
#if PLANOVIX_APP_DXF
  dxf::DxfImportOptions options;
  // The palette has to be filled before the import, which takes it through the options.
  model::BuildPalette(options.palette);
  std::vector<dxf::LeftOut> omitted;
  const bool read = dxf::ImportDxf(path, options, doc, failure, &omitted);
  // The list is handed over whether or not the read succeeded, and replaces what the caller's
  // vector held.
  if (leftOut) *leftOut = dxf::JapaneseNames(omitted);
  return read;
#else
  (void)path;
  (void)doc;
  (void)leftOut;
  if (failure) *failure = "built without DXF reading (dxflib)";
  return false;
#endif
}

}  // namespace planovix::app
