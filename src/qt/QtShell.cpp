/*
 * Hosts the model in a Qt desktop window. The constructor installs Qt audio players, font metrics
 * and the picture chooser into the shared context, and the destructor removes them and restores
 * the previous audio factory. A 10 ms timer calls pump, which drains the main loop and syncs the
 * window. captureWhenIdle processes events and pumps until the shell is idle, then grabs the
 * window.
 */
#include "qt/QtShell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <cstring>

#include "platform/Context.h"
#include "qt/QtAudioPlayer.h"
#include "qt/QtFontMetrics.h"
#include "qt/QtPictureChooser.h"
#include "qt/QtWindow.h"
#include "ui/Animation.h"

namespace qt {
namespace {
constexpr int kPumpIntervalMs = 10;
}

ShellOptions parseShellOptions(int argc, char** argv) {
  ShellOptions options;
  // Each switch consumes the argument after it, so the loop stops one short of argc. A trailing
  // switch with no value is ignored, and a scale that is not positive keeps the default of 2.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--scale") == 0) {
      const double scale = std::atof(argv[++i]);
      if (scale > 0) options.scale = scale;
    } else if (std::strcmp(argv[i], "--screenshot") == 0) {
      options.screenshot = argv[++i];
    }
  }
  return options;
}

QtShell::QtShell(double scale) : context_(platform::current()) {
  previousAudioFactory_ = context_->audioPlayerFactory;
  context_->audioPlayerFactory = [] { return std::make_shared<QtAudioPlayer>(); };
  ui::FontMetrics::install(std::make_shared<QtFontMetrics>());
  QApplication::setFont(toQFont(ui::Font::system(14), 1));
  window_ = std::make_unique<QtWindow>(scale);
  ui::PictureChooser::install(std::make_shared<QtPictureChooser>(window_.get()));
  timer_.setInterval(kPumpIntervalMs);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { pump(); });
  timer_.start();
  window_->sync(true);
}

QtShell::~QtShell() {
  timer_.stop();
  ui::PictureChooser::install(nullptr);
  window_.reset();
  ui::FontMetrics::install(nullptr);
  context_->audioPlayerFactory = previousAudioFactory_;
}

void QtShell::show() {
  window_->sync(true);
  window_->show();
}

void QtShell::pump() {
  // A web view's synchronous script call waits in a nested event loop; the
  // main loop must not run again inside the task that made the call.
  if (pumping_) return;
  pumping_ = true;
  auto& loop = *platform::ctx().mainLoop;
  // runPending is called again until it runs nothing, so work posted by a task also runs in this
  // pump.
  while (loop.runPending() > 0) {
  }
  window_->sync();
  pumping_ = false;
}

bool QtShell::isIdle() const {
  auto& context = platform::ctx();
  if (context.mainLoop->hasDueWork()) return false;
  if (context.workers && context.workers->active() > 0) return false;
  if (window_->anyWebViewLoading()) return false;
  // Repeating animations are skipped because they never finish.
  for (auto& animation : ui::Animator::current().running())
    if (!animation->options.repeat) return false;
  return true;
}

std::optional<QImage> QtShell::captureWhenIdle(int timeoutMs) {
  QElapsedTimer elapsed;
  elapsed.start();
  // Idle twice in a row, a pump apart, so work posted by the last task counts.
  int quietTurns = 0;
  while (quietTurns < 2) {
    if (elapsed.elapsed() > timeoutMs) return std::nullopt;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    pump();
    quietTurns = isIdle() ? quietTurns + 1 : 0;
  }
  // A forced sync after the last pump makes the grab show the final model even when the revision
  // is unchanged.
  window_->sync(true);
  QApplication::processEvents();
  return window_->grab().toImage();
}

bool QtShell::screenshotWhenIdle(const QString& path, int timeoutMs) {
  auto image = captureWhenIdle(timeoutMs);
  return image && image->save(path, "PNG");
}

}  // namespace qt
