#pragma once

// What every operation of the kill campaign shares: running one operation in
// a child process (killed at a chosen moment or left to finish), reading the
// store it left behind, and counting the runs.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

struct sqlite3;

namespace wandora::kills {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path);

// ---- the child side -------------------------------------------------------

// Installs a Linux context on `home` (quiet: thousands of runs) with the
// media folders in place.
void useDataArea(const fs::path& home, bool offline = false);
// Tells the parent that the operation starts now; the kill is timed from here.
void signalReady(int fd);

// ---- the parent side ------------------------------------------------------

struct ChildRun {
  int status = -1;  // exit status; -1 when killed
  bool killed = false;
  std::chrono::microseconds afterReady{0};  // from the start of the operation to the end
};

// Starts this program as a child for one run of `operation`; with killAfter
// it is killed that long after it reported the start of the operation, or,
// given killWhen, that long after killWhen first held (polled every
// millisecond; no kill when the child ends first).
ChildRun runChild(const std::string& operation, const fs::path& home, const std::string& argument,
                  std::optional<std::chrono::microseconds> killAfter,
                  const std::function<bool()>& killWhen = {});

// How long a run takes that is not killed, and its result.
std::chrono::microseconds timedRun(const std::string& operation, const fs::path& home,
                                   const std::string& argument, ChildRun& run);

class Database {
 public:
  explicit Database(const fs::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The first column of the first row of `sql`, as text ("" for none).
  std::string text(const std::string& sql) const;
  // Every row of the tables, in row order, as one text; an entry with a
  // blank is a query of its own (to leave out columns that hold times).
  std::string rows(const std::vector<std::string>& tables) const;
  // Runs statements (seeding); false when one fails.
  bool exec(const std::string& sql) const;

 private:
  sqlite3* db_ = nullptr;
};

fs::path databaseFile(const fs::path& home);

// A value of a url-encoded form body ("" when absent). Test servers read
// bodies themselves: the HTTP library refuses form bodies over 8 KB.
std::string formValue(const std::string& body, const std::string& name);

// A data area made from a prepared one (store with its journal files, media).
void copyHome(const fs::path& from, const fs::path& to);

struct Tally {
  int tried = 0;
  int whole = 0;
  int lost = 0;
  int cut = 0;  // runs the kill reached before they finished
  std::vector<std::string> problems;

  // Counts one run: whole when it left no problem.
  void count(const std::string& operation, int run, const std::vector<std::string>& problems);
};

// The loop shared by the operations that start from a prepared data area:
// each kill gets a fresh copy of it, is cut at a random moment within
// `duration`, checked, run again without a kill and checked again.
struct KillLoop {
  std::string operation;
  fs::path preparedHome;
  std::string argument;
  std::chrono::microseconds duration{0};
  std::function<void()> beforeRun;  // e.g. forget what a test server received
  std::function<std::vector<std::string>(const fs::path& home, const ChildRun& run)> afterKill;
  std::function<std::vector<std::string>(const fs::path& home)> afterNextRun;
};
Tally runKillLoop(const fs::path& work, int kills, std::mt19937_64& random, const KillLoop& loop);

// ---- the operations -------------------------------------------------------

// Each operation has a child entry (the write itself, in a fresh process) and
// a campaign (the parent's loop of kills and checks).
using ChildEntry = std::function<int(const fs::path& home, const std::string& argument, int readyFd)>;
using Campaign = std::function<Tally(const fs::path& work, int kills, std::mt19937_64& random)>;

int favouritesSyncChild(const fs::path& home, const std::string& serverUrl, int readyFd);
Tally favouritesSyncCampaign(const fs::path& work, int kills, std::mt19937_64& random);

int statisticsUploadChild(const fs::path& home, const std::string& serverUrl, int readyFd);
Tally statisticsUploadCampaign(const fs::path& work, int kills, std::mt19937_64& random);

int cacheClearingChild(const fs::path& home, const std::string& argument, int readyFd);
Tally cacheClearingCampaign(const fs::path& work, int kills, std::mt19937_64& random);

// Creates every table of the store in `home` (a start of the application).
int initStoreChild(const fs::path& home, const std::string& argument, int readyFd);

int downloadScreenPrepareChild(const fs::path& home, const std::string& addresses, int readyFd);
int downloadScreenChild(const fs::path& home, const std::string& addresses, int readyFd);
Tally downloadScreenCampaign(const fs::path& work, int kills, std::mt19937_64& random);

}  // namespace wandora::kills
