#include "util/slab_allocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace planovix::util {
namespace {

TEST(SlabAllocator, SlotsAreAlignedApartAndGoBackWithTheirBlocks) {
  SlabAllocator pool;
  struct Held {
    void* p;
    size_t size;
  };
  std::vector<Held> held;
  // Enough objects of three sizes to fill several blocks of each.
  const size_t sizes[] = {96, 400, 1176};
  for (int i = 0; i < 60000; ++i) {
    size_t size = sizes[i % 3];
    void* p = pool.Allocate(size);
    ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u);
    std::memset(p, i & 0xFF, size);
    held.push_back({p, size});
  }
  EXPECT_GT(pool.BlockCount(), 6u);
  // No slot overlaps another: each still holds what was written into it.
  for (size_t i = 0; i < held.size(); ++i) {
    const auto* bytes = static_cast<const unsigned char*>(held[i].p);
    ASSERT_EQ(bytes[0], i & 0xFF);
    ASSERT_EQ(bytes[held[i].size - 1], i & 0xFF);
  }
  // Freed in another order than allocated, every block but one per size goes back.
  for (size_t i = 0; i < held.size(); i += 2) pool.Free(held[i].p, held[i].size);
  for (size_t i = 1; i < held.size(); i += 2) pool.Free(held[i].p, held[i].size);
  EXPECT_EQ(pool.BlockCount(), 3u);
  // A freed slot is handed out again.
  void* again = pool.Allocate(96);
  EXPECT_EQ(pool.BlockCount(), 3u);
  pool.Free(again, 96);
  // Objects above the largest slot are passed to the ordinary allocator.
  void* large = pool.Allocate(SlabAllocator::kMaxSlotBytes + 1);
  EXPECT_EQ(pool.BlockCount(), 3u);
  pool.Free(large, SlabAllocator::kMaxSlotBytes + 1);
}

}  // namespace
}  // namespace planovix::util
