#pragma once
// What our own DXF files carry beyond DXF's entities, as extended data of the application
// "PLANOVIX", so that reading such a file restores the groups, layers, scales and pens the
// drawing had. Other programs keep or drop it; they draw the file without it.
//
// Every record starts with a string naming its kind:
// - on layer "0": "drawing", the paper code (1070) and whether lengths are real size (1070:
//   1 real size, 0 paper millimetres);
// - on every other layer: "layer", the group and layer numbers (1070, 1070), the group's scale
//   (1040), the group and layer names (1000, 1000) and their states (1070, 1070);
// - on an entity whose colour does not give its pen back: "pen", the pen colour number and
//   the pen width number (1070, 1070);
// - on a TEXT whose spacing or kind DXF has no place for: "text", the character spacing
//   (1040, at the size the file's coordinates have) and the text kind (1071);
// - on the HATCH of a filled arc shape: "shape", the shape kind (1070) and its eight values
//   (1040 each), lengths at the size the file's coordinates have.

namespace planovix::dxf::xdata {

inline constexpr const char* kAppId = "PLANOVIX";
inline constexpr const char* kDrawing = "drawing";
inline constexpr const char* kLayer = "layer";
inline constexpr const char* kPen = "pen";
inline constexpr const char* kShape = "shape";
inline constexpr const char* kText = "text";

inline constexpr int kString = 1000;
inline constexpr int kApp = 1001;
inline constexpr int kReal = 1040;
inline constexpr int kInteger = 1070;
inline constexpr int kLong = 1071;

}  // namespace planovix::dxf::xdata
