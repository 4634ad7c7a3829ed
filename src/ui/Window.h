#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/InterfaceOrientation.h"
#include "ui/TextInput.h"
#include "ui/TouchGesture.h"
#include "ui/View.h"
#include "ui/ViewController.h"

namespace ui {

class Alert;
class ActionSheet;

// The phone's screen (320 x 480 points with a 20-point status bar, 480 x 320
// when the screen on top turned to landscape): the root screen, modal
// screens above it and an overlay layer for alerts, sheets, the wait view
// and transient messages. One per platform context. Input from the driver or
// a backend enters here.
class Window : public View {
 public:
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 480;
  static constexpr double kStatusBarHeight = 20;
  static constexpr double kRotationSeconds = 0.3;

  Window();
  ~Window() override;
  const char* className() const override { return "Window"; }

  static Window& main();
  // Where a full screen's view sits: below the status bar.
  static Rect applicationFrameFor() { return Rect(0, kStatusBarHeight, kWidth, kHeight - kStatusBarHeight); }

  // Orientation. The device's is what the user holds; the interface's is
  // the one the screen on top accepted (see ViewController). Turning the
  // device turns the screen on top when it accepts the new orientation;
  // presenting or dismissing a screen turns back to portrait when the new
  // screen on top does not accept the current orientation.
  InterfaceOrientation interfaceOrientation() const { return orientation_; }
  InterfaceOrientation deviceOrientation() const { return device_; }
  void setDeviceOrientation(InterfaceOrientation orientation, bool animated = true);
  // After the screen on top changed: turns to the device's orientation when
  // the screen accepts it, otherwise keeps the current one if it still
  // accepts that, otherwise turns back to portrait.
  void attemptRotationToDeviceOrientation(bool animated);
  // The whole screen and the area below the status bar, as held now.
  Rect screenBounds() const { return Rect(0, 0, frame().width(), frame().height()); }
  Rect applicationFrame() const {
    return Rect(0, kStatusBarHeight, frame().width(), frame().height() - kStatusBarHeight);
  }

  void setRootViewController(std::shared_ptr<ViewController> controller);
  ViewController* rootViewController() const { return root_.get(); }
  // The screen shown on top: the last modal screen, else the root (not
  // descending into containers).
  ViewController* topPresentedController() const;

  // Modal presentation (driven by ViewController).
  void presentModal(ViewController& host, std::shared_ptr<ViewController> controller, bool animated);
  void dismissModal(ViewController& host, bool animated);

  View& overlayLayer() { return *overlay_; }
  View& statusBar() { return *statusBar_; }

  // Alerts and sheets on screen, oldest first.
  const std::vector<std::shared_ptr<Alert>>& alerts() const { return alerts_; }
  const std::vector<std::shared_ptr<ActionSheet>>& actionSheets() const { return sheets_; }
  void addAlert(std::shared_ptr<Alert> alert);
  void removeAlert(const Alert* alert);
  void addActionSheet(std::shared_ptr<ActionSheet> sheet);
  void removeActionSheet(const ActionSheet* sheet);

  // First responder: the text input that takes typing. Changing it posts
  // the keyboard notifications.
  bool makeFirstResponder(View* view, TextInput* input);
  View* firstResponder() const { return firstResponder_; }
  TextInput* firstResponderInput() const { return input_; }
  static Rect keyboardFrame() { return Rect(0, kHeight - 216, kWidth, 216); }

  // Lays out the whole tree (tables load their rows).
  void layoutAll() { layoutIfNeeded(); }

  // Input, in window points. A finger in phases: the window makes taps,
  // double taps, long presses and drags of them (see TouchGesture).
  void touch(TouchPhase phase, Point windowPoint);
  // A single tap that waits for a possible second tap is delivered now.
  void flushPendingTap() { gesture_.flushPendingTap(); }
  // Whether the finger down is dragging a view.
  bool isDraggingTouch() const { return gesture_.isDragging(); }
  // Two fingers pinching about a point (scale > 1 spreads them).
  bool pinchAt(Point windowPoint, double scale);
  // Whole gestures at once. Returns whether anything handled it.
  View* hitTest(Point windowPoint);
  bool tapAt(Point windowPoint);
  bool longPressAt(Point windowPoint);
  // Delivers a tap to a view at a point in its bounds (bubbling up).
  bool tapView(View& view, Point local);
  bool longPressView(View& view, Point local);
  // A wheel over the point moves the nearest scrollable view by (dx, dy)
  // points of content.
  bool scrollAt(Point windowPoint, double dx, double dy);
  void typeText(const std::string& text);
  void deleteBackward();
  void pressReturn();

 protected:
  void didChangeSize() override;
  void didAddSubview(View& subview) override;

 private:
  View* hitTest(View& view, Point local);
  void rotateTo(InterfaceOrientation orientation, bool animated);

  TouchGesture gesture_{*this};
  InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
  InterfaceOrientation device_ = InterfaceOrientation::Portrait;
  std::shared_ptr<View> statusBar_;
  std::shared_ptr<View> overlay_;
  std::shared_ptr<ViewController> root_;
  struct Presented {
    ViewController* host;
    std::shared_ptr<ViewController> controller;
  };
  std::vector<Presented> modals_;
  std::vector<std::shared_ptr<Alert>> alerts_;
  std::vector<std::shared_ptr<ActionSheet>> sheets_;
  View* firstResponder_ = nullptr;
  TextInput* input_ = nullptr;
  std::weak_ptr<View> firstResponderRef_;
};

}  // namespace ui
