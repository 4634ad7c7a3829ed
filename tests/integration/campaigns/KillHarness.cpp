/*
 * Helpers shared by every kill campaign. On the parent side, runChild forks and re-executes this
 * program with --child, waits on a pipe for the child's one-byte ready signal, and then may sleep
 * and send SIGKILL. On the child side, useDataArea installs the data area, and signalReady must be
 * called just before the write under test, because the kill is timed from that moment. Database
 * gives read and seeding access to the store the child left behind. runKillLoop ties these
 * together for each kill: it copies a prepared home, cuts a run, checks integrity and the caller's
 * checks, reruns without a kill, checks again, and counts the run in a Tally.
 */
#include "KillHarness.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "platform/Log.h"

namespace wandora::kills {

std::string readAll(const fs::path& path) {
  // A missing file gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void useDataArea(const fs::path& home, bool offline) {
  platform::ContextOptions options;
  options.home = home;
  options.offline = offline;
  auto context = platform::makeLinuxContext(options);
  platform::install(context);
  // Closed so that thousands of child runs write no log.
  platform::closeLog();
  // The folder paths come from the context just installed, so these lines must follow install.
  fs::create_directories(WDRSysConfig::getImageForderPath());
  fs::create_directories(WDRSysConfig::getZipForderPath());
  fs::create_directories(WDRSysConfig::getAudioFolderPath());
}

void signalReady(int fd) {
  // A negative descriptor means no parent is waiting, and nothing is sent.
  if (fd < 0) return;
  char ready = 'r';
  // A failed write exits with 3, which the parent reads as the run's status.
  if (write(fd, &ready, 1) != 1) _exit(3);
  close(fd);
}

int initStoreChild(const fs::path& home, const std::string&, int readyFd) {
  useDataArea(home, true);
  signalReady(readyFd);
  // Signals before the tables are created, so a kill can land during initDataBase.
  return WDRSysConfig::initDataBase() ? 0 : 1;
}

ChildRun runChild(const std::string& operation, const fs::path& home, const std::string& argument,
                  std::optional<std::chrono::microseconds> killAfter, const std::function<bool()>& killWhen) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    // Re-executes the running binary, whose main dispatches on --child.
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string fd = std::to_string(pipeFds[1]);
    execl(self.c_str(), self.c_str(), "--child", operation.c_str(), home.c_str(), argument.c_str(),
          fd.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails; the parent then sees status 127.
    _exit(127);
  }
  // With the write end closed here, read returns 0 if the child ends without signalling, so
  // started stays false and no kill is sent.
  close(pipeFds[1]);
  char ready = 0;
  const bool started = read(pipeFds[0], &ready, 1) == 1;
  close(pipeFds[0]);
  // afterReady and the kill delay are both measured from the ready byte.
  const auto startedAt = std::chrono::steady_clock::now();
  ChildRun run;
  int status = 0;
  bool ended = false;
  if (started && killAfter && killWhen) {
    // Polls every millisecond until killWhen holds or the child has been reaped; ended stops a
    // second waitpid on a reaped pid.
    while (!killWhen() && !ended) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ended = waitpid(pid, &status, WNOHANG) == pid;
    }
  }
  if (started && killAfter && !ended) {
    std::this_thread::sleep_for(*killAfter);
    // A child that has exited but is not yet reaped stays a zombie, so the signal reaches no other
    // process and its exit status is kept.
    kill(pid, SIGKILL);
  }
  if (!ended) waitpid(pid, &status, 0);
  run.afterReady =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - startedAt);
  // A run ended by a signal leaves status at -1; otherwise the child's exit code is kept, for
  // example 127 when exec failed.
  if (WIFSIGNALED(status)) {
    run.killed = true;
  } else {
    run.killed = false;  // finished before the kill arrived
    run.status = WEXITSTATUS(status);
  }
  return run;
}

std::chrono::microseconds timedRun(const std::string& operation, const fs::path& home,
                                   const std::string& argument, ChildRun& run) {
  const auto start = std::chrono::steady_clock::now();
  run = runChild(operation, home, argument, std::nullopt);
  // The time includes fork, exec and the child's setup, so it is longer than the span after the
  // ready signal.
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

Database::Database(const fs::path& file) {
  // Opened read-write without create, so a missing store fails and db_ becomes null; the handle is
  // closed even on failure, as SQLite requires.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

Database::~Database() {
  sqlite3_close(db_);
}

std::string Database::text(const std::string& sql) const {
  // A missing store answers with text that never equals "ok", so integrity checks fail.
  if (db_ == nullptr) return "(no database)";
  sqlite3_stmt* statement = nullptr;
  std::string answer;
  // Returns empty for a failed prepare, no row, or a NULL value.
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr)
    answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  return answer;
}

std::string Database::rows(const std::vector<std::string>& tables) const {
  if (db_ == nullptr) return "(no database)";
  std::string all;
  for (const auto& table : tables) {
    all += table + ":\n";
    sqlite3_stmt* statement = nullptr;
    const std::string sql =
        table.find(' ') == std::string::npos ? "SELECT * FROM " + table + " ORDER BY rowid" : table;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      all += "(unreadable)\n";
      continue;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const auto* value = sqlite3_column_text(statement, i);
        // Each value ends with '|' and NULL prints as NULL, so a row of 1 and NULL reads
        // "1|NULL|".
        all += value ? reinterpret_cast<const char*>(value) : "NULL";
        all += '|';
      }
      all += '\n';
    }
    sqlite3_finalize(statement);
  }
  return all;
}

bool Database::exec(const std::string& sql) const {
  return db_ != nullptr && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

fs::path databaseFile(const fs::path& home) {
  std::error_code ec;
  // Returns the first .sqlite or .db file in Documents; when there are several, directory order
  // decides.
  for (const auto& entry : fs::directory_iterator(home / "Documents", ec)) {
    if (entry.path().extension() == ".sqlite" || entry.path().extension() == ".db") return entry.path();
  }
  // This path does not exist, so opening it fails instead of creating a store.
  return home / "Documents" / "missing.sqlite";
}

std::string formValue(const std::string& body, const std::string& name) {
  httplib::Params params;
  httplib::detail::parse_query_text(body, params);
  auto it = params.find(name);
  return it == params.end() ? "" : it->second;
}

void copyHome(const fs::path& from, const fs::path& to) {
  // The target is removed first so that nothing of an earlier run survives the copy.
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

void Tally::count(const std::string& operation, int run, const std::vector<std::string>& found) {
  if (found.empty()) {
    ++whole;
    return;
  }
  // A run with any problem counts once as lost, and each problem is kept with its operation and
  // run number.
  ++lost;
  for (const auto& problem : found)
    problems.push_back(operation + " #" + std::to_string(run) + ": " + problem);
}

Tally runKillLoop(const fs::path& work, int kills, std::mt19937_64& random, const KillLoop& loop) {
  Tally tally;
  std::uniform_int_distribution<long long> moment(0, loop.duration.count());
  for (int k = 0; k < kills; ++k) {
    const fs::path home = work / (loop.operation + "-" + std::to_string(k));
    // Every kill starts from the same prepared area, so runs do not affect one another.
    copyHome(loop.preparedHome, home);
    if (loop.beforeRun) loop.beforeRun();
    const auto run = runChild(loop.operation, home, loop.argument, std::chrono::microseconds(moment(random)));
    ++tally.tried;
    tally.cut += run.killed ? 1 : 0;
    std::vector<std::string> problems;
    if (!run.killed && run.status != 0) problems.push_back("finished with a failure");
    {
      // Closed at the end of this scope, before the callbacks and the next run open the store.
      Database db(databaseFile(home));
      const auto integrity = db.text("PRAGMA integrity_check");
      if (integrity != "ok") problems.push_back("integrity_check: " + integrity);
    }
    for (auto& problem : loop.afterKill(home, run))
      problems.push_back(problem);
    // The rerun gets no kill and must end with status 0.
    const auto again = runChild(loop.operation, home, loop.argument, std::nullopt);
    if (again.killed || again.status != 0) problems.push_back("the next run failed");
    for (auto& problem : loop.afterNextRun(home))
      problems.push_back(problem);
    tally.count(loop.operation, k, problems);
    fs::remove_all(home);
  }
  return tally;
}

}  // namespace wandora::kills
