// Entities are carved from large blocks: a drawing of a million of them would otherwise cost a
// million separate allocations and their bookkeeping, and reading it would be spent mostly on
// the system's first touches of the pages they land on.
#include "model/entity.h"
#include "util/slab_allocator.h"

#if defined(__SANITIZE_ADDRESS__)
#define PLANOVIX_ENTITY_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLANOVIX_ENTITY_POOL 0
#endif
#endif
#ifndef PLANOVIX_ENTITY_POOL
#define PLANOVIX_ENTITY_POOL 1
#endif

namespace planovix::model {

#if PLANOVIX_ENTITY_POOL

namespace {

util::SlabAllocator& Pool() {
  // Never destroyed: an entity held by a static object may be freed after every destructor.
  static util::SlabAllocator* pool = new util::SlabAllocator;
  return *pool;
}

}  // namespace

void* CData::operator new(size_t size) { return Pool().Allocate(size); }
void CData::operator delete(void* p, size_t size) noexcept { Pool().Free(p, size); }

#else

// Under the address sanitizer every entity is an allocation of its own, so that it checks
// each one's bounds and lifetime.
void* CData::operator new(size_t size) { return ::operator new(size); }
void CData::operator delete(void* p, size_t) noexcept { ::operator delete(p); }

#endif

}  // namespace planovix::model
