// planovix-cli render: a drawing on its own paper as an image, PDF, SVG or enhanced metafile,
// through the same canvas and entity drawing as the window and the printer.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/read_drawing.h"
#include "cli/parse_number.h"
#include "cli/headless_canvas.h"
#include "model/jww_doc.h"
#include "platform/emf/emf_graphics.h"
#include "platform/qt/qt_surfaces.h"
#include "render/canvas.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"

namespace planovix::cli {
namespace {

// Used for .jpg and .jpeg; the other image kinds pass -1 instead.
constexpr int kJpegQuality = 80;

// What the drawing looks like: printed (the print settings' default), printed in colour, or
// as the window shows it, for previews.
enum class Look { Monochrome, Colour, Screen };

// The defaults hold for whatever the command line leaves out. Scale and origin are taken from here
// and not from the print settings stored in the drawing.
struct RenderOptions {
  std::string in, out;
  double dpi = 150;
  double scale = 1;
  double originX = 0, originY = 0;
  Look look = Look::Monochrome;
  bool markers = false;
};

// False for an unknown option, a missing or unusable value, two different looks, or anything but
// exactly two file names. The options may then be half filled, so the caller must not go on with
// them.
bool ParseOptions(Arguments args, RenderOptions& o) {
  std::vector<std::string_view> files;
  bool lookGiven = false;
  // One look at most.
  auto setLook = [&](Look look) {
    // Repeating the same look is fine, but --mono --color is refused although monochrome is also
    // the default; lookGiven is what tells an asked look from the default one.
    if (lookGiven && o.look != look) return false;
    o.look = look;
    lookGiven = true;
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    auto next = [&](std::string_view& v) {
      if (i + 1 >= args.size()) return false;
      // Moves the index of the loop itself, so that the value is not looked at again as a file
      // name.
      v = args[++i];
      return true;
    };
    std::string_view v;
    if (a == "--dpi") {
      if (!next(v) || !ParseNumber(v, o.dpi) || o.dpi < 1 || o.dpi > 2400) return false;
    } else if (a == "--scale") {
      // The negated test refuses zero, negative scales and NaN alike.
      if (!next(v) || !ParseNumber(v, o.scale) || !(o.scale > 0)) return false;
    } else if (a == "--origin") {
      if (!next(v) || !ParsePoint(v, o.originX, o.originY)) return false;
    } else if (a == "--mono") {  // the default, still accepted from older scripts
      if (!setLook(Look::Monochrome)) return false;
    } else if (a == "--color") {
      if (!setLook(Look::Colour)) return false;
    } else if (a == "--screen") {
      if (!setLook(Look::Screen)) return false;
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

// The window's look: the paper takes the screen's background colour (palette entry 0), a
// drawing unit beyond each edge so that no sliver of the page is left out.
void FillBackground(render::TDPrnCanvas2d& canvas) {
  // Takes two opposite corners through the canvas mapping. The smaller and larger of each
  // coordinate are sorted out afterwards, so the result does not depend on which way the axes run
  // on the device.
  const render::WindowExtent w = canvas.GetWindow();
  const render::PointF a = canvas.Map(w.xMin, w.yMax), b = canvas.Map(w.xMax, w.yMin);
  const float left = std::min(a.x, b.x) - 1, right = std::max(a.x, b.x) + 1;
  const float top = std::min(a.y, b.y) - 1, bottom = std::max(a.y, b.y) + 1;
  const render::PointF page[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  canvas.graphics().FillPolygon(page, render::Argb::FromColorRef(canvas.palette().ColorAt(0)));
}

std::string Extension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // Lower case lets PLAN.PDF count as .pdf. The character goes in as unsigned because tolower is
  // undefined for negative values other than EOF.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

void Draw(model::CJwwDoc& doc, render::TDPrnCanvas2d& canvas, const RenderOptions& o) {
  // Absolute, since the parent of a bare file name would be an empty path.
  std::filesystem::path folder = std::filesystem::absolute(o.in).parent_path();
  // Before the entities, so that the entities are drawn over the markers.
  if (o.markers) render::DrawBlockMarkers(doc, canvas, folder);
  render::DrawEntities(doc, canvas, folder);
}

}  // namespace

int RunRender(Arguments args) {
  RenderOptions o;
  if (!ParseOptions(args, o)) {
    std::cerr << "usage: planovix-cli render IN OUT [--dpi N] [--scale S] [--origin X,Y] "
                 "[--color | --screen] [--markers]\n";
    return kExitUsage;
  }
  // The output kind is settled before the drawing is read, so a wrong extension is reported as a
  // usage error without any work done.
  const std::string ext = Extension(o.out);
  const bool image = ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
  if (!image && ext != ".pdf" && ext != ".svg" && ext != ".emf") {
    std::cerr << "planovix-cli: cannot tell the output kind of " << o.out
              << " (use .png, .jpg, .bmp, .pdf, .svg or .emf)\n";
    return kExitUsage;
  }

  model::CJwwDoc doc;
  bool incomplete = false;
  if (!ReadDrawing(doc, o.in, incomplete)) return kExitFailed;
  std::string error;

  HeadlessCanvas headless;
  render::TDPrnCanvas2d& canvas = headless.canvas();

  // Ties the canvas to a surface just for the drawing. The surfaces below are local to their
  // branches while the canvas lives on, so the pointer is cleared before the surface goes away.
  // The canvas must be configured before this is called, as the background and the entities use
  // its mapping.
  auto drawOn = [&](render::Graphics& graphics) {
    canvas.SetGraphics(&graphics);
    if (o.look == Look::Screen) FillBackground(canvas);
    Draw(doc, canvas, o);
    canvas.SetGraphics(nullptr);
  };
  const model::PaperSize paper = model::GetPaperSize(doc.drawingSettings.paperSize);
  // The last member asks for colour, and both the colour and the screen look set it.
  const render::PrintPlacement placement{o.scale, o.originX, o.originY, o.look != Look::Monochrome};
  bool written = false;
  if (image) {
    // Comes before the surface is made, because the pixel size is computed from the device size
    // this sets.
    render::ConfigureJpeg(canvas, paper.width, paper.height, o.dpi, o.dpi, placement);
    // An inch is 25.4 mm, so 150 dpi gives about 5.906 dots per mm, and a width of 297 mm comes to
    // 1753.9, rounded up to 1754 pixels. Rounding up keeps the last partial pixel on the image.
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
    // Written only after the drawing is complete, as the surface collects it first.
    written = surface.WriteFile(o.out, &error);
  } else {
    render::ConfigureVectorPrint(canvas, paper.width, paper.height, o.dpi, placement);
    if (ext == ".pdf") {
      platform::PdfSurface surface(o.out, paper.width, paper.height, static_cast<int>(o.dpi),
                                   platform::PaperUnit::Millimetre, &headless.fonts());
      drawOn(surface.graphics());
      // A surface that is not ok is not finished, and the error text then stays empty.
      written = surface.ok() && surface.Finish(&error);
    } else {
      platform::SvgSurface surface(o.out, paper.width, paper.height, static_cast<int>(o.dpi));
      drawOn(surface.graphics());
      written = surface.Finish(&error);
    }
  }
  if (!written) {
    // The colon is printed only when there is a reason to follow it.
    std::cerr << "planovix-cli: cannot write " << o.out << (error.empty() ? "" : ": ") << error
              << '\n';
    return kExitFailed;
  }
  // The output has been written even from an incomplete drawing; the exit code is what reports the
  // gap.
  return incomplete ? kExitFailed : kExitOk;
}

}  // namespace planovix::cli
