#include <cstdio>
#include <iostream>

#include "cli/commands.h"
#include "model/palette.h"
#include "model/palette_file.h"
#include "util/sjis.h"

namespace planovix::cli {

int RunPalette(Arguments args) {
  if (!args.empty()) {
    std::cerr << "usage: planovix-cli palette\n";
    return kExitUsage;
  }
  // The palette a canvas would build, without writing a missing palette file: listing it
  // should not change the data folder.
  model::TDPalette palette;
  model::LoadPalette(palette, model::PaletteFilePath());
  for (int i = 0; i < palette.Size(); ++i) {
    std::printf("%d\t%s\t%u\n", i, util::SjisToUtf8(palette.NameAt(i)).c_str(),
                static_cast<unsigned>(palette.ColorAt(i)));
  }
  return kExitOk;
}

}  // namespace planovix::cli
