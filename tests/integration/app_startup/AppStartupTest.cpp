// The program started on a data area, as a user starts it: a second start on
// an area in use says so in one line and ends; a run leaves the area private
// whatever the umask; a store of a newer layout is told and left as it is.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/DataArea.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string quoted(const std::string& text) {
  return "'" + text + "'";
}

class AppStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("wandora-startup-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Starts the program offscreen for one screenshot with the given umask;
  // its exit status, its output in `log`.
  int start(const std::string& umask, std::string& log) {
    const std::string command =
        "umask " + umask + " && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 " +
        quoted(WANDORA_APP) + " --offline --home " + quoted(home().string()) + " --screenshot " +
        quoted((root_ / "shot.png").string()) + " > " + quoted((root_ / "log.txt").string()) + " 2>&1";
    const int status = std::system(command.c_str());
    log = readAll(root_ / "log.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path home() const { return root_ / "home"; }
  fs::path store() const { return home() / "Documents" / "wandora.sqlite"; }

  fs::path root_;
};

TEST_F(AppStartupTest, ASecondStartOnAnAreaInUseSaysSoInOneLineAndEnds) {
  platform::DataAreaLock::Outcome outcome;
  auto held = platform::DataAreaLock::acquire(home(), outcome);  // the first instance
  ASSERT_EQ(outcome, platform::DataAreaLock::Outcome::Held);
  std::string log;
  EXPECT_EQ(start("022", log), 3);
  EXPECT_NE(log.find("already running"), std::string::npos) << log;
  EXPECT_NE(log.find(home().string()), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_FALSE(fs::exists(store())) << "the second start wrote nothing";
}

TEST_F(AppStartupTest, TheAreaIsPrivateAndANewerStoreIsToldAndLeftAlone) {
  std::string log;
  start("000", log);  // the most open umask there is
  ASSERT_TRUE(fs::exists(store())) << log;
  for (auto it = fs::recursive_directory_iterator(home()); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_symlink()) continue;
    struct stat info {};
    ::lstat(it->path().c_str(), &info);
    const auto others = info.st_mode & 077;
    EXPECT_EQ(others, 0u) << it->path() << " is open to other users";
  }

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store().c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA user_version=99;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  const std::string before = readAll(store());
  EXPECT_EQ(start("022", log), 1);
  EXPECT_NE(log.find("较新版本"), std::string::npos) << log;
  EXPECT_EQ(readAll(store()), before) << "the newer store was changed";
}

}  // namespace
