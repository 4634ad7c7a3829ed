#pragma once

#include <QWidget>
#include <memory>

#include "ui/View.h"

namespace qt {

class QtWindow;

// The widget that shows one model view: it paints the view's background,
// border, picture and text as the view's kind asks, at the model's geometry
// times the window's scale. Peers take no input themselves; mouse events
// travel up to the window, which sends them into the model.
class ViewPeer : public QWidget {
 public:
  ViewPeer(std::shared_ptr<ui::View> view, QtWindow& window, QWidget* parent);

  std::shared_ptr<ui::View> view() const { return view_.lock(); }
  std::uint64_t viewId() const { return viewId_; }
  // Opacity of the view times its ancestors' (set at each sync).
  void setEffectiveOpacity(double opacity);
  double scale() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Draws what is particular to the view's kind inside `rect` (pixels).
  virtual void paintContent(QPainter& painter, ui::View& view, const QRectF& rect);

  QtWindow& window_;

 private:
  std::weak_ptr<ui::View> view_;
  std::uint64_t viewId_;
  double opacity_ = 1.0;
};

// Drawing helpers shared by the peers.
QColor toQColor(const ui::Color& color);
void drawPicture(QPainter& painter, const ui::Image& image, const QRectF& rect,
                 ui::ContentMode mode = ui::ContentMode::ScaleToFill);
void drawPlaceholder(QPainter& painter, const QRectF& rect);

}  // namespace qt
