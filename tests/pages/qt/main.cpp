#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

// The browser engine runs offscreen and without its sandbox so the tests need
// no display; listing the tests starts no engine at all.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
