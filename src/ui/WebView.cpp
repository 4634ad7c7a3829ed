/*
 * Keeps a web view's load state and hands loads to an optional rendering engine. Loads started
 * from code go through schedule, which posts them to the main loop. Each request bumps a
 * generation counter, so only the newest one still pending may start; start then records the load,
 * notifies the delegate and passes it to the engine. current_ remembers the last load so an engine
 * attached later can replay it. The page side reports its own navigations, frame navigations and
 * the end of a load, and each is checked with the delegate or guarded by loading_.
 */
#include "ui/WebView.h"

#include "platform/Context.h"
#include "ui/Thread.h"

namespace ui {

WebView::~WebView() = default;

// The generation is taken when the request is made: a later load, a stop or a page navigation
// raises generation_, and this task then does nothing.
void WebView::schedule(Pending pending) {
  const auto generation = ++generation_;
  std::weak_ptr<View> weak = weak_from_this();
  // The task holds only a weak pointer, so a web view destroyed before the main loop turns is
  // skipped rather than kept alive.
  platform::ctx().mainLoop->post([weak, generation, pending = std::move(pending)] {
    auto self = std::static_pointer_cast<WebView>(weak.lock());
    if (!self || self->generation_ != generation) return;  // replaced by a later load
    // The delegate is asked about an HTML load under its base address, or "about:blank" when there
    // is none.
    const std::string url =
        pending.isHTML ? (pending.base.empty() ? "about:blank" : pending.base) : pending.url;
    if (self->delegate_ && !self->delegate_->shouldStartLoad(*self, url, NavigationType::Other)) return;
    self->start(pending);
  });
}

void WebView::start(const Pending& pending) {
  // current_ is stored before the engine is called so attachEngine can replay this load.
  current_ = pending;
  loading_ = true;
  if (pending.isHTML) {
    html_ = pending.html;
    baseURL_ = pending.base;
    url_ = pending.base;
  } else {
    // A URL load clears the HTML fields so html() and baseURL() describe only HTML loads.
    html_.clear();
    baseURL_.clear();
    url_ = pending.url;
  }
  changed();
  if (delegate_) delegate_->didStartLoad(*this);
  if (engine_) {
    if (pending.isHTML)
      engine_->loadHTML(pending.html, pending.base);
    else
      engine_->loadURL(pending.url, pending.timeout);
  }
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  UI_ASSERT_THREAD();
  // HTML loads carry the default 60-second timeout; only URL loads pass it on to the engine.
  schedule(Pending{true, html, baseURL, {}, 60});
}

void WebView::loadRequest(const std::string& url, double timeoutSeconds) {
  UI_ASSERT_THREAD();
  schedule(Pending{false, {}, {}, url, timeoutSeconds});
}

void WebView::stopLoading() {
  // Raising the generation also drops a load still waiting in the main loop.
  ++generation_;
  if (engine_) engine_->stop();
  loading_ = false;
  changed();
}

std::string WebView::evaluateJavaScript(const std::string& script) {
  UI_ASSERT_THREAD();
  // Every script is recorded, with or without an engine.
  scripts_.push_back(script);
  if (engine_) return engine_->evaluate(script);
  return responder_ ? responder_(script) : std::string();
}

void WebView::attachEngine(WebEngine* engine) {
  engine_ = engine;
  // Replays the current load, whether or not it has finished.
  if (engine_ && current_) {
    if (current_->isHTML)
      engine_->loadHTML(current_->html, current_->base);
    else
      engine_->loadURL(current_->url, current_->timeout);
  }
}

void WebView::detachEngine(WebEngine* engine) {
  // Clears only when the same engine detaches, so an old backend detaching after a new one
  // attached leaves the new one in place.
  if (engine_ == engine) engine_ = nullptr;
}

bool WebView::requestNavigation(const std::string& url, NavigationType type) {
  UI_ASSERT_THREAD();
  if (delegate_ && !delegate_->shouldStartLoad(*this, url, type)) return false;
  // Drops any scheduled load. The engine is not called: only the model state and the delegate are
  // updated.
  ++generation_;
  current_ = Pending{false, {}, {}, url, 60};
  loading_ = true;
  html_.clear();
  baseURL_.clear();
  url_ = url;
  changed();
  if (delegate_) delegate_->didStartLoad(*this);
  return true;
}

bool WebView::requestFrameNavigation(const std::string& url, NavigationType type) {
  UI_ASSERT_THREAD();
  return !delegate_ || delegate_->shouldStartFrameLoad(*this, url, type);
}

void WebView::finishLoad() {
  // Both end callbacks are ignored after stopLoading or an earlier end, so the delegate hears
  // about each load's end at most once.
  if (!loading_) return;
  loading_ = false;
  changed();
  if (delegate_) delegate_->didFinishLoad(*this);
}

void WebView::failLoad(const std::string& error) {
  if (!loading_) return;
  loading_ = false;
  changed();
  if (delegate_) delegate_->didFailLoad(*this, error);
}

}  // namespace ui
