#pragma once
// A large drawing made by repeating the entities of the real drawings beside the project
// (lines, arcs, points, texts, block insertions with their definitions) plus solids, for the
// benchmarks. Without the real drawings it repeats a small drawing of its own. The copies are
// laid out on a grid.
#include <cstddef>
#include <memory>

#include "model/jww_doc.h"

namespace planovix::bench {

std::unique_ptr<model::CJwwDoc> MakeSyntheticDrawing(size_t entityCount);

}  // namespace planovix::bench
