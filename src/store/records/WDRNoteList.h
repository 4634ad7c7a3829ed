#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "store/records/WDRNote.h"

namespace wandora {

// The notes of a note type. Either handed a list, or given a way to read the
// list that runs on first use: a city is assembled with all its note types at
// every start and city change, and a big city's thousands of notes (bodies
// included) are seldom all looked at, so reading them waits until asked.
//
// Copies share one list and one read; the read runs once even when several
// threads ask at the same time. Assigning a list replaces it for this copy only.
class WDRNoteList {
 public:
  using Reader = std::function<std::vector<WDRNote>()>;

  WDRNoteList() = default;
  WDRNoteList(std::vector<WDRNote> notes);
  WDRNoteList& operator=(std::vector<WDRNote> notes);
  // A list read by reader when first used.
  static WDRNoteList readOnFirstUse(Reader reader);

  // The notes, read first when that has not happened yet.
  const std::vector<WDRNote>& notes() const;
  operator const std::vector<WDRNote>&() const { return notes(); }

  std::size_t size() const { return notes().size(); }
  bool empty() const { return notes().empty(); }
  const WDRNote& operator[](std::size_t index) const { return notes()[index]; }
  std::vector<WDRNote>::const_iterator begin() const { return notes().begin(); }
  std::vector<WDRNote>::const_iterator end() const { return notes().end(); }

 private:
  struct State {
    std::once_flag read;
    Reader reader;
    std::vector<WDRNote> notes;
  };
  std::shared_ptr<State> state_;
};

}  // namespace wandora
