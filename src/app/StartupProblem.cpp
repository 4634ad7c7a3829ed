/*
 * Shows a start-up problem and returns a non-zero exit status: it is always printed to stderr, and
 * only unscripted runs also get a window with a single alert whose button ends the event loop.
 */
#include "app/StartupProblem.h"

#include <QApplication>
#include <iostream>
#include <memory>
#include <vector>

#include "qt/QtShell.h"
#include "ui/Alert.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace wandora {

namespace {
constexpr int kStatus = 1;
}

int reportStartupProblem(const std::string& message, bool scripted, double scale) {
  std::cerr << "wandora: " << message << "\n";
  if (scripted) return kStatus;
  // The shell and an empty root controller give the alert a window to appear in.
  qt::QtShell shell(scale);
  ui::Window::main().setRootViewController(std::make_shared<ui::ViewController>());
  shell.show();
  auto alert = std::make_shared<ui::Alert>("温馨提示", message, nullptr, std::string("确定"));
  // Whichever button is pressed, Qt's loop quits and exec returns.
  alert->onButton = [](int) { QCoreApplication::quit(); };
  alert->show();
  QApplication::exec();
  // The root is cleared while the shell still exists; the shell is destroyed at the end of the
  // scope.
  ui::Window::main().setRootViewController(nullptr);
  return kStatus;
}

}  // namespace wandora
