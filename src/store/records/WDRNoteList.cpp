#include "store/records/WDRNoteList.h"

#include <utility>

namespace wandora {

WDRNoteList::WDRNoteList(std::vector<WDRNote> notes) : state_(std::make_shared<State>()) {
  state_->notes = std::move(notes);
}

WDRNoteList& WDRNoteList::operator=(std::vector<WDRNote> notes) {
  // A new state, so copies made before keep the list they had.
  WDRNoteList(std::move(notes)).state_.swap(state_);
  return *this;
}

WDRNoteList WDRNoteList::readOnFirstUse(Reader reader) {
  WDRNoteList list;
  list.state_ = std::make_shared<State>();
  list.state_->reader = std::move(reader);
  return list;
}

const std::vector<WDRNote>& WDRNoteList::notes() const {
  static const std::vector<WDRNote> kNone;
  if (!state_) return kNone;
  State& state = *state_;
  std::call_once(state.read, [&state] {
    if (!state.reader) return;
    state.notes = state.reader();
    state.reader = nullptr;  // let go of what it captured
  });
  return state.notes;
}

}  // namespace wandora
