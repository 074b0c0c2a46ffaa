#pragma once
// The one place where the view's frame is drawn: the canvas set up for the screen, the
// background, the grid, the block marks and every entity, then the view's own markers and
// message line. Everything else in the window only copies the frame this makes.
#include <QColor>
#include <QImage>
#include <QString>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "edit/view_canvas.h"

namespace planovix::model {
class CJwwDoc;
}
namespace planovix::edit {
class EntityIndex;
}

namespace planovix::app::qt {

// The view's canvas: the screen canvas of the renderer behind the commands' interface.
class ScreenCanvas;
std::unique_ptr<ScreenCanvas> MakeScreenCanvas();
edit::ViewCanvas& AsViewCanvas(ScreenCanvas& canvas);

struct FrameOptions {
  std::filesystem::path drawingFolder;  // where image references without a folder are found
  bool blockPositions = false;  // the block position marks
  bool printAreaSet = false;    // the print area, when set, with its size in drawing units
  double printAreaWidth = 0, printAreaHeight = 0;
  QString messageLine;
  double dotsPerInch = 96;  // of the screen, in device pixels
  // Past this the entities not drawn yet are left out of the frame and the status line says
  // so: a drawing that would take minutes (damaged or built to) leaves the window usable.
  std::chrono::milliseconds drawingTime{std::chrono::seconds(5)};
  // Previews: a background of their own instead of the palette's, and no base-point markers.
  std::optional<QColor> background;
  bool baseMarkers = true;
  // The document's entity index, when it follows the drawing as it is now: a frame showing
  // part of a large drawing then draws only the entities the index finds there.
  const edit::EntityIndex* index = nullptr;
};

// The positions of the entities that may draw in a frame of `image`'s size on `screen`, when
// `index` (following `doc`) tells them and they are a small part of the drawing; none
// otherwise, and the frame walks the whole list.
std::optional<std::vector<uint32_t>> EntitiesShownInFrame(const model::CJwwDoc& doc, const ScreenCanvas& screen,
                                                          const QImage& image, const edit::EntityIndex* index);

// Renders the whole frame into `image`, which has the client area's size in device pixels.
// Drawing counts the block definitions' uses, so the document is not const.
void RenderDocumentToImage(model::CJwwDoc& doc, ScreenCanvas& canvas, QImage& image,
                           const FrameOptions& options);

}  // namespace planovix::app::qt
