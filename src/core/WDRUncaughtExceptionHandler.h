#pragma once

#include <string>
#include <vector>

namespace wandora {

// The crash recorder: an uncaught C++ exception or a fatal signal leaves a
// report in "Documents/Exception.txt" before the process dies; an exception
// also offers the report for mailing to support.
class WDRUncaughtExceptionHandler {
 public:
  static constexpr const char* kSupportMailbox = "support@wandora.example";

  // Installs the terminate handler and the handlers of SIGSEGV, SIGBUS,
  // SIGFPE, SIGILL and SIGABRT. Safe to call more than once.
  static void setExceptionHandler();

  static std::string reportText(const std::string& name, const std::string& reason,
                                const std::vector<std::string>& callStackSymbols);
  // Builds the report of an exception and saves and mails it.
  static void handleException(const std::string& name, const std::string& reason,
                              const std::vector<std::string>& callStackSymbols);
  // Writes the report as UTF-8, atomically, replacing an earlier one.
  static bool saveAsText(const std::string& report);
  static void sendEmail(const std::string& report);
  // The "mailto:" address sendEmail opens.
  static std::string mailAddress(const std::string& report);

  // The current thread's call stack, one symbol line per frame.
  static std::vector<std::string> callStackSymbols();
};

// Percent-escapes what may not stand in an address (blanks, controls,
// non-ASCII bytes and "\"%<>\\^`{|}"), leaving the address's own punctuation.
std::string percentEscapeAddress(const std::string& text);

}  // namespace wandora
