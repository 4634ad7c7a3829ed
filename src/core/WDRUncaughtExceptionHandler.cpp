/*
 * Records crashes as a text report at the configured exception path. setExceptionHandler copies
 * that path and its ".tmp" sibling into fixed buffers, loads backtrace once, and installs
 * onTerminate and one handler per fatal signal, so it must run before any crash it should record.
 * An uncaught exception goes from onTerminate to handleException, which builds the report with
 * reportText, saves it and opens a mail link. A fatal signal writes the same layout straight to
 * the file with raw descriptor calls. Both paths write the ".tmp" file first and then rename it,
 * so an earlier report is only ever replaced by a complete one.
 */
#include "core/WDRUncaughtExceptionHandler.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/SystemServices.h"

namespace wandora {
namespace {

// The heading that both kinds of report start with; the report's name follows on the next line.
constexpr const char* kReportFormatHead = "=============异常崩溃报告=============\nname:\n";

// Prepared while installing, because a signal handler may not allocate.
char gReportPath[4096];
// The signal report is written here and then renamed onto gReportPath, so a crash partway through
// the write leaves the earlier report whole.
char gReportTmpPath[4096];
const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Formats the time in the local zone as "YYYY-MM-DD HH:MM:SS". That is 19 characters, which fits
// the 32-byte buffer. localtime_r fills its own tm rather than a shared static one.
std::string localTimeText(std::chrono::system_clock::time_point when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
  return buffer;
}

// Writes the whole NUL-terminated text, looping because write may accept only part of it. An error
// or a zero-byte write gives up without a word, since a dying process has nowhere to report it.
void writeAll(int fd, const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Async-signal-safe: open/write/rename and backtrace_symbols_fd only.
void onFatalSignal(int signal) {
  int fd = ::open(gReportTmpPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    writeAll(fd, kReportFormatHead);
    // With an abbreviation the name reads "SIG" followed by it: SIGSEGV's abbreviation "SEGV"
    // gives "SIGSEGV". Without one it reads just "signal".
    writeAll(fd, sigabbrev_np(signal) ? "SIG" : "signal");
    if (const char* abbrev = sigabbrev_np(signal)) writeAll(fd, abbrev);
    writeAll(fd, "\nreason:\n");
    if (const char* description = sigdescr_np(signal)) writeAll(fd, description);
    writeAll(fd, "\ncallStackSymbols:\n");
    void* frames[64];
    // Takes up to 64 frames; backtrace_symbols_fd writes them straight to the descriptor without
    // allocating a symbol array.
    int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
    ::rename(gReportTmpPath, gReportPath);
  }
  // Die the way the signal meant.
  std::signal(signal, SIG_DFL);
  // The raised signal stays blocked while this handler runs, so it arrives as the handler returns
  // and the process ends by the signal's default action.
  std::raise(signal);
}

void onTerminate() {
  std::string name = "std::terminate";
  std::string reason = "terminate called without an active exception";
  if (auto current = std::current_exception()) {
    // The type comes from the C++ ABI and is demangled. When demangling fails (status not 0) the
    // mangled name stands; the unique_ptr frees the malloc'd buffer with std::free.
    if (const std::type_info* type = abi::__cxa_current_exception_type()) {
      int status = 0;
      std::unique_ptr<char, void (*)(void*)> demangled(
          abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
      name = status == 0 && demangled ? demangled.get() : type->name();
    }
    // Rethrowing is the only way to reach what() through an exception_ptr. Exceptions not derived
    // from std::exception get a fixed reason.
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      reason = e.what();
    } catch (...) {
      reason = "unknown exception";
    }
  }
  WDRUncaughtExceptionHandler::handleException(name, reason, WDRUncaughtExceptionHandler::callStackSymbols());
  // The report is written; abort must not overwrite it with a signal report.
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

}  // namespace

// The buffers are filled before any handler is installed, because onFatalSignal reads them. A
// failed create_directories is ignored through ec. snprintf cuts a path longer than 4095 bytes.
void WDRUncaughtExceptionHandler::setExceptionHandler() {
  const std::string path = WDRSysConfig::getExceptionFilePath();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::snprintf(gReportPath, sizeof gReportPath, "%s", path.c_str());
  std::snprintf(gReportTmpPath, sizeof gReportTmpPath, "%s.tmp", path.c_str());
  // backtrace() loads libgcc on first use, which allocates: do it now.
  void* frames[1];
  backtrace(frames, 1);
  std::set_terminate(onTerminate);
  // Each handler runs with an empty extra mask and SA_RESETHAND, so a second fault of the same
  // signal inside the handler takes the default action instead of re-entering it.
  for (int signal : kFatalSignals) {
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
}

// Frames are joined with "\n" and one "\n" ends the report. For example, name "E", reason "r" and
// frames {"a","b"} give the head, then "E\nreason:\nr\ncallStackSymbols:\na\nb\n". An empty stack
// leaves an empty line.
std::string WDRUncaughtExceptionHandler::reportText(const std::string& name, const std::string& reason,
                                                    const std::vector<std::string>& callStackSymbols) {
  std::string stack;
  for (std::size_t i = 0; i < callStackSymbols.size(); ++i) {
    if (i > 0) stack += "\n";
    stack += callStackSymbols[i];
  }
  return std::string(kReportFormatHead) + name + "\nreason:\n" + reason + "\ncallStackSymbols:\n" + stack +
         "\n";
}

void WDRUncaughtExceptionHandler::handleException(const std::string& name, const std::string& reason,
                                                  const std::vector<std::string>& callStackSymbols) {
  // The report is saved before mailing, so it is on disk whatever the URL opener does.
  const std::string report = reportText(name, reason, callStackSymbols);
  saveAsText(report);
  sendEmail(report);
}

// Writes the ".tmp" sibling and renames it over the report. Returns false when the flush fails or
// the rename reports an error. A folder that cannot be created only shows up as a failed write.
bool WDRUncaughtExceptionHandler::saveAsText(const std::string& report) {
  platform::log().info("save text");
  const std::filesystem::path path = WDRSysConfig::getExceptionFilePath();
  const std::filesystem::path tmp = path.string() + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << report;
    if (!out.flush()) return false;
  }
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

// The subject is a fixed text plus the local time. The body is a fixed text with the version
// (empty when unknown) and the report. The whole address is escaped, and ":", "?", "&" and "="
// stay as they are.
std::string WDRUncaughtExceptionHandler::mailAddress(const std::string& report) {
  const std::string when = localTimeText(platform::ctx().clock->wallNow());
  const std::string version = WDRSysConfig::getVersion().value_or("");
  const std::string subject = "嗯,遇到麻烦了..." + when;
  const std::string body =
      "漫途客" + version +
      "发生未捕捉异常错误,希望发送bug至技术支持邮箱,我们会尽快修复该bug,感谢您的配合!<br><br><br>"
      "错误详情:" +
      report;
  return percentEscapeAddress(std::string("mailto:") + kSupportMailbox + "?subject=" + subject +
                              "&body=" + body);
}

// Logs the step and hands the address to the platform's URL opener; what the opener returns is not
// checked.
void WDRUncaughtExceptionHandler::sendEmail(const std::string& report) {
  platform::log().info("send email");
  platform::urlOpener().openURL(mailAddress(report));
}

// Takes up to 64 frames. backtrace_symbols returns one malloc'd block, which is freed after the
// lines are copied. When it returns null the list is empty.
std::vector<std::string> WDRUncaughtExceptionHandler::callStackSymbols() {
  void* frames[64];
  int count = backtrace(frames, 64);
  std::vector<std::string> lines;
  if (char** symbols = backtrace_symbols(frames, count)) {
    for (int i = 0; i < count; ++i)
      lines.emplace_back(symbols[i]);
    std::free(symbols);
  }
  return lines;
}

// Each escaped byte becomes "%" and two uppercase hex digits: a space gives "%20" and the byte
// 0xE5 gives "%E5". Multibyte UTF-8 is escaped byte by byte.
std::string percentEscapeAddress(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // The test c <= 0x20 catches the NUL byte before strchr could match the string's terminator.
    // The test c >= 0x7f covers DEL and every non-ASCII byte.
    const bool escape = c <= 0x20 || c >= 0x7f || std::strchr("\"%<>\\^`{|}", c) != nullptr;
    if (escape) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace wandora
