#pragma once
// Bringing entities of another drawing into this one: a figure file at the edit base point.
// Block numbers of what comes in are raised past the drawing's own, so both sets of
// definitions keep their meaning. Everything is prepared beside the drawing and taken in only
// once it is complete: a merge that fails leaves the drawing exactly as it was.
#include <cstdint>
#include <filesystem>
#include <string>

#include "model/entity_list.h"

namespace planovix::model {

class CJwwDoc;
class CJwsDoc;

// Why `entities` and `definitions` cannot be merged with their block numbers raised by
// `offset`: a definition that inserts itself (directly or through others), or numbers that
// would run past 32 bits. Empty when they can. An insertion whose number no definition has
// merges as a drawing that is read keeps it: it draws nothing.
std::string MergeRefusal(const EntityList& entities, const BlockList& definitions, uint64_t offset);

// What the block numbers of incoming entities and definitions are raised by: one past the
// highest number the drawing uses, in a definition or an insertion (0 when it uses none).
// Numbers need not run 1..n, and figures often start at 0 and leave gaps, so anything less
// could give an incoming definition the number of one of the drawing's: the insertions of
// that number would then draw both.
uint64_t MergeOffset(const CJwwDoc& doc);

// Where incoming entities go: scaled by (sx, sy) about the origin, turned by `angle` (radians),
// moved by (x, y), and marked with `selected`.
struct Placement {
  double x = 0, y = 0, sx = 1, sy = 1, angle = 0;
  int selected = 0;
};

// Appends the placed copies of `entities` (block numbers raised by `offset`) to `doc` and, when
// `appendDefinitions`, copies of `definitions` with their numbers raised; all or nothing.
// False, with `error` set, when refused. The insertions must refer to `definitions` either way.
bool AppendPlaced(CJwwDoc& doc, const EntityList& entities, const BlockList& definitions, uint64_t offset,
                  bool appendDefinitions, const Placement& at, std::string* error);

// Reads the figure file at `path` and merges it at (x, y). False, with `error` set (empty when
// the reader told the user already), when the file cannot be read or merged.
bool ReadAndMergeFigure(CJwwDoc& doc, const std::filesystem::path& path, double x, double y, std::string* error);
// The same for a figure already read.
bool MergeFigure(CJwwDoc& doc, const CJwsDoc& figure, double x, double y, std::string* error);

}  // namespace planovix::model
