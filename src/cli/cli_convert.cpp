#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/write_drawing.h"
#include "model/jww_doc.h"
#if PLANOVIX_CLI_DXF
#include "dxf/dxf_export.h"
#include "model/palette_file.h"
#endif
#if PLANOVIX_CLI_DXF && PLANOVIX_CLI_RENDER
#include "platform/qt/qt_image_source.h"
#endif

namespace planovix::cli {
namespace {

bool WantsDxf(std::string_view path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".dxf";
}

// The DXF form: what it cannot carry is named, and makes the run count as failed.
int WriteDxf(const model::CJwwDoc& doc, std::string_view in, std::string_view out) {
#if PLANOVIX_CLI_DXF
  std::string error;
  std::vector<std::string> leftOut;
  // The colours printing uses: the palette file of the data folder, read without writing one.
  model::TDPalette palette;
  model::LoadPalette(palette, model::PaletteFilePath());
  // Pictures are measured where drawing finds them, when the image decoders are built in.
#if PLANOVIX_CLI_RENDER
  platform::QtImageSource images;
  const dxf::ExportSources sources(std::move(palette), &images,
                                   std::filesystem::path(in).parent_path());
#else
  (void)in;
  const dxf::ExportSources sources(std::move(palette));
#endif
  if (!dxf::ExportDxf(doc, sources, std::string(out), &error, &leftOut)) {
    std::cerr << "planovix-cli: cannot write " << out << ": " << error << '\n';
    return kExitFailed;
  }
  for (const std::string& what : leftOut) std::cerr << "planovix-cli: left out " << what << '\n';
  return leftOut.empty() ? kExitOk : kExitFailed;
#else
  (void)doc;
  (void)in;
  std::cerr << "planovix-cli: cannot write " << out << ": built without DXF export (dxflib)\n";
  return kExitFailed;
#endif
}

}  // namespace

int RunConvert(Arguments args) {
  if (args.size() != 2) {
    std::cerr << "usage: planovix-cli convert IN OUT.jww|OUT.dxf\n";
    return kExitUsage;
  }
  model::CJwwDoc doc;
  std::string error;
  if (!doc.ReadFile(std::string(args[0]), &error)) {
    std::cerr << "planovix-cli: cannot read " << args[0] << ": " << error << '\n';
    return kExitFailed;
  }
  if (WantsDxf(args[1])) return WriteDxf(doc, args[0], args[1]);
  return WriteDrawing(doc, args[1]);
}

}  // namespace planovix::cli
