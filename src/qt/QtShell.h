#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

namespace qt {

class QtWindow;

struct ShellOptions {
  double scale = 2.0;                     // --scale N: pixels per point
  std::optional<std::string> screenshot;  // --screenshot FILE: write a PNG once idle
};

// Reads the shell's switches from the command line (other arguments are left
// for the program).
ShellOptions parseShellOptions(int argc, char** argv);

// The desktop shell around the model: a QtWindow kept in sync, and a timer
// that runs the context's main loop from Qt's event loop. Needs a
// QApplication and is used on the interface thread.
class QtShell : public QObject {
 public:
  explicit QtShell(double scale = 2.0);
  ~QtShell() override;

  QtWindow& window() { return *window_; }
  void show();

  // Runs due main-loop work and brings the window up to date.
  void pump();
  // Nothing left to do: no due work, no worker, no web load, no animation
  // that will end (endless ones, like a scrolling title, do not count).
  bool isIdle() const;
  // Processes events until idle (or the time-out), then renders the window.
  std::optional<QImage> captureWhenIdle(int timeoutMs = 30000);
  // As above, written as a PNG file. False on time-out or write failure.
  bool screenshotWhenIdle(const QString& path, int timeoutMs = 30000);

 private:
  std::unique_ptr<QtWindow> window_;
  QTimer timer_;
  bool pumping_ = false;
};

}  // namespace qt
