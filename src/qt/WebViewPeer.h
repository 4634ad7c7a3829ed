#pragma once

#include <QWebEnginePage>
#include <memory>

#include "qt/ViewPeer.h"
#include "ui/WebView.h"

class QWebEngineView;

namespace qt {

class WebViewPeer;

// Asks the model web view's delegate about every navigation the page starts,
// in its main frame or in a frame inside it; the loads the model itself asked
// for are already decided.
class BridgePage : public QWebEnginePage {
 public:
  BridgePage(WebViewPeer& peer, QObject* parent) : QWebEnginePage(parent), peer_(peer) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

 private:
  WebViewPeer& peer_;
};

// A model web view shown by QWebEngineView; it is the model's engine.
// Load ends are reported only for loads the model accepted: Qt reports a
// refused navigation as a failed (or finished) load, which must not reach
// the screen as a second didFinishLoad.
class WebViewPeer : public ViewPeer, public ui::WebEngine {
 public:
  WebViewPeer(std::shared_ptr<ui::WebView> view, QtWindow& window, QWidget* parent);
  ~WebViewPeer() override;

  void loadHTML(const std::string& html, const std::string& baseURL) override;
  void loadURL(const std::string& url, double timeoutSeconds) override;
  std::string evaluate(const std::string& script) override;
  void stop() override;

  bool engineLoading() const { return accepted_ || pending_; }
  QWebEngineView& engineView() { return *engine_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class BridgePage;
  void configurePage();
  bool decide(const QUrl& url, QWebEnginePage::NavigationType type);
  bool decideFrame(const QUrl& url, QWebEnginePage::NavigationType type);
  void loadStarted();
  void loadFinished(bool ok);

  std::weak_ptr<ui::WebView> web_;
  QWebEngineView* engine_;
  BridgePage* page_;
  bool programmatic_ = false;  // the next navigation is a load the model asked for
  bool accepted_ = false;      // a navigation was allowed and has not started yet
  bool pending_ = false;       // an allowed load is running
};

}  // namespace qt
