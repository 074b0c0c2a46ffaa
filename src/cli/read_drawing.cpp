#include "cli/read_drawing.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/parse_number.h"
#include "dxf/dxf_path.h"
#include "model/jww_doc.h"
#if PLANOVIX_CLI_DXF
#include "dxf/dxf_import.h"
#include "model/palette_file.h"
#endif

namespace planovix::cli {

bool ReadDrawing(model::CJwwDoc& doc, std::string_view path, bool& incomplete,
                 const DxfPlacementChoice& choice) {
  std::string error;
  const std::filesystem::path file{std::string(path)};
#if PLANOVIX_CLI_DXF
  if (dxf::IsDxfPath(file)) {
    dxf::DxfImportOptions options;
    // Pens by the colours printing gives them: the palette file of the data folder.
    model::LoadPalette(options.palette, model::PaletteFilePath());
    options.scale = choice.scale;
    options.paper = choice.paper;
    std::vector<dxf::LeftOut> leftOut;
    if (!dxf::ImportDxf(file, options, doc, &error, &leftOut)) {
      std::cerr << "planovix-cli: cannot read " << path << ": " << error << '\n';
      return false;
    }
    for (const std::string& what : dxf::EnglishNames(leftOut))
      std::cerr << "planovix-cli: left out " << what << '\n';
    incomplete = incomplete || !leftOut.empty();
    return true;
  }
#else
  (void)choice;
  (void)incomplete;
  if (dxf::IsDxfPath(file)) {
    std::cerr << "planovix-cli: cannot read " << path << ": built without DXF reading (dxflib)\n";
    return false;
  }
#endif
  if (!doc.ReadFile(file, &error)) {
    std::cerr << "planovix-cli: cannot read " << path << ": " << error << '\n';
    return false;
  }
  return true;
}

std::optional<double> ParseScale(std::string_view text) {
  if (text.starts_with("1/")) text.remove_prefix(2);
  double n = 0;
  if (!ParseNumber(text, n) || n <= 0 || n > 1e9) return std::nullopt;
  return n;
}

}  // namespace planovix::cli
