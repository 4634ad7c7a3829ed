/*
 * Tests TableView against a Source that acts as both data source and delegate. The tests cover
 * header and row layout, cells requested only for visible rows and then reused, selection,
 * swipe-to-delete and its confirmation, sharing a sideways drag with an enclosing pager, scrolling
 * by the driver, and the rule that deleteRows must follow a change to the model. Before each test
 * the fixture wires the source into a table that fills the window below the 20-point status bar.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/TableView.h"
#include "ui/testing/Driver.h"

using namespace ui;

namespace {

// Two sections of rows from vectors, recording what the table asks for.
struct Source : TableViewDataSource, TableViewDelegate {
  // Section 1 is empty. It still counts as a section, but it has no header title and adds no
  // height.
  std::vector<std::vector<std::string>> rows{{"a", "b", "c"}, {}};
  // These record each request, selection and committed deletion in order, so tests can compare
  // them with the expected index paths.
  std::vector<IndexPath> requested, selected, deleted;
  int created = 0;
  bool editable = true;

  int numberOfSections(TableView&) override { return static_cast<int>(rows.size()); }
  int numberOfRows(TableView&, int s) override {
    return static_cast<int>(rows[static_cast<std::size_t>(s)].size());
  }
  // The source first asks the table for a free "row" cell and builds one only when none is
  // returned. It counts each build, so tests can see whether cells are reused.
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override {
    requested.push_back(path);
    auto cell = table.dequeueReusableCell("row");
    if (!cell) {
      cell = make<TableViewCell>(CellStyle::Subtitle, "row");
      ++created;
    }
    cell->textLabel().setText(
        rows[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)]);
    cell->setAccessoryType(Accessory::DisclosureIndicator);
    return cell;
  }
  std::optional<std::string> titleForHeader(TableView&, int section) override {
    // Only section 0 gets a header; nullopt leaves section 1 without one.
    return section == 0 ? std::optional<std::string>("Sights") : std::nullopt;
  }
  bool canEditRow(TableView&, IndexPath) override { return editable; }
  // The row is erased from the model before deleteRows is called. Calling deleteRows with the
  // model unchanged throws logic_error, as the last test shows.
  void commitEditingStyle(TableView& table, EditingStyle, IndexPath path) override {
    deleted.push_back(path);
    auto& section = rows[static_cast<std::size_t>(path.section)];
    section.erase(section.begin() + path.row);
    table.deleteRows({path});
  }
  void didSelectRow(TableView&, IndexPath path) override { selected.push_back(path); }
};

}  // namespace

class TableViewTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  Source source;
  std::shared_ptr<TableView> table = make<TableView>(Rect(0, 20, 320, 460));

  void SetUp() override {
    table->setDataSource(&source);
    table->setDelegate(&source);
    driver.window().addSubview(table);
  }
};

TEST_F(TableViewTest, LaysOutSectionsAndShowsRowsWithTheirLook) {
  EXPECT_EQ(table->numberOfSections(), 2);
  // Headers are 22 points and rows 44. Row 2 starts at 22 + 2 × 44 = 110, and the content is 22 +
  // 3 × 44 = 154 high because the empty section adds nothing.
  EXPECT_EQ(table->rectForHeader(0), Rect(0, 0, 320, 22));
  EXPECT_EQ(table->rectForRow(IndexPath{0, 2}), Rect(0, 22 + 88, 320, 44));
  EXPECT_EQ(table->contentSize().height, 22 + 3 * 44);
  EXPECT_NE(driver.findByText("Sights"), nullptr);
  // The table's cellForRow returns the cell currently shown for the path, or null when none is
  // shown.
  auto* cell = table->cellForRow(IndexPath{0, 1});
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->textLabel().text(), "b");
  EXPECT_EQ(cell->accessoryType(), Accessory::DisclosureIndicator);
  // The Subtitle style is what gives the cell a detail label.
  ASSERT_NE(cell->detailTextLabel(), nullptr);
}

TEST_F(TableViewTest, AsksOnlyForRowsInViewAndReusesCells) {
  source.rows = {std::vector<std::string>(100, "row")};
  table->reloadData();
  driver.pump();
  // 460 points: the 22-point header, rows 0-8 whole and the top of row 9.
  EXPECT_EQ(source.requested.size(), 10u);
  // None of the 10 requests found a free cell, so each one built a new cell.
  EXPECT_EQ(source.created, 10);
  // At offset 2200, row 55 (y 22 + 55 × 44 = 2442) lies within the visible 2200..2660 range, and
  // row 0 has scrolled out and has no cell.
  driver.scrollTo(*table, Point{0, 44 * 50});
  EXPECT_NE(table->cellForRow(IndexPath{0, 55}), nullptr);
  EXPECT_EQ(table->cellForRow(IndexPath{0, 0}), nullptr);
  EXPECT_LE(source.created, 12) << "cells leaving the view are reused";
}

TEST_F(TableViewTest, TapOnRowSelectsItAndTellsTheDelegate) {
  driver.selectRow(*table, IndexPath{0, 2});
  EXPECT_EQ(source.selected, (std::vector<IndexPath>{{0, 2}}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
  EXPECT_TRUE(table->cellForRow(IndexPath{0, 2})->selected());
  // The label belongs to row 0's cell, and the tap on it selects that row.
  driver.tap(*driver.findByText("a"));  // a tap on a cell's label reaches the row
  EXPECT_EQ(source.selected.back(), (IndexPath{0, 0}));
}

TEST_F(TableViewTest, SwipeToDeleteCommitsOnlyEditableRows) {
  source.editable = false;
  // With canEditRow false the swipe reports failure and nothing is committed.
  EXPECT_FALSE(driver.swipeToDelete(*table, IndexPath{0, 1}));
  EXPECT_TRUE(source.deleted.empty());

  source.editable = true;
  // The extra false argument shows the delete confirmation without committing it.
  EXPECT_TRUE(driver.swipeToDelete(*table, IndexPath{0, 1}, false));
  EXPECT_TRUE(table->cellForRow(IndexPath{0, 1})->showingDeleteConfirmation());
  driver.selectRow(*table, IndexPath{0, 0});  // a tap elsewhere dismisses it
  EXPECT_FALSE(table->rowShowingDelete().has_value());
  // The tap that dismissed the confirmation did not count as a selection.
  EXPECT_TRUE(source.selected.empty());

  // With the default argument the delete is committed. "b" leaves the model, so row 1 now shows
  // "c".
  EXPECT_TRUE(driver.swipeToDelete(*table, IndexPath{0, 1}));
  EXPECT_EQ(source.deleted, (std::vector<IndexPath>{{0, 1}}));
  EXPECT_EQ(table->numberOfRows(0), 2);
  EXPECT_EQ(table->cellForRow(IndexPath{0, 1})->textLabel().text(), "c");
}

TEST_F(TableViewTest, ASwipeOnADeletableRowIsTheTablesAndOnAnotherRowTurnsThePagerAround) {
  // The table as a page of a sideways pager, as on the home screen.
  auto pager = make<ScrollView>(Rect(0, 20, 320, 460));
  pager->pagingEnabled = true;
  pager->setContentSize(Size{640, 460});
  table->removeFromSuperview();
  table->setFrame(Rect(0, 0, 320, 460));
  pager->addSubview(table);
  driver.window().addSubview(pager);
  driver.pump();

  // Row 1 (content y 66..110) sits at window y 86..130.
  driver.dragFrom(Point{240, 108}, -120, 0);
  EXPECT_EQ(table->rowShowingDelete(), (IndexPath{0, 1}));
  EXPECT_EQ(pager->contentOffset().x, 0) << "the pager stays";
  EXPECT_EQ(driver.findByText("删除"), table->cellForRow(IndexPath{0, 1})->deleteConfirmationButton());
  driver.tapText("删除");
  EXPECT_EQ(source.deleted, (std::vector<IndexPath>{{0, 1}}));

  source.editable = false;
  // When the row cannot be edited, the same drag goes to the pager. 120 points is more than a
  // sixth of the 320-point page, so the pager turns to page 1.
  driver.dragFrom(Point{240, 108}, -120, 0);
  EXPECT_FALSE(table->rowShowingDelete().has_value());
  EXPECT_EQ(pager->contentOffset().x, 320) << "a row that cannot be deleted lets the pager turn";
}

TEST_F(TableViewTest, TheDriverScrollsARowIntoViewByDraggingBeforeTappingIt) {
  source.rows = {std::vector<std::string>(40, "row")};
  table->reloadData();
  driver.pump();
  // selectRow first drags the table until row 30 lies wholly inside the frame, then taps it; the
  // checks below confirm both.
  driver.selectRow(*table, IndexPath{0, 30});
  EXPECT_EQ(source.selected, (std::vector<IndexPath>{{0, 30}}));
  const Rect row = table->rectForRow(IndexPath{0, 30});
  EXPECT_GE(row.y(), table->contentOffset().y);
  EXPECT_LE(row.maxY(), table->contentOffset().y + table->frame().height());

  // Scrolling goes only as far as the content: the last rows rest at the bottom.
  driver.scrollTo(*table, Point{0, 100000});
  // Scrolling is clamped at maximumOffset().
  EXPECT_EQ(table->contentOffset().y, table->maximumOffset().y);
  driver.scrollTo(*table, Point{0, 3});
  EXPECT_EQ(table->contentOffset().y, 3) << "a nudge shorter than a drag needs still moves it";
  table->scrollEnabled = false;
  // With scrolling turned off, the driver throws instead of moving the table.
  EXPECT_THROW(driver.scrollTo(*table, Point{0, 200}), std::runtime_error);
}

TEST_F(TableViewTest, DeleteWithoutUpdatingTheDataSourceIsAnError) {
  // The source still reports three rows in section 0, so the table rejects this delete.
  EXPECT_THROW(table->deleteRows({IndexPath{0, 0}}), std::logic_error);
}
