#pragma once
// The memory tests replace the global operator new and delete with ones that count the bytes
// live and the most live at once, and that can refuse large requests the way a machine out of
// memory does.
#include <cstddef>

namespace planovix::test {

// The bytes allocated through operator new and not yet freed.
size_t LiveBytes();
// The most bytes live at once since the last ResetPeakBytes.
size_t PeakBytes();
void ResetPeakBytes();

// While alive, a request for more than `bytes` throws std::bad_alloc.
class AllocationLimit {
 public:
  explicit AllocationLimit(size_t bytes);
  ~AllocationLimit();
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace planovix::test
