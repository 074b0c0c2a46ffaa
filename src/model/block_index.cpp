/*
 * Keeps pairs of block number and list position sorted by number, so that a lookup is a binary
 * search. The positions go stale if the definition list changes afterwards.
 */
#include "model/block_index.h"

#include <algorithm>

#include "model/data_list.h"

namespace planovix::model {
namespace {

bool ByNumber(const BlockIndex::Entry& a, const BlockIndex::Entry& b) { return a.number < b.number; }

}  // namespace

BlockIndex::BlockIndex(const BlockList& definitions) {
  entries_.reserve(definitions.size());
  for (size_t k = 0; k < definitions.size(); ++k) entries_.push_back({definitions[k]->blockNumber, k});
  // Stable: definitions of one number keep their list order.
  std::stable_sort(entries_.begin(), entries_.end(), ByNumber);
}

std::span<const BlockIndex::Entry> BlockIndex::WithNumber(uint32_t number) const {
  // The probe's index of 0 plays no part, since ByNumber compares numbers only.
  const auto range = std::equal_range(entries_.begin(), entries_.end(), Entry{number, 0}, ByNumber);
  return {range.first, range.second};
}

// For definitions numbered 5, 3, 5 the entries are (3, 1), (5, 0), (5, 2), so number 5 gives index
// 2.
std::optional<size_t> BlockIndex::LastWithNumber(uint32_t number) const {
  const std::span<const Entry> matches = WithNumber(number);
  if (matches.empty()) return std::nullopt;
  return matches.back().index;
}

}  // namespace planovix::model
