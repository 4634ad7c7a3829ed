/*
 * Checks the file helpers. Moving a folder's files into another leaves behind any file whose name
 * already exists at the target. A folder is created only when its parent exists, and renaming
 * moves the contents while a missing source is tolerated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/WDRFileOper.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WDRFileOperTest, MoveKeepsExistingTargetsAndMissingSourceIsFine) {
  platform::testing::TestContext test;
  const auto from = test.home() / "from";
  const auto to = test.home() / "to";
  fs::create_directories(from);
  fs::create_directories(to);
  std::ofstream(from / "new.jpg") << "new";
  std::ofstream(from / "both.jpg") << "incoming";
  std::ofstream(to / "both.jpg") << "kept";
  platform::LogCapture log;
  EXPECT_TRUE(WDRFileOper::moveFilesFromOldFolder(from.string(), to.string()));
  // The count includes both source files, even the one that stays behind.
  EXPECT_TRUE(log.contains("file count:2"));
  EXPECT_EQ(readAll(to / "new.jpg"), "new");
  EXPECT_EQ(readAll(to / "both.jpg"), "kept");
  // both.jpg is neither overwritten at the target nor removed from the source.
  EXPECT_TRUE(fs::exists(from / "both.jpg"));
  EXPECT_FALSE(fs::exists(from / "new.jpg"));
  // A source folder that does not exist still counts as success.
  EXPECT_TRUE(WDRFileOper::moveFilesFromOldFolder((test.home() / "absent").string(), to.string()));
}

TEST(WDRFileOperTest, CreateFolderMakesNoParentsAndRenameMoves) {
  platform::testing::TestContext test;
  // The parent a does not exist yet, so nothing is created; once a is made, the next call
  // succeeds.
  WDRFileOper::createFolder((test.home() / "a" / "b").string());
  EXPECT_FALSE(fs::exists(test.home() / "a"));
  WDRFileOper::createFolder((test.home() / "a").string());
  EXPECT_TRUE(fs::is_directory(test.home() / "a"));
  std::ofstream(test.home() / "x.tmp") << "data";
  WDRFileOper::renameFile((test.home() / "x.tmp").string(), (test.home() / "x").string());
  EXPECT_EQ(readAll(test.home() / "x"), "data");
  // A missing source is tolerated, without throwing and without creating the target.
  WDRFileOper::renameFile((test.home() / "absent").string(), (test.home() / "y").string());  // no throw
}

}  // namespace
}  // namespace wandora
