#pragma once
// Reading the drawing a command works on: a JWW drawing, or a DXF drawing by its extension. A
// drawing that cannot be read is told in one line naming the file; the message box the reader
// shows the window's user is not repeated on stderr beside it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace planovix::model {
class CJwwDoc;
}

namespace planovix::cli {

// Where a DXF drawing is placed; chosen by its size when not given.
struct DxfPlacementChoice {
  std::optional<double> scale;     // group scale denominator: 100 for 1/100
  std::optional<uint32_t> paper;   // paper code
};

// Reads `path` into `doc`; false, after the line on stderr, when it cannot be read as a
// drawing. What a DXF file held that the drawing cannot carry is named on stderr and sets
// `incomplete`.
bool ReadDrawing(model::CJwwDoc& doc, std::string_view path, bool& incomplete,
                 const DxfPlacementChoice& choice = {});

// "1/100" or "100" as a scale denominator; none for anything else.
std::optional<double> ParseScale(std::string_view text);

}  // namespace planovix::cli
