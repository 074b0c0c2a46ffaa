#pragma once
// The entities a block insertion shows, each as a copy placed where the insertion puts it, for
// the tests that ask "is the mouse near what this insertion draws".
#include <functional>

#include "model/entity_list.h"

namespace planovix::model {
class CData;
class CDataBlock;
}  // namespace planovix::model

namespace planovix::edit {

// Insertions within insertions followed at most, and members visited per call: definitions
// that insert one another several times over multiply beyond any drawing's size.
inline constexpr int kMaxPlacementDepth = 64;
inline constexpr size_t kPlacementBudget = 200'000;

// Calls `visit` with a placed copy of every member of the last definition with the insertion's
// number, following insertions inside (but never back into a definition being visited) and
// opening nested member lists. `visit` returns true to stop; so does this then.
bool VisitPlaced(const model::CDataBlock& insertion, const model::BlockList& definitions,
                 const std::function<bool(const model::CData&)>& visit);

}  // namespace planovix::edit
