#pragma once

#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "qt/TransitionOverlays.h"
#include "ui/View.h"

namespace qt {

class FlipOverlay;
struct PeerPlacement;
class ViewPeer;

// The phone's screen in a desktop window: mirrors the model window's view
// tree into peer widgets (geometry = model frame x scale, as shown at the
// current clock while animations run) and turns mouse, wheel and key input
// into model input. The left mouse button is one finger: its press, moves and
// release are the touch's phases, and the model makes taps, long presses and
// drags of them. The wheel scrolls; Ctrl with the wheel pinches.
class QtWindow : public QWidget {
 public:
  explicit QtWindow(double scale = 2.0, QWidget* parent = nullptr);
  ~QtWindow() override;

  double scale() const { return scale_; }
  double clockNow() const;

  // Brings the peers up to date with the model; cheap when nothing changed.
  void sync(bool force = false);
  // The peer showing a model view (null when none).
  ViewPeer* peerFor(const ui::View& view) const;
  std::size_t peerCount() const { return peers_.size(); }
  // Whether a web peer is loading (screenshots wait for it).
  bool anyWebViewLoading() const;
  // The overlay drawing a view's flip or push while it runs (null otherwise).
  TransitionOverlay* transitionOverlayFor(const ui::View& view) const;
  FlipOverlay* flipOverlayFor(const ui::View& view) const;
  // What the input method asks: whether text is accepted and where it goes.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // A touch in progress ends as cancelled when the window loses the mouse.
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Text composed with an input method (pinyin and the like) arrives here.
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void syncView(const std::shared_ptr<ui::View>& view, QWidget* parentWidget, const PeerPlacement& parent,
                double parentOpacity, std::map<std::uint64_t, bool>& seen);
  void syncAnimated();
  // Ends a touch in progress as cancelled.
  void cancelTouch();
  ui::Point toModel(const QPointF& pixels) const {
    return ui::Point{pixels.x() / scale_, pixels.y() / scale_};
  }

  double scale_;
  std::map<std::uint64_t, ViewPeer*> peers_;
  std::vector<ViewPeer*> spinners_;  // peers that draw the clock (busy indicators)
  TransitionOverlays transitions_;
  std::uint64_t syncedRevision_ = 0;
  bool anyTransformed_ = false;  // a view was scaled or turned at the last full pass
  bool touching_ = false;        // the left button is down on the window
  bool acceptedText_ = false;    // whether a text input had the focus at the last pass
};

}  // namespace qt
