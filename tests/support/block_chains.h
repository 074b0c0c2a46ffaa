#pragma once
// Drawings whose block definitions insert one another far beyond what real drawings do: the
// shapes that once exhausted the stack or took exponential time, built in memory.
#include <cstddef>

#include "model/jww_doc.h"

namespace planovix::test {

// `length` definitions numbered 1, 2, ...: each holds a line from (0, 0) to (1, 1) and inserts
// the next one at (1, 1); the drawing inserts the first at the origin. The lines climb from
// (0, 0) to (length, length).
void MakeInsertionChain(model::CJwwDoc& doc, size_t length);

// `levels` + 1 definitions numbered 1, 2, ...: each but the last inserts the next one twice,
// at (0, 0) and at (1, 0); the last holds a line from (0, 0) to (1, 1); the drawing inserts the
// first at the origin. Drawn in full that is 2^levels lines, spanning (0, 0) to
// (levels + 1, 1).
void MakeDoublingChain(model::CJwwDoc& doc, size_t levels);

}  // namespace planovix::test
