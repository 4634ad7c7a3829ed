#include "geo/KeyOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace wandora {
namespace {

// The order a stable comparison sort gives, to check the radix sort against.
std::vector<std::uint32_t> referenceOrder(const std::vector<double>& keys) {
  std::vector<std::uint32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  return order;
}

TEST(KeyOrderTest, MatchesAStableSortOnRandomKeys) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Values that stress the bit-pattern order: both zeros, both infinities,
  // the smallest subnormal, negatives and keys that differ in one low bit.
  const std::vector<double> special = {
      0.0, -0.0, kInf, -kInf, 4.9e-324, -4.9e-324, -1.5, 1.0, 1.0000000000000002, 3091.25, 1e300};
  std::mt19937 random(7);
  for (std::size_t size : {0u, 1u, 2u, 3u, 17u, 300u, 5000u}) {
    std::vector<double> keys;
    std::uniform_real_distribution<double> metres(-2e4, 4e4);
    for (std::size_t i = 0; i < size; ++i) {
      switch (random() % 4) {
        case 0:
          keys.push_back(special[random() % special.size()]);
          break;
        case 1:
          keys.push_back(keys.empty() ? 1.0 : keys[random() % keys.size()]);
          break;  // duplicate
        default:
          keys.push_back(metres(random));
      }
    }
    EXPECT_EQ(ascendingOrder(keys), referenceOrder(keys)) << "size " << size;
  }
}

// A value that counts its moves, to see that a record is moved about once.
struct Counted {
  static inline int moves = 0;
  int value = 0;
  explicit Counted(int v) : value(v) {}
  Counted(Counted&& other) noexcept : value(other.value) { ++moves; }
  Counted& operator=(Counted&& other) noexcept {
    value = other.value;
    ++moves;
    return *this;
  }
};

TEST(KeyOrderTest, ApplyOrderPlacesEveryElementWithAboutOneMoveEach) {
  std::mt19937 random(11);
  for (std::size_t size : {0u, 1u, 2u, 9u, 1000u}) {
    std::vector<std::uint32_t> source(size);
    std::iota(source.begin(), source.end(), 0u);
    // With nine elements the first four stay where they are.
    std::shuffle(source.begin() + (size == 9 ? 4 : 0), source.end(), random);
    std::vector<Counted> list;
    for (std::size_t i = 0; i < size; ++i)
      list.emplace_back(static_cast<int>(i) * 10);
    const auto expected = source;
    std::size_t misplaced = 0, cycles = 0;
    std::vector<bool> seen(size);
    for (std::size_t i = 0; i < size; ++i) {
      if (expected[i] == i || seen[i]) continue;
      ++cycles;
      for (std::size_t at = i; !seen[at]; at = expected[at]) {
        seen[at] = true;
        ++misplaced;
      }
    }
    Counted::moves = 0;
    applyOrder(list, source);
    ASSERT_EQ(list.size(), size);
    for (std::size_t i = 0; i < size; ++i)
      EXPECT_EQ(list[i].value, static_cast<int>(expected[i]) * 10) << "size " << size << " at " << i;
    // One move per misplaced element plus one per cycle (its first element
    // is held aside); a random permutation has few cycles.
    EXPECT_EQ(Counted::moves, static_cast<int>(misplaced + cycles)) << "size " << size;
  }
}

}  // namespace
}  // namespace wandora
