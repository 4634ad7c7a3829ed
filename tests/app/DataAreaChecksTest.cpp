#include "app/DataAreaChecks.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/WDRSysConfig.h"
#include "platform/DataArea.h"
#include "platform/testing/TestContext.h"
#include "store/StoreCheck.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;
using Outcome = platform::DataAreaLock::Outcome;

mode_t modeOf(const fs::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A store file whose layout version is `version`.
void writeStore(const fs::path& file, int version) {
  fs::create_directories(file.parent_path());
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const std::string sql =
      "CREATE TABLE SM_T_FUTURE(ID INTEGER PRIMARY KEY, V TEXT); INSERT INTO SM_T_FUTURE "
      "VALUES(1,'kept'); PRAGMA user_version=" +
      std::to_string(version) + ";";
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Runs `body` in a child process that sees `folder` read-only: a read-only
// bind mount in a mount namespace of its own when it may make one (the
// superuser writes through permission bits), else the folder's write bits
// taken away. The child's exit status; 77 when neither can be arranged.
int withReadOnlyFolder(const fs::path& folder, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0) {
      if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
          ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        ::_exit(77);
    } else if (::chmod(folder.c_str(), 0500) != 0) {
      ::_exit(77);
    }
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(folder.c_str(), 0700);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An area made before it was kept private (folders 0755, files 0644) is
// tightened when the program claims it; links are not followed out of it.
// From then on new folders and files are private whatever the umask.
TEST(DataAreaChecksTest, TheAreaIsMadePrivateAndNewFilesArePrivateWhateverTheUmask) {
  platform::testing::TestContext test;
  const fs::path home = test.home() / "area";
  const fs::path outside = test.home() / "outside.txt";
  const mode_t before = ::umask(022);
  for (const char* file :
       {"preferences.json", "device-id", "push-token", "keys.json", "Documents/wandora.sqlite",
        "Documents/images/a.jpg", "Documents/audio/a.mp3", "Documents/zip/hangzhou.zip.tmp"})
    write(home / file, "x");
  write(outside, "not ours");
  fs::create_symlink(outside, home / "Documents" / "link.txt");
  ASSERT_EQ(modeOf(home / "Documents"), 0755u);
  ASSERT_EQ(modeOf(home / "push-token"), 0644u);

  auto claim = claimDataArea(home);
  ASSERT_EQ(claim.outcome, Outcome::Held);
  for (auto it = fs::recursive_directory_iterator(home); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_symlink()) continue;
    SCOPED_TRACE(it->path().string());
    EXPECT_EQ(modeOf(it->path()), it->is_directory() ? 0700u : 0600u);
  }
  EXPECT_EQ(modeOf(home), 0700u);
  EXPECT_EQ(modeOf(outside), 0644u) << "a link out of the area is not followed";

  platform::restrictNewFiles();
  fs::create_directories(home / "Documents" / "images" / "new");
  write(home / "Documents" / "images" / "new" / "b.jpg", "y");
  EXPECT_EQ(modeOf(home / "Documents" / "images" / "new"), 0700u);
  EXPECT_EQ(modeOf(home / "Documents" / "images" / "new" / "b.jpg"), 0600u);
  EXPECT_EQ(platform::inheritedUmask(), 022u);
  ::umask(before);
}

// One running instance per area: a second claim is refused while the first
// holds it, also from another process, and the area is free again as soon
// as the holder ends, however it ends.
TEST(DataAreaChecksTest, OneInstancePerAreaAndAKilledHolderFreesIt) {
  platform::testing::TestContext test;
  const fs::path home = test.home() / "area";
  {
    auto first = claimDataArea(home);
    ASSERT_EQ(first.outcome, Outcome::Held);
    EXPECT_EQ(claimDataArea(home).outcome, Outcome::Busy);
    EXPECT_EQ(claimDataArea(test.home() / "other").outcome, Outcome::Held) << "another area is free";
  }
  EXPECT_EQ(claimDataArea(home).outcome, Outcome::Held) << "free once the holder let go";

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    auto held = claimDataArea(home);
    const char state = held.outcome == Outcome::Held ? 'h' : 'x';
    [[maybe_unused]] auto written = ::write(ready[1], &state, 1);
    ::pause();
    ::_exit(0);
  }
  char state = 0;
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  EXPECT_EQ(state, 'h');
  EXPECT_EQ(claimDataArea(home).outcome, Outcome::Busy);
  EXPECT_NE(busyDataAreaLine(home).find(home.string()), std::string::npos);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(claimDataArea(home).outcome, Outcome::Held);
  ::close(ready[0]);
  ::close(ready[1]);
}

// A store of a newer layout or a damaged one is named in one message and
// never written to: not by the check, not by the start-up's table creation.
TEST(DataAreaChecksTest, NewerOrDamagedStoresAreNamedAndLeftUntouched) {
  platform::testing::TestContext test;
  const fs::path home = test.home();
  const auto file = WDRSysConfig::getDataFile();
  ASSERT_TRUE(file);
  EXPECT_EQ(dataAreaProblem(home, file), std::nullopt) << "a fresh area is usable";
  ASSERT_TRUE(WDRSysConfig::initDataBase());
  EXPECT_EQ(StoreCheck::check(*file), StoreCheck::Verdict::Usable);
  EXPECT_EQ(dataAreaProblem(home, file), std::nullopt) << "our own store is usable";

  struct Case {
    const char* label;
    std::function<void()> make;
    const char* said;
  };
  const Case cases[] = {
      {"newer layout", [&] { writeStore(*file, StoreCheck::kSchemaVersion + 1); }, "较新版本"},
      {"not a database", [&] { write(*file, std::string(8192, 'g')); }, "已损坏"},
      {"cut inside its header",
       [&] {
         writeStore(*file, 1);
         fs::resize_file(*file, 60);
       },
       "已损坏"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove(*file);
    fs::remove(*file + "-wal");
    fs::remove(*file + "-shm");
    c.make();
    const std::string bytes = readAll(*file);
    const auto problem = dataAreaProblem(home, file);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(c.said), std::string::npos) << *problem;
    EXPECT_NE(problem->find(*file), std::string::npos) << *problem;
    EXPECT_FALSE(WDRSysConfig::initDataBase());
    EXPECT_EQ(readAll(*file), bytes) << "the store was changed";
  }
}

// A data area, or a folder of it, that cannot be written is said at start.
TEST(DataAreaChecksTest, AReadOnlyAreaIsSaidAtStart) {
  platform::testing::TestContext test;
  const fs::path home = test.home() / "area";
  const auto store = (home / "Documents" / "wandora.sqlite").string();
  fs::create_directories(home / "Documents" / "images");
  for (const fs::path& folder : {home, home / "Documents", home / "Documents" / "images"}) {
    SCOPED_TRACE(folder.string());
    const int status = withReadOnlyFolder(folder, [&] {
      const auto problem = dataAreaProblem(home, store);
      if (!problem) return 1;
      return problem->find("不可写") != std::string::npos &&
                     problem->find(folder.string()) != std::string::npos
                 ? 0
                 : 2;
    });
    if (status == 77) GTEST_SKIP() << "cannot make a read-only folder here";
    EXPECT_EQ(status, 0);
  }
  EXPECT_EQ(dataAreaProblem(home, store), std::nullopt);
}

}  // namespace
}  // namespace wandora
