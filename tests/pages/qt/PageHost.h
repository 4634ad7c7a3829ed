#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <string>
#include <vector>

namespace wandora::testing {

// A page that records what a shipped page asks of its screen: the command
// URLs it navigates to, its console errors and any alert it raises.
class RecordingPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

  std::vector<std::string> commands;  // full URL texts of navigations naming a command
  QStringList consoleErrors;
  QStringList alerts;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override;
  void javaScriptAlert(const QUrl& origin, const QString& message) override;
};

// Loads one page of resources/pages/ the way a screen does (its text with the
// pages folder as base address) in a phone-wide view, and runs scripts in it.
class PageHost {
 public:
  PageHost();
  ~PageHost();

  // False when the file is missing or the load failed.
  bool load(const std::string& pageName);

  // Evaluates a script and waits for its result.
  QVariant run(const std::string& script);
  QString text(const std::string& jsExpression) { return run(jsExpression).toString(); }

  // Waits until `count` command URLs have been recorded (false on time-out).
  bool waitForCommands(std::size_t count, int timeoutMs = 5000);
  const std::vector<std::string>& commands() const { return page_->commands; }
  void clearCommands() { page_->commands.clear(); }

  RecordingPage& page() { return *page_; }

  static std::string pagesFolder();

 private:
  std::unique_ptr<QWebEngineView> view_;
  RecordingPage* page_ = nullptr;  // owned by the view
};

}  // namespace wandora::testing
