// planovix-cli render: a drawing on its own paper as an image, PDF, SVG or enhanced metafile,
// through the same canvas and entity drawing as the window and the printer.
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "model/jww_doc.h"
#include "model/palette_file.h"
#include "platform/emf/emf_graphics.h"
#include "platform/qt/font_mapping.h"
#include "platform/qt/qt_font_source.h"
#include "platform/qt/qt_image_source.h"
#include "platform/qt/qt_surfaces.h"
#include "render/canvas.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"

namespace planovix::cli {
namespace {

constexpr int kJpegQuality = 80;

struct RenderOptions {
  std::string in, out;
  double dpi = 150;
  double scale = 1;
  double originX = 0, originY = 0;
  bool mono = false;
  bool markers = false;
};

bool ParseNumber(std::string_view text, double& value) {
  std::string s(text);
  char* end = nullptr;
  value = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && !s.empty() && std::isfinite(value);
}

bool ParseOptions(Arguments args, RenderOptions& o) {
  std::vector<std::string_view> files;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    auto next = [&](std::string_view& v) {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string_view v;
    if (a == "--dpi") {
      if (!next(v) || !ParseNumber(v, o.dpi) || o.dpi < 1 || o.dpi > 2400) return false;
    } else if (a == "--scale") {
      if (!next(v) || !ParseNumber(v, o.scale) || !(o.scale > 0)) return false;
    } else if (a == "--origin") {
      if (!next(v)) return false;
      size_t comma = v.find(',');
      if (comma == std::string_view::npos || !ParseNumber(v.substr(0, comma), o.originX) ||
          !ParseNumber(v.substr(comma + 1), o.originY)) {
        return false;
      }
    } else if (a == "--mono") {
      o.mono = true;
    } else if (a == "--markers") {
      o.markers = true;
    } else if (a.starts_with("--")) {
      return false;
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) return false;
  o.in = files[0];
  o.out = files[1];
  return true;
}

std::string Extension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

void Draw(model::CJwwDoc& doc, render::TDPrnCanvas2d& canvas, const RenderOptions& o) {
  std::filesystem::path folder = std::filesystem::absolute(o.in).parent_path();
  if (o.markers) render::DrawBlockMarkers(doc, canvas, folder);
  render::DrawEntities(doc, canvas, folder);
}

}  // namespace

int RunRender(Arguments args) {
  RenderOptions o;
  if (!ParseOptions(args, o)) {
    std::cerr << "usage: planovix-cli render IN OUT [--dpi N] [--scale S] [--origin X,Y] "
                 "[--mono] [--markers]\n";
    return kExitUsage;
  }
  const std::string ext = Extension(o.out);
  const bool image = ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
  if (!image && ext != ".pdf" && ext != ".svg" && ext != ".emf") {
    std::cerr << "planovix-cli: cannot tell the output kind of " << o.out
              << " (use .png, .jpg, .bmp, .pdf, .svg or .emf)\n";
    return kExitUsage;
  }

  model::CJwwDoc doc;
  std::string error;
  if (!doc.ReadFile(o.in, &error)) {
    std::cerr << "planovix-cli: cannot read " << o.in << ": " << error << '\n';
    return kExitFailed;
  }

  // Fonts and images come from Qt; no window is ever shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "planovix-cli";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  platform::InstallJapaneseFontMapping();
  platform::QtFontSource fonts;
  platform::QtImageSource images;

  // The palette a canvas uses, read without writing a missing palette file.
  model::TDPalette palette;
  model::LoadPalette(palette, model::PaletteFilePath());
  render::TDPrnCanvas2d canvas(std::move(palette));
  canvas.SetFontSource(&fonts);
  canvas.SetImageSource(&images);

  auto drawOn = [&](render::Graphics& graphics) {
    canvas.SetGraphics(&graphics);
    Draw(doc, canvas, o);
    canvas.SetGraphics(nullptr);
  };
  const model::PaperSize paper = model::GetPaperSize(doc.drawingSettings.paperSize);
  const render::PrintPlacement placement{o.scale, o.originX, o.originY, !o.mono};
  bool written = false;
  if (image) {
    render::ConfigureJpeg(canvas, paper.width, paper.height, o.dpi, o.dpi, placement);
    const double dotsPerMm = o.dpi / 25.4;
    platform::ImageSurface surface(static_cast<int>(std::ceil(canvas.deviceWidth() * dotsPerMm)),
                                   static_cast<int>(std::ceil(canvas.deviceHeight() * dotsPerMm)),
                                   static_cast<float>(o.dpi));
    drawOn(surface.graphics());
    written = platform::SaveImageFile(surface.Finish(), o.out,
                                      ext == ".bmp" || ext == ".png" ? -1 : kJpegQuality, &error);
  } else if (ext == ".emf") {
    render::ConfigureMetafile(canvas, paper.width, paper.height, o.dpi, o.dpi, placement);
    const double dotsPerMm = o.dpi / 25.4;
    platform::emf::EmfGraphics surface(static_cast<int>(std::ceil(canvas.deviceWidth() * dotsPerMm)),
                                  static_cast<int>(std::ceil(canvas.deviceHeight() * dotsPerMm)),
                                  static_cast<float>(o.dpi));
    drawOn(surface);
    written = surface.WriteFile(o.out, &error);
  } else {
    render::ConfigureVectorPrint(canvas, paper.width, paper.height, o.dpi, placement);
    if (ext == ".pdf") {
      platform::PdfSurface surface(o.out, paper.width, paper.height, static_cast<int>(o.dpi));
      drawOn(surface.graphics());
      written = surface.ok() && surface.Finish(&error);
    } else {
      platform::SvgSurface surface(o.out, paper.width, paper.height, static_cast<int>(o.dpi));
      drawOn(surface.graphics());
      written = surface.Finish(&error);
    }
  }
  if (!written) {
    std::cerr << "planovix-cli: cannot write " << o.out << (error.empty() ? "" : ": ") << error
              << '\n';
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace planovix::cli
