#include "cli/read_drawing.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/parse_number.h"
#include "dxf/dxf_path.h"
#include "model/jww_doc.h"
#include "util/messages.h"
#if PLANOVIX_CLI_DXF
#include "dxf/dxf_import.h"
#include "model/palette_file.h"
#endif

namespace planovix::cli {
namespace {

// Reads `file` by its kind: false with `error` set when it cannot be read.
bool ReadByKind(model::CJwwDoc& doc, const std::filesystem::path& file, const DxfPlacementChoice& choice,
                std::string& error, std::vector<std::string>& leftOut) {
  if (!dxf::IsDxfPath(file)) return doc.ReadFile(file, &error);
#if PLANOVIX_CLI_DXF
  dxf::DxfImportOptions options;
  // Pens by the colours printing gives them: the palette file of the data folder.
  model::LoadPalette(options.palette, model::PaletteFilePath());
  options.scale = choice.scale;
  options.paper = choice.paper;
  std::vector<dxf::LeftOut> omitted;
  if (!dxf::ImportDxf(file, options, doc, &error, &omitted)) return false;
  leftOut = dxf::EnglishNames(omitted);
  return true;
#else
  (void)choice;
  (void)leftOut;
  error = "built without DXF reading (dxflib)";
  return false;
#endif
}

}  // namespace

bool ReadDrawing(model::CJwwDoc& doc, std::string_view path, bool& incomplete,
                 const DxfPlacementChoice& choice) {
  const std::filesystem::path file{std::string(path)};
  std::vector<std::string> boxes, leftOut;
  std::string error;
  bool read = false;
  {
    const auto keep = [&boxes](std::string_view text) { boxes.emplace_back(text); };
    util::ScopedMessageSinks held({.status = {}, .message = keep, .error = keep});
    read = ReadByKind(doc, file, choice, error, leftOut);
  }
  if (!read) {
    if (error.empty() && !boxes.empty()) error = boxes.back();
    std::cerr << "planovix-cli: cannot read " << path << ": " << error << '\n';
    return false;
  }
  // What the reader tells about a drawing it did read still reaches the user.
  for (const std::string& text : boxes) std::cerr << text << '\n';
  for (const std::string& what : leftOut) std::cerr << "planovix-cli: left out " << what << '\n';
  incomplete = incomplete || !leftOut.empty();
  return true;
}

std::optional<double> ParseScale(std::string_view text) {
  if (text.starts_with("1/")) text.remove_prefix(2);
  double n = 0;
  if (!ParseNumber(text, n) || n <= 0 || n > 1e9) return std::nullopt;
  return n;
}

}  // namespace planovix::cli
