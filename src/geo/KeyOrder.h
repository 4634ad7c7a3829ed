#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace wandora {

// The positions of `keys` in ascending order, equal keys (-0 and +0 among
// them) in their original order: the order a stable sort with `<` gives.
// NaN keys are not allowed.
// An LSD radix sort over the keys' bit patterns: a few linear passes over
// small arrays, much cheaper than a comparison sort of (key, index) pairs.
std::vector<std::uint32_t> ascendingOrder(std::span<const double> keys);

namespace detail {
// Asks the cache for every line of the object at `object`.
inline void prefetchBytes(const void* object, std::size_t size) {
  const auto* bytes = static_cast<const char*>(object);
  for (std::size_t offset = 0; offset < size; offset += 64)
    __builtin_prefetch(bytes + offset);
  __builtin_prefetch(bytes + size - 1);
}
}  // namespace detail

// Rearranges `list` so that position i receives the element that was at
// `source[i]` (`source` is a permutation of 0..size-1 and is used up). The
// cycles of the permutation are followed in place: every element is moved
// about once and no second list is allocated. The elements a few steps
// ahead on the cycle are prefetched, as each step reads an element from an
// unpredictable place in a list that does not fit the cache.
template <typename Item>
void applyOrder(std::vector<Item>& list, std::vector<std::uint32_t>& source) {
  constexpr std::uint32_t kAhead = sizeof(Item) > 256 ? 4 : 16;
  for (std::uint32_t start = 0; start < source.size(); ++start) {
    if (source[start] == start) continue;
    std::uint32_t ahead = start;
    for (std::uint32_t i = 0; i < kAhead; ++i) {
      ahead = source[ahead];
      detail::prefetchBytes(&list[ahead], sizeof(Item));
    }
    Item held = std::move(list[start]);
    std::uint32_t at = start;
    while (source[at] != start) {
      const std::uint32_t from = source[at];
      ahead = source[ahead];  // wraps round to `start`, which is already in the cache
      detail::prefetchBytes(&list[ahead], sizeof(Item));
      list[at] = std::move(list[from]);
      source[at] = at;
      at = from;
    }
    list[at] = std::move(held);
    source[at] = at;
  }
}

}  // namespace wandora
