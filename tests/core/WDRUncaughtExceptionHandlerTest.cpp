/*
 * Checks that the uncaught-exception handler writes a report to the configured exception file: a
 * fixed header line, then name, reason and call-stack sections. It also checks that each save
 * replaces the previous report, that no ".tmp" file is left beside it, and that a percent-escaped
 * mailto address goes to the URL opener. Each test builds a fresh TestContext, and its "urlOpener"
 * service records addresses instead of opening them. The death tests install the handler in a
 * child process and end that child with an escaping thread exception or with SIGSEGV. The parent
 * then reads the report the child wrote.
 */
#include "core/WDRUncaughtExceptionHandler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "core/WDRSysConfig.h"
#include "platform/SystemServices.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

// Reads the whole report as raw bytes, because the header is not plain ASCII; if the file cannot
// be opened the iterators meet at once and the result is empty.
std::string readReport() {
  std::ifstream in(WDRSysConfig::getExceptionFilePath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kHeader = "=============异常崩溃报告=============\n";

TEST(WDRUncaughtExceptionHandlerTest, ReportIsSavedAndOfferedByMail) {
  platform::testing::TestContext test;
  auto opener = std::make_shared<platform::RecordingUrlOpener>();
  test.context().services["urlOpener"] = opener;
  WDRUncaughtExceptionHandler::handleException("NSRangeException", "index 3 beyond bounds", {"0 a", "1 b"});
  EXPECT_EQ(
      readReport(),
      kHeader + "name:\nNSRangeException\nreason:\nindex 3 beyond bounds\ncallStackSymbols:\n0 a\n1 b\n");
  // No file with the ".tmp" suffix may remain beside the report once the save has returned.
  EXPECT_FALSE(std::filesystem::exists(WDRSysConfig::getExceptionFilePath() + ".tmp"));
  ASSERT_EQ(opener->urls().size(), 1u);
  const std::string mail = opener->urls()[0];
  EXPECT_EQ(mail.rfind("mailto:support@wandora.example?subject=", 0), 0u) << mail;
  EXPECT_NE(mail.find("&body="), std::string::npos);
  // The recorded address must carry no raw space or line break, even though the report itself is
  // multi-line.
  EXPECT_EQ(mail.find(' '), std::string::npos);
  EXPECT_EQ(mail.find('\n'), std::string::npos);
  EXPECT_NE(mail.find("%E6%BC%AB%E9%80%94%E5%AE%A2"), std::string::npos);  // 漫途客
  // A second report replaces the first.
  WDRUncaughtExceptionHandler::saveAsText("second");
  EXPECT_EQ(readReport(), "second");
}

TEST(WDRUncaughtExceptionHandlerTest, AddressEscaping) {
  EXPECT_EQ(percentEscapeAddress("mailto:a@b?subject=x y&body=<br>\n%"),
            "mailto:a@b?subject=x%20y&body=%3Cbr%3E%0A%25");
}

using WDRUncaughtExceptionHandlerDeathTest = ::testing::Test;

TEST(WDRUncaughtExceptionHandlerDeathTest, UncaughtExceptionLeavesAReport) {
  // With the "fast" style the child runs the statement straight after fork, so the test context
  // and services set up above are already present in it.
  GTEST_FLAG_SET(death_test_style, "fast");
  platform::testing::TestContext test;
  test.context().services["urlOpener"] = std::make_shared<platform::RecordingUrlOpener>();
  EXPECT_DEATH(
      {
        WDRUncaughtExceptionHandler::setExceptionHandler();
        // An exception escaping a thread's function ends in std::terminate.
        std::thread([] { throw std::runtime_error("boom"); }).join();
      },
      "");
  // Read in the parent after the child has died, so this is whatever the handler managed to write
  // before the process ended.
  const auto report = readReport();
  EXPECT_EQ(report.rfind(kHeader + "name:\nstd::runtime_error\nreason:\nboom\ncallStackSymbols:\n", 0), 0u)
      << report;
}

TEST(WDRUncaughtExceptionHandlerDeathTest, FatalSignalLeavesAReport) {
  GTEST_FLAG_SET(death_test_style, "fast");
  platform::testing::TestContext test;
  EXPECT_DEATH(
      {
        WDRUncaughtExceptionHandler::setExceptionHandler();
        std::raise(SIGSEGV);
      },
      "");
  const auto report = readReport();
  // For a signal the name section holds the signal's name; only the prefix is compared, and the
  // stack section is checked separately because its contents vary.
  EXPECT_EQ(report.rfind(kHeader + "name:\nSIGSEGV\nreason:\n", 0), 0u) << report;
  EXPECT_NE(report.find("callStackSymbols:\n"), std::string::npos);
}

}  // namespace
}  // namespace wandora
