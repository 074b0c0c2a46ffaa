#pragma once
// The box each block definition covers, worked out once per walk and shared by every insertion
// of that walk. Definitions may insert one another in long chains, several times over and even
// in circles; the walk keeps its own stack, so neither the depth nor the number of insertions
// of a file can exhaust the call stack or the time.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/block_index.h"
#include "model/entity_list.h"
#include "model/geometry.h"

namespace planovix::model {

class CDataBlock;

class BlockBounds {
 public:
  explicit BlockBounds(const BlockList& definitions);

  // The box of definition `index` in its own coordinates: the union of its entities' bounds,
  // an insertion inside taking the box of its definition placed as it places it. An insertion
  // without a definition, or one that leads back to a definition it is part of, adds nothing;
  // a definition to which nothing adds has the box (0, 0, 0, 0).
  Bounds OfDefinition(size_t index);
  // The box the insertion covers with the last definition of its number; none without one.
  std::optional<Bounds> OfInsertion(const CDataBlock& insertion);
  // The definitions by number, for walks that resolve insertions alongside.
  const BlockIndex& index() const { return index_; }

  // `box` taken through the insertion's placement: the box of its four corners placed.
  static Bounds Placed(const Bounds& box, const CDataBlock& insertion);

 private:
  enum class State : uint8_t { Unknown, Working, Done };

  void Work(size_t index);

  const BlockList& definitions_;
  BlockIndex index_;
  std::vector<State> state_;
  std::vector<Bounds> box_;
};

}  // namespace planovix::model
