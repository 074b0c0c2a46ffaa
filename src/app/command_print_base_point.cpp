/*
 * Previews the print area around the mouse position and stores the point given to Store as the
 * print origin in the document's drawing settings.
 */
#include "app/command_print_base_point.h"

#include "app/planovix_doc.h"

namespace planovix::app {
namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr int kMouseCircleDiameter = 6;

}  // namespace

CommandPrintBasePoint::CommandPrintBasePoint(EditView& view)
    : CommandBasePointBase(view, "【印刷基準点】", {"印刷基準点を指定してください <L>任意点 <R>検索点"}) {}

void CommandPrintBasePoint::OnMouseMove(uint32_t flags, int x, int y) {
  CommandBasePointBase::OnMouseMove(flags, x, y);
  const edit::ModelPoint m = canvas_.DeviceToModel(x, y);
  std::vector<ViewMark> marks;
  // Without a print area size only the circle is shown. A 400 × 280 area with the mouse at (0, 0)
  // runs from (-200, 140) to (200, -140).
  if (std::optional<std::pair<double, double>> area = edit_.PrintAreaSize()) {
    const double hw = area->first / 2, hh = area->second / 2;
    marks.push_back({ViewMark::Kind::DottedRectangle, {m.x - hw, m.y + hh}, {m.x + hw, m.y - hh}, 0, kRed});
  }
  marks.push_back({ViewMark::Kind::Circle, m, m, kMouseCircleDiameter, kRed});
  edit_.ShowMarks(std::move(marks));
}

void CommandPrintBasePoint::Store(edit::ModelPoint p) {
  model::DrawingSettings& s = edit_.Document().drawingSettings;
  s.printOriginX = p.x;
  s.printOriginY = p.y;
}

}  // namespace planovix::app
