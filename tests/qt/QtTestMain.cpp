#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "qt/NumberFormat.h"

// One QApplication for all Qt tests, offscreen and (as tests may run as
// root) with the web engine's sandbox off. Numbers are written with a
// decimal comma in the environment when such a locale is installed, as on
// many travellers' desktops; the app must not depend on it.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox", 0);
  constexpr const char* kDecimalComma = "de_DE.UTF-8";
  if (locale_t probe = newlocale(LC_NUMERIC_MASK, kDecimalComma, nullptr)) {
    freelocale(probe);
    setenv("LC_NUMERIC", kDecimalComma, 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  qt::keepCNumberFormat();
  return RUN_ALL_TESTS();
}
