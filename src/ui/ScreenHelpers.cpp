#include "ui/ScreenHelpers.h"

#include "ui/Animation.h"
#include "ui/SuggestionView.h"
#include "ui/Thread.h"
#include "ui/WaitView.h"
#include "ui/Window.h"

namespace ui {
namespace {

// Holds the single wait view of a context; empty when none is shown.
struct WaitSlot {
  std::shared_ptr<WaitView> view;
};

WaitSlot& waitSlot() {
  return perContext<WaitSlot>("ui.waitView");
}

constexpr double kWaitFadeSeconds = 0.3;

}  // namespace

std::shared_ptr<SuggestionView> showSuggestion(const std::string& text) {
  return showSuggestion(text, 1.0);
}

std::shared_ptr<SuggestionView> showSuggestion(const std::string& text, double seconds) {
  UI_ASSERT_THREAD();
  auto view = make<SuggestionView>(text);
  Window::main().overlayLayer().addSubview(view);
  view->run(seconds);
  return view;
}

std::shared_ptr<WaitView> showWaitView(const std::optional<std::string>& text,
                                       const std::optional<std::string>& tip) {
  UI_ASSERT_THREAD();
  auto& slot = waitSlot();
  // Reuses the view on screen, so repeated calls only change its text and tip.
  if (!slot.view) {
    slot.view = make<WaitView>();
    Window::main().overlayLayer().addSubview(slot.view);
  }
  // Stops any running animation on the view and shows it fully opaque.
  Animator::current().cancelAnimations(*slot.view);
  slot.view->setAlpha(1);
  slot.view->setText(text);
  slot.view->setTip(tip);
  return slot.view;
}

void removeWaitView() {
  UI_ASSERT_THREAD();
  auto& slot = waitSlot();
  if (!slot.view) return;
  // The slot is emptied before the fade starts, so currentWaitView() is already null and the next
  // showWaitView() builds a fresh view while this one fades out.
  auto view = std::move(slot.view);
  slot.view.reset();
  // The completion captures the view by value, keeping it alive until it leaves the overlay after
  // 0.3 seconds.
  Animator::current().animate(
      kWaitFadeSeconds, [&] { view->setAlpha(0); }, [view](bool) { view->removeFromSuperview(); });
}

WaitView* currentWaitView() {
  return waitSlot().view.get();
}

}  // namespace ui
