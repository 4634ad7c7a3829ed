#include "store/records/OptionalText.h"

#include <array>
#include <new>

namespace wandora {
namespace {

// Released blocks kept by the current thread. Only blocks of the one size are
// kept, and the cache empties itself when the thread ends; a block released
// after that (by another object's destructor at thread exit) is simply freed.
struct BlockCache {
  static constexpr std::size_t kCapacity = 64;
  std::array<void*, kCapacity> blocks{};
  std::size_t count = 0;
  ~BlockCache();
};

thread_local bool cacheGone = false;  // trivially destructible: readable until the thread ends
thread_local BlockCache cache;

BlockCache::~BlockCache() {
  while (count > 0)
    ::operator delete(blocks[--count]);
  cacheGone = true;
}

}  // namespace

void* OptionalText::Block::operator new(std::size_t size) {
  if (size == sizeof(Block) && !cacheGone && cache.count > 0) return cache.blocks[--cache.count];
  return ::operator new(size);
}

void OptionalText::Block::operator delete(void* block) noexcept {
  if (!cacheGone && cache.count < BlockCache::kCapacity) {
    cache.blocks[cache.count++] = block;
    return;
  }
  ::operator delete(block);
}

}  // namespace wandora
