/*
 * Converts one drawing into another file, where the name of the output decides the format: a DXF
 * path goes to WriteDxf, anything else to WriteDrawing. The arguments are checked in full before
 * the input is opened, and the placement choice they make is handed to ReadDrawing. DXF export is
 * a build option, so WriteDxf has a second body that only reports its absence. An input read
 * incompletely is still written out, but the run then counts as failed.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/read_drawing.h"
#include "cli/write_drawing.h"
#include "dxf/dxf_path.h"
#include "model/jww_doc.h"
#if PLANOVIX_CLI_DXF
#include "dxf/drawing_scale.h"
#include "dxf/dxf_export.h"
#include "model/palette_file.h"
#endif
#if PLANOVIX_CLI_DXF && PLANOVIX_CLI_RENDER
#include "platform/qt/qt_image_source.h"
#endif

namespace planovix::cli {
namespace {

// The DXF form: what it cannot carry is named, and makes the run count as failed.
int WriteDxf(const model::CJwwDoc& doc, std::string_view in, std::string_view out,
             bool paperScale) {
#if PLANOVIX_CLI_DXF
  std::string error;
  std::vector<dxf::LeftOut> leftOut;
  // The colours printing uses: the palette file of the data folder, read without writing one.
  model::TDPalette palette;
  // The palette has to be loaded before it is moved into the export sources below; it is not used
  // after that.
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
  if (!dxf::ExportDxf(doc, sources, std::string(out), &error, &leftOut,
                      paperScale ? dxf::DxfSize::Paper : dxf::DxfSize::Real)) {
    std::cerr << "planovix-cli: cannot write " << out << ": " << error << '\n';
    return kExitFailed;
  }
  for (const std::string& what : dxf::EnglishNames(leftOut))
    std::cerr << "planovix-cli: left out " << what << '\n';
  // The file has been written at this point even when the code is a failure. A script that checks
  // only the code has to expect an output file beside it.
  return leftOut.empty() ? kExitOk : kExitFailed;
#else
  (void)doc;
  (void)in;
  (void)paperScale;
  std::cerr << "planovix-cli: cannot write " << out << ": built without DXF export (dxflib)\n";
  return kExitFailed;
#endif
}

}  // namespace

int RunConvert(Arguments args) {
  constexpr const char* kUsage =
      "usage: planovix-cli convert IN OUT.jww|OUT.dxf [--paper-scale] [--scale 1/N] [--paper NAME]\n";
  std::vector<std::string_view> files;
  bool paperScale = false;
  DxfPlacementChoice choice;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--paper-scale") {
      paperScale = true;
    } else if (a == "--scale" && i + 1 < args.size()) {
      choice.scale = ParseScale(args[++i]);
      // An empty result means the text was no scale, so the run ends here instead of reading the
      // drawing with a default the user did not ask for.
      if (!choice.scale) {
        std::cerr << "planovix-cli: --scale takes 1/N with N above 0\n";
        return kExitUsage;
      }
    } else if (a == "--paper" && i + 1 < args.size()) {
#if PLANOVIX_CLI_DXF
      choice.paper = dxf::PaperCodeOf(args[++i]);
#else
      ++i;
#endif
      if (!choice.paper) {
        std::cerr << "planovix-cli: --paper takes A0-A4, 2A-5A, 10m, 50m or 100m\n";
        return kExitUsage;
      }
    } else if (a.starts_with("--")) {
      // A --scale or --paper that stands last also ends here, because their branches above only
      // match when a value follows.
      std::cerr << kUsage;
      return kExitUsage;
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  model::CJwwDoc doc;
  bool incomplete = false;
  if (!ReadDrawing(doc, files[0], incomplete, choice)) return kExitFailed;
  const int written = dxf::IsDxfPath(std::string(files[1])) ? WriteDxf(doc, files[0], files[1], paperScale)
                                         : WriteDrawing(doc, files[1]);
  // An incomplete input turns only a success into a failure; a code that already reports a failed
  // write passes through as it is.
  return written == kExitOk && incomplete ? kExitFailed : written;
}

}  // namespace planovix::cli
