#include "store/records/OptionalText.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <future>
#include <thread>
#include <vector>

#include "store/records/WDRHotspot.h"

namespace wandora {
namespace {

TEST(OptionalText, AbsentAndEmptyAreDifferent) {
  OptionalText absent;
  OptionalText empty{std::string()};
  EXPECT_FALSE(absent.has_value());
  EXPECT_TRUE(empty.has_value());
  EXPECT_NE(absent, empty);
  EXPECT_EQ(absent, std::nullopt);
  EXPECT_EQ(empty, "");
  EXPECT_EQ(absent.value_or("fallback"), "fallback");
  EXPECT_EQ(empty.value_or("fallback"), "");
  EXPECT_THROW((void)absent.value(), std::bad_optional_access);
  EXPECT_LT(absent, empty);
}

TEST(OptionalText, CopiesShareButNeverSeeLaterAssignments) {
  OptionalText original = "西湖";
  OptionalText copy = original;
  EXPECT_EQ(&*copy, &*original);  // one block, no second string
  copy = "灵隐寺";
  EXPECT_EQ(original, "西湖");
  EXPECT_EQ(copy, "灵隐寺");
  copy.reset();
  EXPECT_EQ(original, "西湖");

  OptionalText moved = std::move(original);
  EXPECT_EQ(moved, "西湖");
  EXPECT_FALSE(original.has_value());  // NOLINT(bugprone-use-after-move): moving leaves no text
  const OptionalText& same = moved;
  moved = same;  // self-assignment keeps the text
  EXPECT_EQ(moved, "西湖");
}

TEST(OptionalText, TakingTheTextLeavesOtherHoldersTheirs) {
  OptionalText only = std::string(100, 'a');
  const char* buffer = only->data();
  auto taken = only.take();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->data(), buffer) << "the only holder gives its string up without a copy";
  EXPECT_FALSE(only.has_value());

  OptionalText shared = "湖";
  OptionalText other = shared;
  EXPECT_EQ(shared.take(), "湖");
  EXPECT_FALSE(shared.has_value());
  EXPECT_EQ(other, "湖");
  EXPECT_FALSE(OptionalText().take().has_value());
}

TEST(OptionalText, ConvertsToAndFromStandardOptional) {
  const std::optional<std::string> some = "abc";
  const std::optional<std::string> none;
  OptionalText fromSome = some;
  OptionalText fromNone = none;
  EXPECT_EQ(fromSome, "abc");
  EXPECT_FALSE(fromNone.has_value());
  EXPECT_EQ(std::optional<std::string>(fromSome), some);
  EXPECT_EQ(std::optional<std::string>(fromNone), none);
  EXPECT_TRUE(fromSome == some);
  EXPECT_FALSE(fromNone == some);
}

// Records holding the same texts are copied and dropped on several threads
// at once, as lists handed from workers to the screen are; the last holder
// frees the text exactly once (a sanitizer or allocator check reports a
// double free, a miscount shows as a changed text).
TEST(OptionalText, SharedTextsSurviveCopiesOnManyThreads) {
  WDRHotspot source;
  source.hotspotName = "【西湖】景点";
  source.intro = std::string(200, 'x');
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&source] {
      for (int i = 0; i < 20000; ++i) {
        std::vector<WDRHotspot> copies(3, source);
        copies.erase(copies.begin());
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(source.hotspotName, "【西湖】景点");
  EXPECT_EQ(source.intro->size(), 200u);
}

std::size_t heapInUse() {
  return mallinfo2().uordblks;
}

// Texts made on a worker and dropped on the screen's thread, round after
// round, as lists read by workers are: the blocks the screen releases must go
// back to the worker, so the memory stays that of one round rather than
// growing with every round.
TEST(OptionalText, TextsDroppedOnAnotherThreadAreReusedThere) {
  constexpr int kTexts = 100000;  // about 4 MB of blocks per round
  auto round = [] {
    return std::async(std::launch::async,
                      [] {
                        std::vector<OptionalText> texts;
                        texts.reserve(kTexts);
                        for (int i = 0; i < kTexts; ++i)
                          texts.emplace_back(std::to_string(i));
                        return texts;
                      })
        .get();
  };
  std::vector<OptionalText> kept = round();
  EXPECT_EQ(kept[12345], "12345");
  kept.clear();
  const std::size_t afterFirst = heapInUse();
  for (int r = 0; r < 20; ++r) {
    auto texts = round();
    ASSERT_EQ(texts[kTexts - 1], std::to_string(kTexts - 1));
  }
  EXPECT_LT(heapInUse(), afterFirst + 16u * 1024 * 1024)
      << "blocks released on this thread were not handed back to the workers";
}

// A text released by a thread-local destroyed after the thread's own free
// list (at thread exit) is still taken back, and blocks given back that way
// serve later texts intact.
thread_local std::optional<OptionalText> heldUntilThreadExit;

TEST(OptionalText, TextsReleasedAtThreadExitAreKept) {
  for (int t = 0; t < 8; ++t) {
    std::thread([t] {
      heldUntilThreadExit.emplace();  // constructed before the free list, so destroyed after it
      std::vector<OptionalText> texts;
      for (int i = 0; i < 3000; ++i)
        texts.emplace_back("text " + std::to_string(i));
      *heldUntilThreadExit = texts[t];
    }).join();
  }
  std::vector<OptionalText> later;
  for (int i = 0; i < 5000; ++i)
    later.emplace_back(std::to_string(i));
  for (int i = 0; i < 5000; i += 499)
    EXPECT_EQ(later[static_cast<std::size_t>(i)], std::to_string(i));
}

}  // namespace
}  // namespace wandora
