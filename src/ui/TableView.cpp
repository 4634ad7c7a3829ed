/*
 * Lays out a table from a data source and a delegate into cached per-section geometry (header, row
 * tops and heights, footer) that reloadData marks dirty and ensureLoaded rebuilds on the next
 * layout or query. Cell views exist only for rows overlapping the bounds, and they return to
 * per-identifier reuse pools as they leave. Row edits check the new row counts against the cached
 * ones and then reload everything. Taps, swipes and delete confirmation share the selected and
 * delete-row state kept here.
 */
#include "ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ui {
namespace {
// Also used for plain-style footers and for any footer that has a view or title.
constexpr double kPlainHeaderHeight = 22;
constexpr double kGroupedTitleHeight = 46;
// The default header or footer height in grouped style when there is no title.
constexpr double kGroupedGap = 10;
}  // namespace

TableView::TableView(Rect frame, TableStyle style) : ScrollView(frame), style_(style) {
  setBackgroundColor(style == TableStyle::Grouped ? rgb(215, 217, 223) : kWhite);
}

// The header height offsets every row, so the whole layout is reloaded.
void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  if (header_) header_->removeFromSuperview();
  header_ = std::move(view);
  if (header_) addSubview(header_);
  reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (footer_) footer_->removeFromSuperview();
  footer_ = std::move(view);
  if (footer_) addSubview(footer_);
  reloadData();
}

// Only marks the layout stale; rebuild happens at the next layout pass or query.
void TableView::reloadData() {
  dirty_ = true;
  setNeedsLayout();
}

void TableView::ensureLoaded() {
  if (dirty_) rebuild();
}

void TableView::layoutSubviews() {
  ensureLoaded();
  updateVisibleCells();
}

// The label starts at the full table width; rebuild then reframes it to the inset width.
std::shared_ptr<View> TableView::makeSectionLabel(const std::string& title, double height, bool header) {
  auto label = make<Label>(Rect(0, 0, frame().width(), height));
  label->setText(title);
  if (style_ == TableStyle::Plain) {
    label->setFont(Font::boldSystem(header ? 18 : 14));
    label->setTextColor(kWhite);
    label->setBackgroundColor(rgb(144, 159, 170));
  } else {
    label->setFont(Font::boldSystem(header ? 17 : 15));
    label->setTextColor(rgb(77, 87, 107));
  }
  return label;
}

// dirty_ is cleared first, so the numberOfRows call at the end reads the new layout instead of
// recursing.
void TableView::rebuild() {
  dirty_ = false;
  for (auto& [path, cell] : visible_) {
    cell->removeFromSuperview();
    // Cells without a reuse identifier are dropped rather than pooled.
    if (!cell->reuseIdentifier().empty()) reusePool_[cell->reuseIdentifier()].push_back(cell);
  }
  visible_.clear();
  for (auto& section : sections_) {
    if (section.headerView) section.headerView->removeFromSuperview();
    if (section.footerView) section.footerView->removeFromSuperview();
  }
  sections_.clear();
  // Any delete confirmation is cleared, since its row may no longer exist.
  deleteRow_.reset();

  const double width = frame().width();
  double y = 0;
  if (header_) {
    header_->setFrame(Rect(0, 0, width, header_->frame().height()));
    y = header_->frame().height();
  }
  // A negative section count is treated as none.
  const int count = dataSource_ ? std::max(0, dataSource_->numberOfSections(*this)) : 0;
  for (int s = 0; s < count; ++s) {
    SectionLayout layout;
    // Header: the delegate's view, else the data source's title.
    auto title = dataSource_->titleForHeader(*this, s);
    std::shared_ptr<View> headerView = delegate_ ? delegate_->viewForHeader(*this, s) : nullptr;
    // A non-negative delegate height wins, then sectionHeaderHeight, then the style default: in
    // plain style, 22 with a view or title and 0 otherwise; in grouped style, 46 with a title and
    // 10 otherwise.
    double h = delegate_ ? delegate_->heightForHeader(*this, s) : -1;
    if (h < 0) h = sectionHeaderHeight;
    if (h < 0) {
      if (style_ == TableStyle::Plain)
        h = (headerView || title) ? kPlainHeaderHeight : 0;
      else
        h = title ? kGroupedTitleHeight : kGroupedGap;
    }
    // A title label is built only when the delegate supplied no view.
    if (!headerView && title) headerView = makeSectionLabel(*title, h, true);
    layout.headerTop = y;
    layout.headerHeight = h;
    if (headerView) {
      headerView->setFrame(Rect(rowInset(), y, width - 2 * rowInset(), h));
      addSubview(headerView);
      layout.headerView = headerView;
    }
    y += h;
    const int rows = std::max(0, dataSource_->numberOfRows(*this, s));
    for (int r = 0; r < rows; ++r) {
      double rh = delegate_ ? delegate_->heightForRow(*this, IndexPath{s, r}) : -1;
      // With rowHeight 44 and a header ending at y = 22, three rows get tops 22, 66 and 110, and y
      // ends at 154.
      if (rh < 0) rh = rowHeight;
      layout.rowTops.push_back(y);
      layout.rowHeights.push_back(rh);
      y += rh;
    }
    auto footerTitle = dataSource_->titleForFooter(*this, s);
    std::shared_ptr<View> footerView = delegate_ ? delegate_->viewForFooter(*this, s) : nullptr;
    double fh = delegate_ ? delegate_->heightForFooter(*this, s) : -1;
    if (fh < 0) fh = sectionFooterHeight;
    // The footer falls back to 22 with a view or title, otherwise 10 in grouped style and 0 in
    // plain style.
    if (fh < 0)
      fh = (footerView || footerTitle) ? kPlainHeaderHeight
                                       : (style_ == TableStyle::Grouped ? kGroupedGap : 0);
    if (!footerView && footerTitle) footerView = makeSectionLabel(*footerTitle, fh, false);
    layout.footerTop = y;
    layout.footerHeight = fh;
    if (footerView) {
      footerView->setFrame(Rect(rowInset(), y, width - 2 * rowInset(), fh));
      addSubview(footerView);
      layout.footerView = footerView;
    }
    y += fh;
    sections_.push_back(std::move(layout));
  }
  if (footer_) {
    footer_->setFrame(Rect(0, y, width, footer_->frame().height()));
    y += footer_->frame().height();
  }
  setContentSize(Size{width, y});
  // A selection whose row no longer exists is dropped.
  if (selected_ && (selected_->section >= count || selected_->row >= numberOfRows(selected_->section)))
    selected_.reset();
}

void TableView::updateVisibleCells() {
  // Stale geometry would place cells wrongly, so this waits for rebuild.
  if (dirty_ || !dataSource_) return;
  const Rect view = bounds();
  // Put away cells that left the visible area.
  for (auto it = visible_.begin(); it != visible_.end();) {
    const Rect r = rectForRow(it->first);
    // Rows that only touch an edge count as off-screen; with bounds covering y 0 to 460, a row
    // starting at 460 is recycled.
    if (r.maxY() <= view.y() || r.y() >= view.maxY()) {
      it->second->removeFromSuperview();
      if (!it->second->reuseIdentifier().empty())
        reusePool_[it->second->reuseIdentifier()].push_back(it->second);
      it = visible_.erase(it);
    } else {
      ++it;
    }
  }
  for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
    const auto& layout = sections_[static_cast<std::size_t>(s)];
    for (int r = 0; r < static_cast<int>(layout.rowTops.size()); ++r) {
      const IndexPath path{s, r};
      const Rect rect = rectForRow(path);
      if (rect.maxY() <= view.y() || rect.y() >= view.maxY() || visible_.count(path)) continue;
      auto cell = dataSource_->cellForRow(*this, path);
      // The data source must supply a cell for every visible row.
      if (!cell) throw std::logic_error("table data source returned no cell");
      cell->setFrame(rect);
      cell->setSelected(selected_ == path);
      cell->setNeedsLayout();
      if (delegate_) delegate_->willDisplayCell(*this, *cell, path);
      // Cells below separators and section headers.
      insertSubview(cell, 0);
      visible_[path] = cell;
    }
  }
}

// Pools are last-in first-out; null tells the data source to make a new cell.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
  auto it = reusePool_.find(identifier);
  if (it == reusePool_.end() || it->second.empty()) return nullptr;
  auto cell = it->second.back();
  it->second.pop_back();
  cell->prepareForReuse();
  return cell;
}

int TableView::numberOfSections() {
  // Queries rebuild on demand, so they reflect the data source even before a layout pass.
  ensureLoaded();
  return static_cast<int>(sections_.size());
}

int TableView::numberOfRows(int section) {
  ensureLoaded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
  return static_cast<int>(sections_[static_cast<std::size_t>(section)].rowTops.size());
}

Rect TableView::rectForRow(IndexPath path) {
  ensureLoaded();
  if (path.section < 0 || path.section >= static_cast<int>(sections_.size())) return {};
  const auto& layout = sections_[static_cast<std::size_t>(path.section)];
  if (path.row < 0 || path.row >= static_cast<int>(layout.rowTops.size())) return {};
  return Rect(rowInset(), layout.rowTops[static_cast<std::size_t>(path.row)],
              frame().width() - 2 * rowInset(), layout.rowHeights[static_cast<std::size_t>(path.row)]);
}

Rect TableView::rectForHeader(int section) {
  ensureLoaded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return {};
  const auto& layout = sections_[static_cast<std::size_t>(section)];
  // Unlike rows, header rects span the full width, with no inset.
  return Rect(0, layout.headerTop, frame().width(), layout.headerHeight);
}

View* TableView::headerViewForSection(int section) {
  ensureLoaded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return nullptr;
  return sections_[static_cast<std::size_t>(section)].headerView.get();
}

// Scans every row, so the cost grows with the row count.
std::optional<IndexPath> TableView::indexPathForRowAt(Point p) {
  ensureLoaded();
  for (int s = 0; s < static_cast<int>(sections_.size()); ++s)
    for (int r = 0; r < numberOfRows(s); ++r)
      if (rectForRow(IndexPath{s, r}).contains(p)) return IndexPath{s, r};
  return std::nullopt;
}

// Only on-screen cells are known, so an off-screen cell gives nullopt.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  for (auto& [path, shown] : visible_)
    if (shown.get() == &cell) return path;
  return std::nullopt;
}

// Forces layout and cell creation, so a row that should be visible has a cell; off-screen rows
// give null.
TableViewCell* TableView::cellForRow(IndexPath path) {
  layoutIfNeeded();
  ensureLoaded();
  updateVisibleCells();
  auto it = visible_.find(path);
  return it == visible_.end() ? nullptr : it->second.get();
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
  ensureLoaded();
  updateVisibleCells();
  std::vector<std::shared_ptr<TableViewCell>> cells;
  for (auto& [path, cell] : visible_)
    cells.push_back(cell);
  return cells;
}

// Counts are taken from the cached layout, which still holds the pre-edit data. If section 0 had 5
// rows and 2 deletions target it, the data source must now report 3, or this throws; sections
// missing from the cache count as 0 rows.
void TableView::checkCounts(int expectedDelta, const std::vector<IndexPath>& rows) {
  std::map<int, int> before;
  for (int s = 0; s < static_cast<int>(sections_.size()); ++s)
    before[s] = numberOfRows(s);
  std::map<int, int> change;
  for (auto& path : rows)
    change[path.section] += expectedDelta;
  for (auto& [section, delta] : change) {
    const int now = dataSource_ ? dataSource_->numberOfRows(*this, section) : 0;
    if (now != before[section] + delta)
      throw std::logic_error("invalid table update: section " + std::to_string(section) + " had " +
                             std::to_string(before[section]) + " rows, now " + std::to_string(now) +
                             ", expected " + std::to_string(before[section] + delta));
  }
}

void TableView::deleteRows(const std::vector<IndexPath>& rows, RowAnimation) {
  ensureLoaded();
  checkCounts(-1, rows);
  // After validation, the whole table reloads and lays out at once.
  reloadData();
  layoutIfNeeded();
}

void TableView::insertRows(const std::vector<IndexPath>& rows, RowAnimation) {
  ensureLoaded();
  checkCounts(+1, rows);
  reloadData();
  layoutIfNeeded();
}

// Cached geometry is kept, so reloaded rows keep their old heights; only their cells are
// re-requested.
void TableView::reloadRows(const std::vector<IndexPath>& rows, RowAnimation) {
  ensureLoaded();
  for (auto& path : rows) {
    auto it = visible_.find(path);
    if (it == visible_.end()) continue;
    it->second->removeFromSuperview();
    if (!it->second->reuseIdentifier().empty())
      reusePool_[it->second->reuseIdentifier()].push_back(it->second);
    visible_.erase(it);
  }
  updateVisibleCells();
}

// Scrolls the least distance needed: with an offset of 0, a height of 400 and a row spanning 500
// to 544, y becomes 144, clamped to the scrollable range.
void TableView::scrollToRow(IndexPath path, bool animated) {
  const Rect r = rectForRow(path);
  const Point max = maximumOffset();
  double y = contentOffset().y;
  if (r.y() < y) y = r.y();
  if (r.maxY() > y + frame().height()) y = r.maxY() - frame().height();
  setContentOffset(Point{contentOffset().x, std::clamp(y, 0.0, std::max(0.0, max.y))}, animated);
  updateVisibleCells();
}

// Only visible cells are updated here; cells shown later get their state in updateVisibleCells. No
// delegate calls are made.
void TableView::selectRow(std::optional<IndexPath> path, bool) {
  if (selected_) {
    if (auto it = visible_.find(*selected_); it != visible_.end()) it->second->setSelected(false);
  }
  selected_ = path;
  if (path) {
    if (auto it = visible_.find(*path); it != visible_.end()) it->second->setSelected(true);
  }
}

void TableView::deselectRow(IndexPath path, bool) {
  if (selected_ == path) selectRow(std::nullopt);
}

void TableView::setEditing(bool editing, bool) {
  editing_ = editing;
  // Leaving editing also hides a shown delete button.
  if (!editing && deleteRow_) {
    if (auto* cell = cellForRow(*deleteRow_)) cell->setShowingDeleteConfirmation(false);
    deleteRow_.reset();
  }
  changed();
}

void TableView::userSelectRow(IndexPath path) {
  if (!allowsSelection || numberOfRows(path.section) <= path.row) return;
  // While a delete button shows, a tap only dismisses it and selects nothing.
  if (deleteRow_) {  // a tap elsewhere dismisses a shown delete button
    setEditing(false);
    return;
  }
  // The delegate may redirect the selection or cancel it by returning nullopt.
  std::optional<IndexPath> target = delegate_ ? delegate_->willSelectRow(*this, path) : path;
  if (!target) return;
  // The previous row is deselected and reported before the new one is selected.
  if (selected_ && selected_ != target) {
    auto old = *selected_;
    selectRow(std::nullopt);
    if (delegate_) delegate_->didDeselectRow(*this, old);
  }
  selectRow(target);
  if (delegate_) delegate_->didSelectRow(*this, *target);
}

bool TableView::canSwipeRow(IndexPath path) {
  if (!dataSource_ || numberOfRows(path.section) <= path.row) return false;
  if (!dataSource_->canEditRow(*this, path)) return false;
  // Without a delegate, any row the data source marks editable can be swiped.
  return !delegate_ || delegate_->editingStyleForRow(*this, path) == EditingStyle::Delete;
}

void TableView::showDeleteButton(IndexPath path) {
  deleteRow_ = path;
  editing_ = true;
  // The delegate supplies the button title; otherwise a fixed default is used.
  const std::string title = delegate_ ? delegate_->titleForDeleteConfirmation(*this, path) : "删除";
  if (auto* cell = cellForRow(path)) cell->setShowingDeleteConfirmation(true, title);
  changed();
}

void TableView::confirmDelete(IndexPath path) {
  // Acts only for the row whose delete button is showing.
  if (deleteRow_ != path || !dataSource_) return;
  // State is cleared before the data source commits, so any reload it triggers starts clean.
  deleteRow_.reset();
  editing_ = false;
  if (auto* cell = cellForRow(path)) cell->setShowingDeleteConfirmation(false);
  dataSource_->commitEditingStyle(*this, EditingStyle::Delete, path);
}

void TableView::deleteButtonTapped(TableViewCell& cell) {
  if (auto path = indexPathForCell(cell)) confirmDelete(*path);
}

bool TableView::handleTap(Point local) {
  // Local points are in bounds (content) coordinates, as rows are.
  const Point content = local;
  auto path = indexPathForRowAt(content);
  if (!path) return View::handleTap(local);
  auto* cell = cellForRow(*path);
  // The detail button's hit area is the cell's last 44 points, used only when there is no custom
  // accessory view and no delete button showing.
  if (!deleteRow_ && cell && cell->accessoryType() == Accessory::DetailDisclosureButton &&
      !cell->accessoryView() && content.x >= cell->frame().maxX() - 44) {
    if (delegate_) delegate_->accessoryButtonTapped(*this, *path);
    return true;
  }
  userSelectRow(*path);
  return true;
}

bool TableView::dragBegan(Point local, Point firstMove) {
  // A first move of (8, 3) counts as across; a move of (3, 8) scrolls.
  const bool across = std::abs(firstMove.x) > std::abs(firstMove.y);
  if (across && !canScrollHorizontally() && userInteractionEnabled()) {
    auto path = indexPathForRowAt(local);
    // A shown delete button lets any row start a swipe, so the swipe can dismiss it.
    if (path && (deleteRow_ || canSwipeRow(*path))) {
      swipe_ = Swipe{*path, 0};
      return true;
    }
  }
  return ScrollView::dragBegan(local, firstMove);
}

void TableView::dragMoved(Point local, double fingerDx, double fingerDy) {
  if (swipe_) {
    // Only the distance is accumulated; nothing moves during the swipe.
    swipe_->across += fingerDx;
    return;
  }
  ScrollView::dragMoved(local, fingerDx, fingerDy);
}

void TableView::dragEnded(bool cancelled) {
  if (!swipe_) return ScrollView::dragEnded(cancelled);
  const Swipe swipe = *swipe_;
  swipe_.reset();
  // A swipe in either direction counts once its total reaches kSwipePoints.
  if (cancelled || std::abs(swipe.across) < kSwipePoints) return;
  // A swipe while a delete button shows puts it away, as a tap does.
  if (deleteRow_) return setEditing(false);
  if (canSwipeRow(swipe.row)) showDeleteButton(swipe.row);
}

}  // namespace ui
