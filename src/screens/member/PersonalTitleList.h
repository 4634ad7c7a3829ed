#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "screens/common/BackgroundWork.h"
#include "screens/member/PersonalListViews.h"
#include "ui/Label.h"
#include "ui/ScreenHelpers.h"
#include "ui/TableView.h"

namespace wandora {

// A personal list whose rows show the titles of the member's notes (guides,
// travel notes), with a hint in place of the table while there are none. The
// screen builds it, has it fetch the notes and answers taps on its rows.
template <typename Note>
class PersonalTitleList final : public ui::TableViewDataSource {
 public:
  // Puts the table (rows tapped go to `delegate`, rows reused by
  // `cellIdentifier`) and the hidden hint on `root`.
  void build(ui::View& root, ui::TableViewDelegate* delegate, const char* cellIdentifier, double hintHeight,
             int hintLines, const std::string& hint) {
    cellIdentifier_ = cellIdentifier;
    table_ = addPersonalListTable(root, this, delegate);
    hint_ = addEmptyListHint(root, hintHeight, hintLines, hint);
  }

  // Fetches the notes while the wait view the caller put up is shown: `fetch`
  // runs on `work`'s worker; once the wait view is gone the list shows what
  // came, or no notes when the fetch failed.
  template <typename Fetch>
  void fetch(BackgroundWork& work, Fetch fetch) {
    static_assert(std::is_same_v<std::invoke_result_t<Fetch>, std::vector<Note>>);
    auto shown = [this](std::vector<Note> notes) {
      ui::removeWaitView();
      show(std::move(notes));
    };
    work.run(std::move(fetch), shown, [shown] { shown({}); });
  }

  const Note& at(ui::IndexPath indexPath) const { return notes_.at(static_cast<std::size_t>(indexPath.row)); }

  int numberOfRows(ui::TableView&, int) override { return static_cast<int>(notes_.size()); }
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath indexPath) override {
    return personalTitleCell(table, cellIdentifier_, at(indexPath).title.value_or(""));
  }

 private:
  void show(std::vector<Note> notes) {
    notes_ = std::move(notes);
    showListOrHint(*table_, *hint_, notes_.empty());
  }

  const char* cellIdentifier_ = "";
  std::vector<Note> notes_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Label> hint_;
};

}  // namespace wandora
