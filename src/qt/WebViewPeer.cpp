#include "qt/WebViewPeer.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/Context.h"
#include "qt/PageRequestPolicy.h"
#include "qt/QtWindow.h"

namespace qt {
namespace {

constexpr int kScriptTimeoutMs = 5000;

ui::NavigationType toModel(QWebEnginePage::NavigationType type) {
  switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
      return ui::NavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted:
      return ui::NavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
      return ui::NavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload:
      return ui::NavigationType::Reload;
    default:
      return ui::NavigationType::Other;
  }
}

}  // namespace

bool BridgePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  return isMainFrame ? peer_.decide(url, type) : peer_.decideFrame(url, type);
}

WebViewPeer::WebViewPeer(std::shared_ptr<ui::WebView> view, QtWindow& window, QWidget* parent)
    : ViewPeer(view, window, parent), web_(view) {
  engine_ = new QWebEngineView(this);
  page_ = new BridgePage(*this, engine_);
  engine_->setPage(page_);
  engine_->setGeometry(rect());
  configurePage();
  QObject::connect(page_, &QWebEnginePage::loadStarted, engine_, [this] { loadStarted(); });
  QObject::connect(page_, &QWebEnginePage::loadFinished, engine_, [this](bool ok) { loadFinished(ok); });
  view->attachEngine(this);
}

void WebViewPeer::configurePage() {
  // A page is laid out in points like the views around it: one CSS pixel is
  // one point, drawn at the window's pixels per point.
  page_->setZoomFactor(window_.scale());
  // The engine may start a new document at its default zoom: each load
  // ends at the window's scale again.
  QObject::connect(page_, &QWebEnginePage::loadFinished, engine_, [this](bool) {
    if (page_->zoomFactor() != window_.scale()) page_->setZoomFactor(window_.scale());
  });
  auto* settings = page_->settings();
  // Pages scroll by touch like every other view; no desktop scroll bars.
  settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
  // The application's own pages show pictures from the network (weather
  // icons); the request policy lets through pictures and nothing else.
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  const auto pictures = platform::ctx().documents() / "images";
  page_->setUrlRequestInterceptor(new PageRequestPolicy(QString::fromStdString(pictures.string()), page_));
}

WebViewPeer::~WebViewPeer() {
  if (auto web = web_.lock()) web->detachEngine(this);
}

void WebViewPeer::resizeEvent(QResizeEvent*) {
  engine_->setGeometry(rect());
}

bool WebViewPeer::decide(const QUrl& url, QWebEnginePage::NavigationType type) {
  if (programmatic_) {
    programmatic_ = false;
    accepted_ = true;
    return true;
  }
  auto web = web_.lock();
  if (!web) return false;
  const bool allowed = web->requestNavigation(url.toString().toStdString(), toModel(type));
  if (allowed) accepted_ = true;
  return allowed;
}

bool WebViewPeer::decideFrame(const QUrl& url, QWebEnginePage::NavigationType type) {
  // Pages send their commands through a hidden frame: the screen hears of
  // every frame navigation, but an allowed one loads inside the page and is
  // not the web view's own load (no start, finish or new address).
  auto web = web_.lock();
  return web && web->requestFrameNavigation(url.toString().toStdString(), toModel(type));
}

void WebViewPeer::loadStarted() {
  if (!accepted_) return;  // a refused navigation's start
  accepted_ = false;
  pending_ = true;
}

void WebViewPeer::loadFinished(bool ok) {
  if (!pending_) return;  // not a load the model accepted (a refused one)
  pending_ = false;
  auto web = web_.lock();
  if (!web) return;
  if (ok)
    web->finishLoad();
  else
    web->failLoad("load failed");
}

void WebViewPeer::loadHTML(const std::string& html, const std::string& baseURL) {
  programmatic_ = true;
  pending_ = false;
  page_->setHtml(QString::fromStdString(html), QUrl(QString::fromStdString(baseURL)));
}

void WebViewPeer::loadURL(const std::string& url, double) {
  programmatic_ = true;
  pending_ = false;
  page_->load(QUrl(QString::fromStdString(url)));
}

std::string WebViewPeer::evaluate(const std::string& script) {
  // The model's call is synchronous; wait for the page's answer in a local
  // event loop (the shell's pump does not re-enter the main loop meanwhile).
  struct Answer {
    QString text;
    bool done = false;
    QEventLoop loop;
  };
  auto answer = std::make_shared<Answer>();
  page_->runJavaScript(QString::fromStdString(script), [answer](const QVariant& value) {
    answer->text = value.toString();
    answer->done = true;
    answer->loop.quit();
  });
  if (!answer->done) {
    QTimer::singleShot(kScriptTimeoutMs, &answer->loop, &QEventLoop::quit);
    answer->loop.exec();
  }
  return answer->text.toStdString();
}

void WebViewPeer::stop() {
  programmatic_ = false;
  accepted_ = false;
  pending_ = false;
  page_->triggerAction(QWebEnginePage::Stop);
}

}  // namespace qt
