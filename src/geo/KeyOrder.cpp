#include "geo/KeyOrder.h"

#include <array>
#include <bit>
#include <cassert>

namespace wandora {

namespace {

// A double's bits as an unsigned number with the same order: positives get
// the sign bit set, negatives have every bit flipped; -0 is taken as +0.
std::uint64_t orderedBits(double key) {
  if (key == 0.0) key = 0.0;
  const auto bits = std::bit_cast<std::uint64_t>(key);
  return (bits & 0x8000000000000000u) ? ~bits : bits | 0x8000000000000000u;
}

struct Entry {
  std::uint64_t key;
  std::uint32_t index;
};

constexpr int kDigitBits = 11;
constexpr int kDigits = (64 + kDigitBits - 1) / kDigitBits;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;

std::uint32_t digitOf(std::uint64_t key, int digit) {
  return static_cast<std::uint32_t>(key >> (digit * kDigitBits)) & (kBuckets - 1);
}

}  // namespace

std::vector<std::uint32_t> ascendingOrder(std::span<const double> keys) {
  const std::size_t count = keys.size();
  std::vector<Entry> entries(count);
  std::vector<std::array<std::uint32_t, kBuckets>> counts(kDigits);
  for (auto& histogram : counts)
    histogram.fill(0);
  for (std::size_t i = 0; i < count; ++i) {
    assert(keys[i] == keys[i]);
    entries[i] = {orderedBits(keys[i]), static_cast<std::uint32_t>(i)};
    for (int digit = 0; digit < kDigits; ++digit)
      ++counts[digit][digitOf(entries[i].key, digit)];
  }

  // One stable scatter per digit, least significant first; a digit that is
  // the same for every key leaves the order as it is and is skipped.
  std::vector<Entry> scratch(count);
  for (int digit = 0; digit < kDigits; ++digit) {
    auto& histogram = counts[digit];
    if (count == 0 || histogram[digitOf(entries[0].key, digit)] == count) continue;
    std::uint32_t next = 0;
    for (auto& bucket : histogram)
      bucket = std::exchange(next, next + bucket);
    for (const Entry& entry : entries)
      scratch[histogram[digitOf(entry.key, digit)]++] = entry;
    entries.swap(scratch);
  }

  std::vector<std::uint32_t> order(count);
  for (std::size_t i = 0; i < count; ++i)
    order[i] = entries[i].index;
  return order;
}

}  // namespace wandora
