#include "store/records/OptionalText.h"

#include <mutex>
#include <new>
#include <vector>

namespace wandora {
namespace {

// Text blocks come from slabs and are recycled through free lists instead of
// the general allocator: a big city's list holds hundreds of thousands of
// texts, and asking malloc for (and later freeing) a small block for each one
// cost about as much as reading the rows.
//
// Each thread allocates from and releases into its own list. A list that
// grows to kBatch blocks is handed, whole, to a shared stack of batches, and a
// thread whose list is empty takes a batch from there before it carves a new
// slab. So a thread that mostly releases (the screen dropping lists read by
// workers) passes its blocks back to the threads that allocate, and the memory
// held is the most blocks ever alive at once plus a few batches. Slabs are
// kept for the life of the process.
constexpr std::size_t kBatch = 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct Batch {
  FreeBlock* head = nullptr;
  std::size_t count = 0;
};

struct Shared {
  std::mutex mutex;
  std::vector<Batch> batches;
  std::vector<void*> slabs;  // every slab, never given back
};

Shared& shared() {
  // Never destroyed: blocks may be released by static destructors at exit.
  static Shared* instance = new Shared;
  return *instance;
}

// A batch from the shared stack, or a new slab cut into one.
Batch takeBatch(std::size_t blockSize) {
  auto& s = shared();
  {
    std::lock_guard lock(s.mutex);
    if (!s.batches.empty()) {
      Batch batch = s.batches.back();
      s.batches.pop_back();
      return batch;
    }
  }
  auto* slab = static_cast<char*>(::operator new(kBatch* blockSize));
  Batch batch;
  for (std::size_t i = kBatch; i-- > 0;) {
    auto* block = reinterpret_cast<FreeBlock*>(slab + i * blockSize);
    block->next = batch.head;
    batch.head = block;
  }
  batch.count = kBatch;
  std::lock_guard lock(s.mutex);
  s.slabs.push_back(slab);
  return batch;
}

// False when the shared stack cannot grow (out of memory); the caller keeps
// the blocks then.
bool giveBatch(Batch batch) noexcept {
  if (!batch.head) return true;
  std::lock_guard lock(shared().mutex);
  try {
    shared().batches.push_back(batch);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void* pop(Batch& batch) {
  FreeBlock* block = batch.head;
  batch.head = block->next;
  --batch.count;
  return block;
}

void push(Batch& batch, void* memory) {
  auto* block = static_cast<FreeBlock*>(memory);
  block->next = batch.head;
  batch.head = block;
  ++batch.count;
}

struct ThreadList {
  Batch free;
  // The blocks of an ending thread stay usable by the others.
  ~ThreadList();
};

thread_local bool listGone = false;  // trivially destructible: readable until the thread ends
thread_local ThreadList list;

ThreadList::~ThreadList() {
  listGone = true;
  giveBatch(free);
  free = {};
}

}  // namespace

void* OptionalText::Block::operator new(std::size_t size) {
  static_assert(sizeof(Block) >= sizeof(FreeBlock) && alignof(Block) >= alignof(FreeBlock));
  if (listGone) {
    // Only destructors of the thread's other thread-locals run now: take a
    // batch, keep one block and hand the rest back.
    Batch batch = takeBatch(size);
    void* block = pop(batch);
    giveBatch(batch);
    return block;
  }
  Batch& free = list.free;
  if (!free.head) free = takeBatch(size);
  return pop(free);
}

void OptionalText::Block::operator delete(void* block) noexcept {
  if (!block) return;
  if (listGone) {
    Batch single;
    push(single, block);
    giveBatch(single);
    return;
  }
  Batch& free = list.free;
  push(free, block);
  if (free.count >= kBatch && giveBatch(free)) free = {};
}

}  // namespace wandora
