/*
 * Builds views for bar items and spaces them across a toolbar. setItems turns each item into a
 * view and gives each flexible space an unattached placeholder, so itemViews_ stays index-aligned
 * with items_. layoutSubviews then shares the width left after fixed items and 10-point gaps
 * equally among the flexible spaces.
 */
#include "ui/Toolbar.h"

#include "ui/Button.h"
#include "ui/FontMetrics.h"

namespace ui {

void BarButtonItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Reaches the item's button only while it still exists; the enabled flag is stored either way.
  if (auto* button = dynamic_cast<Control*>(button_.lock().get())) button->setEnabled(enabled);
}

std::shared_ptr<View> viewForBarItem(BarButtonItem& item, double barHeight) {
  if (item.customView) return item.customView;
  if (item.fixedSpaceWidth > 0) return make<View>(Rect(0, 0, item.fixedSpaceWidth, barHeight));
  auto button = make<Button>();
  const Font font = Font::boldSystem(12);
  button->setTitleFont(font);
  button->setTitle(item.title);
  if (!item.image.empty()) button->setImage(item.image);
  button->setTag(item.tag);
  button->setEnabled(item.enabled());
  item.attachButton(button);
  const double width =
      std::max(item.image.empty() ? 0.0 : 30.0, FontMetrics::current().textWidth(item.title, font) + 20);
  button->setFrame(Rect(0, (barHeight - 30) / 2, width, 30));
  // The action is copied now, so later changes to item.action do not reach this button.
  auto action = item.action;
  button->addTarget(ControlEvent::TouchUpInside, [action](Control&) {
    if (action) action();
  });
  return button;
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
  for (auto& view : itemViews_)
    view->removeFromSuperview();
  itemViews_.clear();
  items_ = std::move(items);
  for (auto& item : items_) {
    auto view = item->flexibleSpace ? nullptr : viewForBarItem(*item, frame().height());
    if (view) addSubview(view);
    itemViews_.push_back(view ? view : make<View>());
  }
  setNeedsLayout();
  layoutIfNeeded();
}

void Toolbar::layoutSubviews() {
  double fixed = 0;
  int flexible = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->flexibleSpace)
      ++flexible;
    else
      fixed += itemViews_[i]->frame().width();
  }
  const double gaps = 10.0 * static_cast<double>(items_.size() + 1);
  const double spare = std::max(0.0, frame().width() - fixed - gaps);
  double x = 10;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->flexibleSpace) {
      // With width 320 and two 50-point items around one flexible space: fixed is 100, gaps 40 and
      // spare 180, and the items land at x = 10 and x = 260. Without flexible items this branch
      // never runs, so flexible is never zero here.
      x += spare / flexible + 10;
      continue;
    }
    auto& view = itemViews_[i];
    Rect f = view->frame();
    view->setFrame(Rect(x, (frame().height() - f.height()) / 2, f.width(), f.height()));
    x += f.width() + 10;
  }
}

}  // namespace ui
