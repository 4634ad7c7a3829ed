#pragma once

#include <compare>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/ScrollView.h"
#include "ui/TableViewCell.h"

namespace ui {

struct IndexPath {
  int section = 0;
  int row = 0;
  auto operator<=>(const IndexPath&) const = default;
};

enum class TableStyle { Plain, Grouped };
enum class EditingStyle { None, Delete, Insert };
enum class RowAnimation { None, Fade, Right, Left, Top, Bottom };

class TableView;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSections(TableView&) { return 1; }
  virtual int numberOfRows(TableView&, int section) = 0;
  virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath indexPath) = 0;
  virtual std::optional<std::string> titleForHeader(TableView&, int section) {
    (void)section;
    return std::nullopt;
  }
  virtual std::optional<std::string> titleForFooter(TableView&, int section) {
    (void)section;
    return std::nullopt;
  }
  // Rows are editable (swipe-to-delete) only when this says so.
  virtual bool canEditRow(TableView&, IndexPath) { return false; }
  virtual void commitEditingStyle(TableView&, EditingStyle, IndexPath) {}
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // Negative values mean "use the table's default".
  virtual double heightForRow(TableView&, IndexPath) { return -1; }
  virtual double heightForHeader(TableView&, int section) {
    (void)section;
    return -1;
  }
  virtual std::shared_ptr<View> viewForHeader(TableView&, int section) {
    (void)section;
    return nullptr;
  }
  virtual double heightForFooter(TableView&, int section) {
    (void)section;
    return -1;
  }
  virtual std::shared_ptr<View> viewForFooter(TableView&, int section) {
    (void)section;
    return nullptr;
  }
  virtual std::optional<IndexPath> willSelectRow(TableView&, IndexPath indexPath) { return indexPath; }
  virtual void didSelectRow(TableView&, IndexPath) {}
  virtual void didDeselectRow(TableView&, IndexPath) {}
  virtual void accessoryButtonTapped(TableView&, IndexPath) {}
  virtual EditingStyle editingStyleForRow(TableView&, IndexPath) { return EditingStyle::Delete; }
  virtual std::string titleForDeleteConfirmation(TableView&, IndexPath) { return "删除"; }
  virtual void willDisplayCell(TableView&, TableViewCell&, IndexPath) {}
};

// Sections of rows from a data source. Cells are requested only for the rows
// in view and reused by identifier, as on the phone.
class TableView : public ScrollView {
 public:
  explicit TableView(Rect frame = {}, TableStyle style = TableStyle::Plain);
  const char* className() const override { return "TableView"; }

  TableStyle style() const { return style_; }
  void setDataSource(TableViewDataSource* dataSource) {
    dataSource_ = dataSource;
    reloadData();
  }
  void setDelegate(TableViewDelegate* delegate) {
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
    reloadData();
  }
  TableViewDataSource* dataSource() const { return dataSource_; }
  TableViewDelegate* tableDelegate() const { return delegate_; }

  double rowHeight = 44;
  double sectionHeaderHeight = -1;  // negative: the style's default
  double sectionFooterHeight = -1;
  bool allowsSelection = true;
  Color separatorColor = rgb(224, 224, 224);
  bool separatorNone = false;
  void setTableHeaderView(std::shared_ptr<View> view);
  void setTableFooterView(std::shared_ptr<View> view);
  View* tableHeaderView() const { return header_.get(); }
  View* tableFooterView() const { return footer_.get(); }

  void reloadData();
  void reloadRows(const std::vector<IndexPath>& rows, RowAnimation animation = RowAnimation::None);
  // The data source must already hold the new counts; a mismatch is a
  // programming error and throws std::logic_error, as the platform does.
  void deleteRows(const std::vector<IndexPath>& rows, RowAnimation animation = RowAnimation::None);
  void insertRows(const std::vector<IndexPath>& rows, RowAnimation animation = RowAnimation::None);

  int numberOfSections();
  int numberOfRows(int section);
  Rect rectForRow(IndexPath indexPath);
  Rect rectForHeader(int section);
  std::optional<IndexPath> indexPathForRowAt(Point contentPoint);
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  // The cell shown for the row, or null when the row is out of view.
  TableViewCell* cellForRow(IndexPath indexPath);
  std::vector<std::shared_ptr<TableViewCell>> visibleCells();
  View* headerViewForSection(int section);
  std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);

  void scrollToRow(IndexPath indexPath, bool animated = false);
  void selectRow(std::optional<IndexPath> indexPath, bool animated = false);
  void deselectRow(IndexPath indexPath, bool animated = false);
  std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
  bool editing() const { return editing_; }
  void setEditing(bool editing, bool animated = false);

  std::optional<IndexPath> rowShowingDelete() const { return deleteRow_; }
  // The delete button of a cell shown by this table was tapped.
  void deleteButtonTapped(TableViewCell& cell);

  // User input: a tap on a row selects it (or dismisses a shown delete
  // button); a finger drawn sideways across a row that may be deleted shows
  // its delete button; other drags scroll.
  static constexpr double kSwipePoints = 20;  // sideways travel a swipe needs
  bool handleTap(Point local) override;
  bool dragBegan(Point local, Point firstMove) override;
  void dragMoved(Point local, double fingerDx, double fingerDy) override;
  void dragEnded(bool cancelled) override;
  void layoutSubviews() override;

 protected:
  void contentOffsetChanged() override { updateVisibleCells(); }
  void didChangeSize() override { dirty_ = true; }

 private:
  struct SectionLayout {
    double headerTop = 0, headerHeight = 0;
    std::vector<double> rowTops, rowHeights;
    double footerTop = 0, footerHeight = 0;
    std::shared_ptr<View> headerView, footerView;
  };
  void rebuild();
  void ensureLoaded();
  void updateVisibleCells();
  void checkCounts(int expectedDelta, const std::vector<IndexPath>& rows);
  double rowInset() const { return style_ == TableStyle::Grouped ? 10 : 0; }
  std::shared_ptr<View> makeSectionLabel(const std::string& title, double height, bool header);
  void userSelectRow(IndexPath indexPath);
  bool canSwipeRow(IndexPath indexPath);
  void showDeleteButton(IndexPath indexPath);
  void confirmDelete(IndexPath indexPath);

  TableStyle style_;
  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* delegate_ = nullptr;
  std::shared_ptr<View> header_, footer_;
  std::vector<SectionLayout> sections_;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusePool_;
  std::optional<IndexPath> selected_;
  std::optional<IndexPath> deleteRow_;
  // A sideways drag over a row: the row and how far the finger went across.
  struct Swipe {
    IndexPath row;
    double across = 0;
  };
  std::optional<Swipe> swipe_;
  bool dirty_ = true;
  bool editing_ = false;
};

}  // namespace ui
