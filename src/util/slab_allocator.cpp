#include "util/slab_allocator.h"

#include <sys/mman.h>

#include <new>

namespace planovix::util {

// The head of every block, at its start; a slot's block is found by rounding its address down.
struct SlabAllocator::Block {
  Block* prev;
  Block* next;
  bool open;          // in its class's list of blocks with a free slot
  size_t slotBytes;
  void* freeSlots;    // a list threaded through the free slots
  size_t unused;      // offset of the first slot never handed out
  size_t live;
};

namespace {

constexpr size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

}  // namespace

SlabAllocator::~SlabAllocator() {
  for (SizeClass& cls : classes_) {
    while (cls.open) {
      Block* block = cls.open;
      Unlink(cls, block);
      Release(cls, block);
    }
  }
  // Blocks that are full still hold live objects, which outlive the allocator only when the
  // program ends; they go with the process.
}

SlabAllocator::Block* SlabAllocator::NewBlock(SizeClass& cls, size_t slotBytes) {
  // Twice the size, trimmed to an aligned block.
  void* p = ::mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                   -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  auto start = reinterpret_cast<uintptr_t>(p);
  uintptr_t aligned = RoundUp(start, kBlockBytes);
  if (aligned > start) ::munmap(p, aligned - start);
  ::munmap(reinterpret_cast<void*>(aligned + kBlockBytes), start + kBlockBytes - aligned);
#ifdef MADV_HUGEPAGE
  if (cls.blocks > 0) ::madvise(reinterpret_cast<void*>(aligned), kBlockBytes, MADV_HUGEPAGE);
#endif
  auto* block = new (reinterpret_cast<void*>(aligned)) Block{};
  block->slotBytes = slotBytes;
  block->unused = RoundUp(sizeof(Block), kAlignment);  // the first slot
  ++cls.blocks;
  ++blocks_;
  return block;
}

void SlabAllocator::Release(SizeClass& cls, Block* block) noexcept {
  ::munmap(block, kBlockBytes);
  --cls.blocks;
  --blocks_;
}

void SlabAllocator::Link(SizeClass& cls, Block* block) {
  block->prev = nullptr;
  block->next = cls.open;
  if (cls.open) cls.open->prev = block;
  cls.open = block;
  block->open = true;
}

void SlabAllocator::Unlink(SizeClass& cls, Block* block) {
  if (block->prev) block->prev->next = block->next;
  else cls.open = block->next;
  if (block->next) block->next->prev = block->prev;
  block->prev = block->next = nullptr;
  block->open = false;
}

void* SlabAllocator::Allocate(size_t size) {
  if (size > kMaxSlotBytes) return ::operator new(size);
  const size_t slotBytes = RoundUp(size == 0 ? 1 : size, kAlignment);
  SizeClass& cls = classes_[slotBytes / kAlignment];
  if (!cls.open) Link(cls, NewBlock(cls, slotBytes));
  Block* block = cls.open;
  void* slot;
  if (block->freeSlots) {
    slot = block->freeSlots;
    block->freeSlots = *static_cast<void**>(slot);
  } else {
    slot = reinterpret_cast<char*>(block) + block->unused;
    block->unused += slotBytes;
  }
  ++block->live;
  if (!block->freeSlots && block->unused + slotBytes > kBlockBytes) Unlink(cls, block);
  return slot;
}

void SlabAllocator::Free(void* p, size_t size) noexcept {
  if (!p) return;
  if (size > kMaxSlotBytes) {
    ::operator delete(p);
    return;
  }
  SizeClass& cls = classes_[RoundUp(size == 0 ? 1 : size, kAlignment) / kAlignment];
  auto* block = reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(p) & ~(kBlockBytes - 1));
  *static_cast<void**>(p) = block->freeSlots;
  block->freeSlots = p;
  --block->live;
  if (!block->open) Link(cls, block);
  // An empty block goes back to the system unless its class would be left without one.
  if (block->live == 0 && (block->prev || block->next)) {
    Unlink(cls, block);
    Release(cls, block);
  }
}

}  // namespace planovix::util
