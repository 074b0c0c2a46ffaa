#pragma once
// Many small objects of a few sizes, carved from large blocks instead of being allocated one by
// one: no bookkeeping per object, and a million of them fill a few hundred blocks (which the
// system may back with large pages, from the second block of a size on, so that a small drawing
// stays small) rather than tens of thousands of pages touched one at a time. A block goes back
// to the system when its last object is freed, unless it is the only one left with room for
// its size.
//
// Not thread-safe: the program reads and edits drawings on one thread.
#include <array>
#include <cstddef>
#include <cstdint>

namespace planovix::util {

class SlabAllocator {
 public:
  // Larger objects are passed to the ordinary allocator.
  static constexpr size_t kMaxSlotBytes = 2048;
  static constexpr size_t kBlockBytes = size_t{2} << 20;

  SlabAllocator() = default;
  ~SlabAllocator();
  SlabAllocator(const SlabAllocator&) = delete;
  SlabAllocator& operator=(const SlabAllocator&) = delete;

  // Memory for an object of `size` bytes, aligned for any type; throws std::bad_alloc.
  void* Allocate(size_t size);
  // Gives back what Allocate(size) returned, with the same size.
  void Free(void* p, size_t size) noexcept;

  // Blocks held from the system (for tests and measurements).
  size_t BlockCount() const { return blocks_; }

 private:
  struct Block;
  struct SizeClass {
    Block* open = nullptr;  // blocks with a free slot, most recent first
    size_t blocks = 0;
  };
  static constexpr size_t kAlignment = alignof(std::max_align_t);
  static constexpr size_t kClassCount = kMaxSlotBytes / kAlignment + 1;

  Block* NewBlock(SizeClass& cls, size_t slotBytes);
  void Link(SizeClass& cls, Block* block);
  void Unlink(SizeClass& cls, Block* block);
  void Release(SizeClass& cls, Block* block) noexcept;

  std::array<SizeClass, kClassCount> classes_{};
  size_t blocks_ = 0;
};

}  // namespace planovix::util
