#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace wandora::testing {

// A small mutation fuzzer for in-process loops: each input is a seed or an
// earlier input changed by a few random edits (bytes flipped, inserted or
// removed, ranges repeated, tokens of the format inserted, inputs spliced).
// The random source has a fixed seed, so a failing input comes back on the
// next run; the number of inputs comes from WANDORA_FUZZ_ITERATIONS when set
// (the long form in scripts/soak), else from the caller's short default.
class FuzzMutator {
 public:
  FuzzMutator(std::vector<std::string> seeds, std::vector<std::string> tokens, std::uint64_t seed = 20261213)
      : seeds_(std::move(seeds)), tokens_(std::move(tokens)), random_(seed) {}

  static int iterations(int shortDefault) {
    const char* wanted = std::getenv("WANDORA_FUZZ_ITERATIONS");
    const int value = wanted ? std::atoi(wanted) : 0;
    return value > 0 ? value : shortDefault;
  }

  std::string next() {
    std::string input = pick(pool());
    const int edits = 1 + static_cast<int>(below(4));
    for (int i = 0; i < edits; ++i)
      edit(input);
    if (input.size() > kMaxSize) input.resize(kMaxSize);
    if (below(8) == 0) keep_.push_back(input);  // later inputs grow from this one
    if (keep_.size() > 256) keep_.erase(keep_.begin());
    return input;
  }

 private:
  static constexpr std::size_t kMaxSize = 64 * 1024;

  std::size_t below(std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  const std::string& pick(const std::vector<std::string>& from) { return from[below(from.size())]; }
  const std::vector<std::string>& pool() { return keep_.empty() || below(2) == 0 ? seeds_ : keep_; }

  void edit(std::string& input) {
    const std::size_t at = below(input.size() + 1);
    switch (below(6)) {
      case 0:
        if (!input.empty()) input[below(input.size())] ^= static_cast<char>(1u << below(8));
        break;
      case 1:
        input.insert(at, 1, static_cast<char>(below(256)));
        break;
      case 2:
        if (at < input.size()) input.erase(at, 1 + below(std::min<std::size_t>(16, input.size() - at)));
        break;
      case 3:
        if (at < input.size()) input.insert(below(input.size() + 1), input.substr(at, 1 + below(32)));
        break;
      case 4:
        if (!tokens_.empty()) input.insert(at, pick(tokens_));
        break;
      default: {
        const std::string& other = pick(seeds_);
        const std::size_t from = below(other.size() + 1);
        input = input.substr(0, at) + other.substr(from);
        break;
      }
    }
  }

  std::vector<std::string> seeds_;
  std::vector<std::string> tokens_;
  std::vector<std::string> keep_;
  std::mt19937_64 random_;
};

}  // namespace wandora::testing
