#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/View.h"

namespace wandora {

// The views the member's personal lists (guides, travel notes, comments) are
// made of, so that the lists look alike.

// The list: a clear table over the whole of `root`, resizing with it.
std::shared_ptr<ui::TableView> addPersonalListTable(ui::View& root, ui::TableViewDataSource* dataSource,
                                                    ui::TableViewDelegate* delegate);

// The hint shown instead of an empty list: grey text of up to `lines` lines
// in a box `height` points high, 20 points in from the top left; hidden until
// the list turns out empty.
std::shared_ptr<ui::Label> addEmptyListHint(ui::View& root, double height, int lines,
                                            const std::string& text);

// Shows the table when it has rows, the hint when it has none, and reloads
// the table.
void showListOrHint(ui::TableView& table, ui::Label& hint, bool empty);

// A row of a personal list: its title in the hint colour and a disclosure
// indicator (a reused row when the table has one).
std::shared_ptr<ui::TableViewCell> personalTitleCell(ui::TableView& table, const char* identifier,
                                                     const std::string& title);

}  // namespace wandora
