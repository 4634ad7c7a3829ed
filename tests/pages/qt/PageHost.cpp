/*
 * Hosts one page file in a Qt WebEngine view and drives it synchronously for the tests. load and
 * run each spin a local QEventLoop until the page answers or a timer ends the wait. RecordingPage
 * collects the command URLs, console errors and alerts the page produces, and waitForCommands
 * polls that list until enough commands have arrived.
 */
#include "PageHost.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace wandora::testing {

bool RecordingPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  std::string text = url.toString(QUrl::FullyEncoded).toStdString();
  // Any URL containing '!' is treated as a command and kept in its encoded form. Every navigation
  // is still allowed to proceed.
  if (text.find('!') != std::string::npos) commands.push_back(text);
  return true;
}

void RecordingPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                             int line, const QString& source) {
  // Only errors are kept, formatted as "source:line: message" so a test can print them.
  if (level == ErrorMessageLevel) consoleErrors << QString("%1:%2: %3").arg(source).arg(line).arg(message);
}

void RecordingPage::javaScriptAlert(const QUrl&, const QString& message) {
  alerts << message;
}

PageHost::PageHost() : view_(std::make_unique<QWebEngineView>()) {
  // The view is the page's Qt parent, so the page is deleted together with the view.
  page_ = new RecordingPage(view_.get());
  view_->setPage(page_);
  view_->resize(320, 480);  // a phone's width in CSS pixels
  view_->show();
}

PageHost::~PageHost() = default;

std::string PageHost::pagesFolder() {
  return std::string(WANDORA_SOURCE_RESOURCES) + "/pages/";
}

bool PageHost::load(const std::string& pageName) {
  QFile file(QString::fromStdString(pagesFolder() + pageName));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QString html = QString::fromUtf8(file.readAll());
  QEventLoop loop;
  bool ok = false;
  auto connection = QObject::connect(page_, &QWebEnginePage::loadFinished, [&](bool finished) {
    ok = finished;
    loop.quit();
  });
  // The wait is capped at fifteen seconds. If loadFinished never arrives, ok stays false.
  QTimer::singleShot(15000, &loop, &QEventLoop::quit);
  // The pages folder is the base URL, so relative resources resolve against the resources folder.
  page_->setHtml(html, QUrl::fromLocalFile(QString::fromStdString(pagesFolder())));
  loop.exec();
  // The lambda captures ok and loop by reference, so it is disconnected before both go out of
  // scope.
  QObject::disconnect(connection);
  return ok;
}

QVariant PageHost::run(const std::string& script) {
  QEventLoop loop;
  QVariant result;
  bool done = false;
  page_->runJavaScript(QString::fromStdString(script), [&](const QVariant& value) {
    result = value;
    done = true;
    loop.quit();
  });
  // The loop waits only if the callback has not run yet, and for at most five seconds. After that,
  // the default QVariant is returned.
  if (!done) {
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return result;
}

bool PageHost::waitForCommands(std::size_t count, int timeoutMs) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (page_->commands.size() >= count) loop.quit();
  });
  // The list is checked every 10 ms. The loop is skipped altogether when enough commands are
  // already recorded.
  poll.start(10);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  if (page_->commands.size() < count) loop.exec();
  return page_->commands.size() >= count;
}

}  // namespace wandora::testing
