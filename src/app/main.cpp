// `wandora`: the application in a Qt window, or once offscreen for a screenshot.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/AppOptions.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "qt/QtLocationSource.h"
#include "qt/QtShell.h"
#include "screens/shell/wandora_iphoneAppDelegate.h"
#include "ui/Window.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto options = wandora::parseAppOptions(args);
  if (!options.errors.empty()) {
    for (const auto& error : options.errors)
      std::cerr << "wandora: " << error << "\n";
    std::cerr << wandora::appUsage();
    return 2;
  }
  if (options.screenshot) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);

  platform::ContextOptions contextOptions;
  contextOptions.home = options.home;
  contextOptions.offline = options.offline;
  auto context = platform::makeLinuxContext(contextOptions);
  context->configOverrides = options.config;
  platform::install(context);

  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  context->mainLoop->bindToCurrentThread();
  // Positions come from the desktop's location service when there is a
  // session to ask; screenshot runs stay with the simulated source.
  if (!options.screenshot) context->locationSource = std::make_shared<qt::QtLocationSource>();

  qt::QtShell shell(options.scale);
  wandora::wandora_iphoneAppDelegate app;
  app.didFinishLaunching();
  shell.show();
  QObject::connect(&application, &QCoreApplication::aboutToQuit, [&app] { app.applicationWillTerminate(); });

  int status = 0;
  if (options.screenshot) {
    const bool written = shell.screenshotWhenIdle(QString::fromStdString(*options.screenshot));
    app.applicationWillTerminate();
    if (!written) std::cerr << "wandora: no screenshot written\n";
    status = written ? 0 : 1;
  } else {
    status = application.exec();
  }
  // Take the screens down while the context they live in is still whole.
  // Workers may still hand results over to the interface thread: keep the
  // loop running until they are done (or give up after a few seconds).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (context->workers->active() > 0 && std::chrono::steady_clock::now() < deadline) {
    context->mainLoop->runPending();
    context->mainLoop->waitForWork(std::chrono::milliseconds(5));
  }
  ui::Window::main().setRootViewController(nullptr);
  return status;
}
