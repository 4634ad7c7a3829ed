/*
 * Tests that a list made by readOnFirstUse waits to run its reader until something asks for its
 * contents. The reader runs once even when copies are asked from several threads, and the original
 * shares that read. Assigning plain notes to one copy replaces only that copy's list and needs no
 * read.
 */
#include "store/records/WDRNoteList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace wandora {
namespace {

// Builds notes that differ only in noteId, in the given order, so the tests can check that the
// order is kept.
std::vector<WDRNote> notesWithIds(std::initializer_list<int> ids) {
  std::vector<WDRNote> notes;
  for (int id : ids) {
    WDRNote note;
    note.noteId = id;
    notes.push_back(note);
  }
  return notes;
}

TEST(WDRNoteList, ReadsOnFirstUseOnceForAllCopiesAndThreads) {
  std::atomic<int> reads{0};
  WDRNoteList list = WDRNoteList::readOnFirstUse([&reads] {
    ++reads;
    return notesWithIds({3, 1, 2});
  });
  WDRNoteList copy = list;
  EXPECT_EQ(reads, 0);  // nothing read while nobody asked

  std::vector<std::thread> askers;
  std::atomic<std::size_t> seen{0};
  for (int i = 0; i < 4; ++i)
    askers.emplace_back([&copy, &seen] { seen += copy.size(); });
  for (auto& asker : askers)
    asker.join();
  EXPECT_EQ(reads, 1);
  // Four threads each see three notes, so the sum is 4 × 3 = 12.
  EXPECT_EQ(seen, 12u);
  ASSERT_EQ(list.size(), 3u);  // the original shares the one read
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(list[0].noteId, 3);  // the reader's order is kept
  EXPECT_EQ(list[2].noteId, 2);
}

TEST(WDRNoteList, AssigningReplacesTheListOfThatCopyOnly) {
  int reads = 0;
  WDRNoteList list = WDRNoteList::readOnFirstUse([&reads] {
    ++reads;
    return notesWithIds({1});
  });
  WDRNoteList copy = list;
  copy = notesWithIds({7, 8});
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_EQ(reads, 0);  // the assigned copy never needed the read
  EXPECT_EQ(list.size(), 1u);
  // Asking the original runs its own deferred reader, so reads goes from 0 to 1.
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(WDRNoteList().empty());
  std::vector<int> ids;
  for (const auto& note : copy)
    ids.push_back(note.noteId);
  EXPECT_EQ(ids, (std::vector<int>{7, 8}));
}

}  // namespace
}  // namespace wandora
