/*
 * Draws the bar for the top item of a navigation stack. setItems hooks that item's change callback
 * to rebuild. rebuild recreates the left, right and title views from the item. layoutSubviews puts
 * the left view 5 points from the left edge and the right view 5 points from the right edge,
 * centres the title, and centres all three vertically within kHeight.
 */
#include "ui/NavigationBar.h"

#include "ui/Button.h"
#include "ui/FontMetrics.h"
#include "ui/Toolbar.h"

namespace ui {
namespace {
constexpr char kDefaultBackTitle[] = "返回";
}

NavigationBar::NavigationBar() : View(Rect(0, 0, 320, kHeight)) {
  setBackgroundColor(tint_);
  setAutoresizingMask(kFlexibleWidth);
}

void NavigationBar::setTintColor(const Color& color) {
  tint_ = color;
  setBackgroundColor(color);
}

void NavigationBar::setItems(std::vector<NavigationItem*> items) {
  // The old items are unhooked so that only the current top item can trigger a rebuild of this
  // bar.
  for (auto* item : items_)
    item->onChange = nullptr;
  items_ = std::move(items);
  if (!items_.empty()) items_.back()->onChange = [this] { rebuild(); };
  rebuild();
}

void NavigationBar::rebuild() {
  // Old views are detached only while they are still in this bar; a view already moved out of it
  // is left where it is.
  for (auto* v : {left_.get(), right_.get(), title_.get()})
    if (v && v->superview() == this) v->removeFromSuperview();
  left_.reset();
  right_.reset();
  title_.reset();
  if (items_.empty()) return;
  NavigationItem& top = *items_.back();
  if (top.leftBarButtonItem()) {
    left_ = viewForBarItem(*top.leftBarButtonItem(), kHeight);
  } else if (items_.size() > 1 && !top.hidesBackButton()) {
    const NavigationItem& previous = *items_[items_.size() - 2];
    std::string title = previous.backBarButtonItem() ? previous.backBarButtonItem()->title : previous.title();
    if (title.empty()) title = kDefaultBackTitle;
    auto back = BarButtonItem::withTitle(title, [this] {
      if (onBack) onBack();
    });
    left_ = viewForBarItem(*back, kHeight);
  }
  if (top.rightBarButtonItem()) right_ = viewForBarItem(*top.rightBarButtonItem(), kHeight);
  if (top.titleView()) {
    title_ = top.titleView();
  } else if (!top.title().empty()) {
    auto label = make<Label>();
    label->setText(top.title());
    label->setFont(Font::boldSystem(20));
    label->setTextColor(kWhite);
    label->setTextAlignment(TextAlignment::Center);
    // The label is as wide as its text in the bold 20-point font, capped at 200 points.
    const double w = std::min(FontMetrics::current().textWidth(top.title(), label->font()), 200.0);
    label->setFrame(Rect(0, 0, w, kHeight));
    title_ = label;
  }
  // The title is added first, so the left and right views lie above it where they overlap.
  for (auto& v : {title_, left_, right_})
    if (v) addSubview(v);
  layoutSubviews();
}

void NavigationBar::layoutSubviews() {
  const double w = frame().width();
  if (left_) {
    const Rect f = left_->frame();
    left_->setFrame(Rect(5, (kHeight - f.height()) / 2, f.width(), f.height()));
  }
  if (right_) {
    const Rect f = right_->frame();
    right_->setFrame(Rect(w - 5 - f.width(), (kHeight - f.height()) / 2, f.width(), f.height()));
  }
  if (title_) {
    const Rect f = title_->frame();
    // A title view with zero height is given the bar's full height.
    const double h = f.height() > 0 ? f.height() : kHeight;
    title_->setFrame(Rect((w - f.width()) / 2, (kHeight - h) / 2, f.width(), h));
  }
}

}  // namespace ui
