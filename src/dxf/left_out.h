#pragma once
// What a conversion between a drawing and a DXF file could not carry: each kind of thing once,
// with how often it happened, named in English for the command line and in Japanese for the
// window.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace planovix::dxf {

enum class Omission : uint8_t {
  // Writing a drawing as DXF.
  UnknownEntity,
  LineOffPlane,
  ArcWithoutSize,
  PointOffPlane,
  TextWithoutSize,
  SolidOffPlane,
  FilledArcShapeOffPlane,
  ImageWithoutSize,
  ImageCropping,
  InsertionOfMissingBlock,
  BlockInsertedIntoItself,
  InsertionOffPlane,
  // Reading a DXF file into a drawing.
  CoordinatesOffPlane,
  BlockDefinedTwice,
  BlocksBeyondBound,
  PaperSpace,
  InfiniteLine,       // detail: XLINE or RAY
  Face3d,
  TextAlongArc,
  Mesh3d,
  UnreadEntity,       // detail: the DXF kind
  CountBeyondBound,   // detail: the DXF kind whose vertex, point or knot count was refused
  PatternedHatch,
  HatchIsland,
  HatchBoundaryTooLong,
  InsertArrayTooLarge,
  DimensionWithoutBlock,
  ImageWithoutFile,
  InsertionOfUndefinedBlock,
  BlockInsideItself,
  BlocksTooDeep,
  CharacterWithoutShiftJis,
  LayersMerged,
  EntitiesBeyondBound,
};

struct LeftOut {
  Omission what;
  std::string detail;
  size_t count = 1;
  bool operator==(const LeftOut&) const = default;
};

// Adds one more of `what` to `list`: the entry of the same kind and detail counts up, or a new
// one is added at the end.
void CountLeftOut(std::vector<LeftOut>& list, Omission what, const std::string& detail = {});

// "an insertion of a missing block", "polylines of more than 1000000 vertices (2)".
std::string EnglishName(const LeftOut& item);
// The same in Japanese, UTF-8: "定義のないブロックの挿入", "… (2 個)".
std::string JapaneseName(const LeftOut& item);

std::vector<std::string> EnglishNames(const std::vector<LeftOut>& items);
std::vector<std::string> JapaneseNames(const std::vector<LeftOut>& items);

}  // namespace planovix::dxf
