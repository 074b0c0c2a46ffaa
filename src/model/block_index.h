#pragma once
// Block definitions found by number. Insertions name their definition by number only, and a
// drawing may hold a hundred thousand insertions and as many definitions: every walk that
// resolves insertions (drawing, extents and boxes, block use) looks them up here instead of
// scanning the definition list once per insertion.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/entity_list.h"

namespace planovix::model {

class BlockIndex {
 public:
  struct Entry {
    uint32_t number;
    size_t index;  // in the definition list
  };

  explicit BlockIndex(const BlockList& definitions);

  // The definitions with `number`, in list order (several may share a number).
  std::span<const Entry> WithNumber(uint32_t number) const;
  // The last of them: the one an insertion takes its box from.
  std::optional<size_t> LastWithNumber(uint32_t number) const;

 private:
  std::vector<Entry> entries_;  // by number, then by list order
};

}  // namespace planovix::model
