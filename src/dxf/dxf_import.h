#pragma once
// Reads a DXF drawing (text DXF, through dxflib's reader) into a drawing: entities, blocks,
// layers as groups and layers, colours as pens, line types, placed at a group scale on a paper.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dxf/left_out.h"
#include "model/palette.h"

namespace planovix::model {
class CJwwDoc;
}  // namespace planovix::model

namespace planovix::dxf {

// Bounds on what a DXF file may ask for; beyond them a file is refused or the part left out.
inline constexpr uint64_t kMaxDxfFileBytes = 512ull << 20;
inline constexpr size_t kMaxDxfEntities = 20'000'000;  // and at most 100 000 + 4 per byte of the file
inline constexpr size_t kMaxDxfBlocks = 200'000;
inline constexpr int kMaxDxfVertices = 1'000'000;     // of one polyline, spline or leader
inline constexpr size_t kMaxDxfTextBytes = 64 * 1024;  // of one text
inline constexpr int kMaxDxfBlockDepth = 32;           // insertions inside insertions
inline constexpr int kMaxDxfArrayCopies = 10'000;      // of one insertion's rows and columns
inline constexpr size_t kMaxDxfHatchBoundaryPoints = 5'000;  // of one boundary cut into triangles
// Coordinates beyond this many millimetres from the origin are damage, not drawing.
inline constexpr double kMaxDxfCoordinate = 1e10;

struct DxfImportOptions {
  // Pens are chosen by the nearest colour of this palette (the one the DXF was written with).
  model::TDPalette palette;
  // A group scale denominator (100 for 1/100) and a paper code; chosen when not given.
  std::optional<double> scale;
  std::optional<uint32_t> paper;
};

// Reads `path` into `doc` (emptied first). False with `failure` set when the file cannot be
// read as a DXF drawing. What the drawing cannot carry is left out and named in `leftOut`;
// the rest is read.
bool ImportDxf(const std::filesystem::path& path, const DxfImportOptions& options,
               model::CJwwDoc& doc, std::string* failure,
               std::vector<LeftOut>* leftOut = nullptr);

// The same from an open stream of `size` bytes (what the counts in the file may ask for is
// bounded by it). A read error ends the read as a failure.
bool ImportDxf(std::FILE* file, uint64_t size, const DxfImportOptions& options,
               model::CJwwDoc& doc, std::string* failure,
               std::vector<LeftOut>* leftOut = nullptr);

}  // namespace planovix::dxf
