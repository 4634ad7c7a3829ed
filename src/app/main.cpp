// `wandora`: the application in a Qt window, once offscreen for a screenshot,
// or playing a tour (offscreen without a display).
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/AppOptions.h"
#include "app/AppScreens.h"
#include "app/DataAreaChecks.h"
#include "app/StartupProblem.h"
#include "app/TourHost.h"
#include "app/TourPictures.h"
#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "platform/DataArea.h"
#include "platform/GpxTrack.h"
#include "platform/InstallPaths.h"
#include "platform/Log.h"
#include "platform/Quit.h"
#include "platform/Reachability.h"
#include "platform/TrackReplay.h"
#include "qt/NumberFormat.h"
#include "qt/QtLocationSource.h"
#include "qt/QtShell.h"
#include "screens/common/AppContext.h"
#include "screens/shell/wandora_iphoneAppDelegate.h"
#include "ui/Window.h"
#include "ui/testing/Tour.h"

namespace {

bool hasDisplay() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

std::filesystem::path tourFile(const std::string& name) {
  if (name.ends_with(".tour")) return name;
  return platform::ctx().resources / "tours" / (name + ".tour");
}

// Plays the tour in the window; 0 when every step passed.
int playTour(qt::QtShell& shell, const wandora::AppOptions& options) {
  ui::testing::Tour tour;
  try {
    tour = ui::testing::Tour::load(tourFile(*options.tour));
  } catch (const std::exception& e) {
    std::cerr << "wandora: " << e.what() << "\n";
    return 2;
  }
  const std::filesystem::path pictures = options.screenshots.value_or("screenshots");
  std::error_code ec;
  std::filesystem::create_directories(pictures, ec);
  ui::testing::Driver driver(std::make_shared<wandora::TourHost>(shell));
  ui::testing::TourPlayer::Options playOptions;
  playOptions.shoot = [&shell, pictures](const std::string& name) {
    const auto file = pictures / (name + ".png");
    return shell.screenshotWhenIdle(QString::fromStdString(file.string()));
  };
  // Pictures a `pick` step names by their address are fetched into the
  // data area.
  const wandora::TourPictures picked(platform::ctx().configOverrides, platform::ctx().home / "tour-pictures",
                                     [&shell] {
                                       QApplication::processEvents(QEventLoop::AllEvents, 10);
                                       shell.pump();
                                     });
  playOptions.pictureFile = [&picked](const std::string& word) { return picked.file(word); };
  ui::testing::TourPlayer player(driver, playOptions);
  if (auto failure = player.play(tour)) {
    std::cerr << "wandora: tour " << *options.tour << " failed at " << *failure << "\n";
    return 1;
  }
  std::cout << "wandora: tour " << *options.tour << " played (" << tour.steps.size() << " steps)\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto options = wandora::parseAppOptions(args);
  if (options.help) return std::cout << wandora::appHelp(), 0;
  if (options.version) return std::cout << wandora::appVersion(), 0;
  if (!options.errors.empty()) {
    // The first mistake in one line; what follows from it would only repeat it.
    std::cerr << "wandora: " << options.errors.front() << " (wandora --help lists the options)\n";
    return 2;
  }
  // Pages, pictures and configuration come with the program; without them
  // nothing can be shown.
  const auto resources = platform::findResources();
  if (!resources.found) {
    std::cerr << "wandora: " << resources.notFoundMessage() << "\n";
    return 1;
  }
  const bool scripted = options.screenshot || options.tour;
  if (options.screenshot || (options.tour && !hasDisplay())) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);

  // The data area is private to its owner whatever umask we were given.
  platform::restrictNewFiles();
  platform::ContextOptions contextOptions;
  contextOptions.home = options.home;
  contextOptions.offline = options.offline;
  contextOptions.resources = *resources.found;
  auto context = platform::makeLinuxContext(contextOptions);
  context->configOverrides = options.config;
  const auto claim = wandora::claimDataArea(context->home);
  if (claim.outcome == platform::DataAreaLock::Outcome::Busy) {
    std::cerr << wandora::busyDataAreaLine(context->home) << "\n";
    return 3;
  }
  platform::install(context);
  // Without a network only a guide server on this machine can still be
  // reached; a remote one cannot.
  if (auto reachability = std::dynamic_pointer_cast<platform::LinuxReachability>(context->reachability)) {
    reachability->setServerOnLoopback(
        platform::isLoopbackAddress(wandora::WDRSysConfig::getWebAPI().value_or("")));
  }

  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  // Desktops match the window with its menu entry and icon by this name
  // (packaging/org.wandora.Wandora.desktop).
  QGuiApplication::setDesktopFileName("org.wandora.Wandora");
  qt::keepCNumberFormat();
  context->mainLoop->bindToCurrentThread();
  if (auto problem = wandora::dataAreaProblem(context->home, wandora::WDRSysConfig::getDataFile()))
    return wandora::reportStartupProblem(*problem, scripted, options.scale);
  // Positions come from the desktop's location service when there is a
  // session to ask; scripted runs and replayed tracks stay with the
  // simulated source.
  std::unique_ptr<platform::TrackReplay> replay;
  if (options.locationTrack) {
    auto track = platform::readGpxTrackFile(*options.locationTrack);
    auto* simulated = dynamic_cast<platform::SimulatedLocationSource*>(context->locationSource.get());
    if (!track || track->empty() || !simulated) {
      std::cerr << "wandora: no positions in " << *options.locationTrack << "\n";
      return 2;
    }
    replay = std::make_unique<platform::TrackReplay>(*simulated, context->mainLoop);
    replay->start(std::move(*track), options.trackSpeed);
  } else if (!scripted) {
    context->locationSource = std::make_shared<qt::QtLocationSource>();
  }

  // A tour must meet only real screens: an unknown name stops it.
  wandora::AppContext app(/*strictRegistry=*/options.tour.has_value());
  wandora::registerAppScreens(app.registry());

  int status = 0;
  {
    qt::QtShell shell(options.scale);
    wandora::wandora_iphoneAppDelegate delegate(app);
    delegate.didFinishLaunching();
    shell.show();
    QObject::connect(&application, &QCoreApplication::aboutToQuit,
                     [&delegate] { delegate.applicationWillTerminate(); });

    if (options.screenshot) {
      const bool written = shell.screenshotWhenIdle(QString::fromStdString(*options.screenshot));
      if (!written) std::cerr << "wandora: no screenshot written\n";
      status = written ? 0 : 1;
    } else if (options.tour) {
      status = playTour(shell, options);
    } else {
      status = application.exec();
    }
    delegate.applicationWillTerminate();
    // Transfers in flight end, workers get up to two seconds to hand their
    // results over (the loop keeps running for them; no screen waits for
    // them), then the log closes so a straggler writes nothing on the way out.
    platform::quitApplication(*context);
    ui::Window::main().setRootViewController(nullptr);
  }
  return status;
}
