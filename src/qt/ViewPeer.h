#pragma once

#include <QSizeF>
#include <QWidget>
#include <memory>

#include "ui/View.h"

namespace qt {

class QtWindow;

// The widget that shows one model view at the model's geometry times the
// window's scale: it paints what every view has (background colour and
// picture, rounded corners, border), and a subclass per view kind draws what
// is particular to that kind (see PeerFactory). Peers take no input
// themselves; mouse events travel up to the window, which sends them into
// the model.
class ViewPeer : public QWidget {
 public:
  ViewPeer(std::shared_ptr<ui::View> view, QtWindow& window, QWidget* parent);

  std::shared_ptr<ui::View> view() const { return view_.lock(); }
  std::uint64_t viewId() const { return viewId_; }
  // Opacity of the view times its ancestors' (set at each sync).
  void setEffectiveOpacity(double opacity);
  // The scale and rotation (radians) the view is drawn at about the widget's
  // centre, its own and its ancestors' together; `content` is its size in
  // pixels before the scale.
  void setPresentation(double scale, double rotation, QSizeF content);
  double presentationScale() const { return scale_; }
  double presentationRotation() const { return rotation_; }
  // Whether the drawing moves on with the clock alone (a turning busy
  // indicator): the window repaints such peers on every pass.
  virtual bool drawsTheClock() const { return false; }
  double scale() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Draws what is particular to the view's kind inside `rect` (pixels); a
  // plain view has nothing more.
  virtual void paintContent(QPainter& painter, ui::View& view, const QRectF& rect);

  QtWindow& window_;

 private:
  std::weak_ptr<ui::View> view_;
  std::uint64_t viewId_;
  double opacity_ = 1.0;
  double scale_ = 1.0;
  double rotation_ = 0.0;
  QSizeF content_;
};

}  // namespace qt
