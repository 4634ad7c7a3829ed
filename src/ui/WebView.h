#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/View.h"

namespace ui {

enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class WebView;

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  // Returning false refuses the navigation (screens intercept command addresses).
  virtual bool shouldStartLoad(WebView&, const std::string& url, NavigationType) {
    (void)url;
    return true;
  }
  // A navigation inside a frame of the page (the pages send their commands
  // through one); it never becomes the web view's own load. Decided like the
  // page's own navigations unless the delegate tells them apart.
  virtual bool shouldStartFrameLoad(WebView& web, const std::string& url, NavigationType type) {
    return shouldStartLoad(web, url, type);
  }
  virtual void didStartLoad(WebView&) {}
  virtual void didFinishLoad(WebView&) {}
  virtual void didFailLoad(WebView&, const std::string& error) { (void)error; }
};

// What renders a web view (the Qt shell's QWebEngineView). Without an engine
// the model keeps the text and the driver finishes loads.
class WebEngine {
 public:
  virtual ~WebEngine() = default;
  virtual void loadHTML(const std::string& html, const std::string& baseURL) = 0;
  virtual void loadURL(const std::string& url, double timeoutSeconds) = 0;
  virtual std::string evaluate(const std::string& script) = 0;
  virtual void stop() = 0;
};

class WebView : public View {
 public:
  using View::View;
  ~WebView() override;
  const char* className() const override { return "WebView"; }

  void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }
  WebViewDelegate* delegate() const { return delegate_; }

  // Both ask the delegate first (on the next turn of the main loop, as the
  // platform does), then start loading.
  void loadHTMLString(const std::string& html, const std::string& baseURL);
  void loadRequest(const std::string& url, double timeoutSeconds = 60);
  void stopLoading();
  // Runs a script in the page and returns its result as text ("" without an
  // engine unless a script responder is set).
  std::string evaluateJavaScript(const std::string& script);

  bool isLoading() const { return loading_; }
  // The page text of the current load (HTML loads) and its base address.
  const std::string& html() const { return html_; }
  const std::string& baseURL() const { return baseURL_; }
  // The address of the current page (the request, or the base of an HTML load).
  const std::string& currentURL() const { return url_; }
  const std::vector<std::string>& evaluatedScripts() const { return scripts_; }
  bool scalesPageToFit = false;
  bool scrollEnabled = true;
  // The page's own scrolling: whether it bounces at its ends and shows a
  // vertical scroll indicator.
  bool bounces = true;
  bool showsVerticalScrollIndicator = true;

  // Headless stand-in for the page's script engine.
  void setScriptResponder(std::function<std::string(const std::string&)> responder) {
    responder_ = std::move(responder);
  }

  // Engine side: a backend attaches; a load already started is handed to it.
  void attachEngine(WebEngine* engine);
  void detachEngine(WebEngine* engine);
  WebEngine* engine() const { return engine_; }
  // The page starts a navigation (link, form, script): asks the delegate;
  // when allowed it becomes the current load. Returns the decision.
  bool requestNavigation(const std::string& url, NavigationType type);
  // A frame inside the page navigates: asks the delegate and answers; the
  // web view's own load is not touched.
  bool requestFrameNavigation(const std::string& url, NavigationType type);
  // The current load ended. Ignored when nothing is loading, so a refused
  // navigation can never produce a second finish.
  void finishLoad();
  void failLoad(const std::string& error);

 private:
  struct Pending {
    bool isHTML = true;
    std::string html, base, url;
    double timeout = 60;
  };
  void schedule(Pending pending);
  void start(const Pending& pending);

  WebViewDelegate* delegate_ = nullptr;
  WebEngine* engine_ = nullptr;
  std::function<std::string(const std::string&)> responder_;
  std::optional<Pending> current_;
  std::uint64_t generation_ = 0;
  bool loading_ = false;
  std::string html_, baseURL_, url_;
  std::vector<std::string> scripts_;
};

}  // namespace ui
