#pragma once
// Writes a drawing as a DXF file (AutoCAD 2000 text form) that other CAD programs open, in
// millimetres at real size (or on paper).
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dxf/left_out.h"
#include "model/palette.h"

namespace planovix::model {
class CJwwDoc;
}  // namespace planovix::model
namespace planovix::render {
class ImageSource;
}  // namespace planovix::render

namespace planovix::dxf {

// What the export takes from outside the drawing.
struct ExportSources {
  ExportSources(model::TDPalette palette, render::ImageSource* images = nullptr,
                std::filesystem::path drawingFolder = {})
      : palette(std::move(palette)), images(images), drawingFolder(std::move(drawingFolder)) {}

  // Pen colour numbers take their colours from here: the palette printing uses.
  model::TDPalette palette;
  // Finds and measures the pictures of image references, looked up as drawing does from the
  // drawing's folder. Without it, or for a picture it cannot read, the path is written as the
  // reference holds it and the picture counts one pixel per millimetre of its size.
  render::ImageSource* images;
  std::filesystem::path drawingFolder;
};

// The size the lengths of the file have.
enum class DxfSize {
  // What the drawing stands for: paper millimetres times the scale of each entity's group, so
  // that other programs measure true lengths. Blocks keep their paper size and are placed
  // with the scale of the insertion's group.
  Real,
  // Millimetres on the paper, as the drawing holds them.
  Paper,
};

// Writes `doc` to `path`, replacing the file only once the new one is complete. Colours are
// true colours with the nearest indexed colour beside them. False with `failure` set when
// nothing could be written. What DXF cannot carry is left out and named in `leftOut`, the rest
// is still written.
bool ExportDxf(const model::CJwwDoc& doc, const ExportSources& sources,
               const std::filesystem::path& path, std::string* failure,
               std::vector<LeftOut>* leftOut = nullptr, DxfSize size = DxfSize::Real);

}  // namespace planovix::dxf
