#pragma once
// The view as the editing commands see it: the document and its entity index, shapes drawn
// over the cached frame, the paste preview, the edit-aid bar's values, switching commands,
// the text input box and the wait cursor. The window implements it; tests may too.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/edit_operations.h"
#include "app/mouse_listener.h"

namespace planovix::edit {
class EntityIndex;
struct EntityListChange;
}  // namespace planovix::edit

namespace planovix::app {

class CPLANOVIXDoc;

// A shape drawn over the cached frame, in drawing coordinates, until the next set replaces it.
struct ViewMark {
  enum class Kind { Circle, Rectangle, DottedRectangle };
  Kind kind = Kind::Circle;
  edit::ModelPoint a, b;          // a circle's centre; a rectangle's corners
  int diameterPixels = 7;   // circles only
  uint32_t rgb = 0xFF0000;  // 0xRRGGBB
};

class EditView : public CommandView {
 public:
  virtual CPLANOVIXDoc& Document() = 0;
  // The index of the drawing as it is now: made again after every update of the views.
  virtual const edit::EntityIndex& Index() = 0;
  // The entity list changed only as `change` says since the index was last brought up to date
  // (marks or contents): the view keeps its index and brings it up to date instead of making it
  // again. By default nothing: the next update of the views starts over, as after any change.
  virtual void EntitiesChanged(const edit::EntityListChange&) {}
  virtual void ShowMarks(std::vector<ViewMark> marks) = 0;
  // The copy buffer drawn as a placement at `at` would put it, or none.
  virtual void ShowPastePreview(std::optional<edit::ModelPoint> at) = 0;
  virtual PasteSettings EditAid() const = 0;
  // Makes `command` current in `state`.
  virtual void MakeCurrent(MouseListener& command, int state) = 0;
  virtual MouseListener& AreaSelection() = 0;
  // The command the view starts with, which Esc returns to.
  virtual MouseListener& DefaultCommand() = 0;
  // The input box with `label` holding `text` (UTF-8); the edited text, or none on Cancel.
  virtual std::optional<std::string> AskText(const std::string& label, const std::string& text) = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // The printed area's width and height in drawing units, when print settings give one.
  virtual std::optional<std::pair<double, double>> PrintAreaSize() const = 0;
};

}  // namespace planovix::app
