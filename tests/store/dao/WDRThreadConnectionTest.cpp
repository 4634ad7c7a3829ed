/*
 * Tests the per-thread connection used by every DAO. A temporary table called marker lives only on
 * the connection that made it, so finding it shows whether later calls ran on the same connection.
 * The tests check that calls on one thread share a connection and that another thread has its own,
 * that busy timeout and WAL stay set, that clearing the data or replacing the file opens a fresh
 * connection, and that two statements with the same SQL text can be read at once.
 */
#include "store/dao/WDRThreadConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "../StoreTestSupport.h"
#include "store/dao/WDRHotspotDao.h"

namespace wandora {
namespace {

using WDRThreadConnectionTest = testing::StoreTest;

// A temporary table lives only as long as the connection that made it, so
// finding it tells that a call ran on the same connection.
bool sameConnectionAsTheMarker() {
  WDRBaseDao dao;
  WDRStatement s = dao.query("SELECT COUNT(*) FROM temp.sqlite_master WHERE name='marker'");
  return s.step() && s.int64Column(0) == 1;
}

TEST_F(WDRThreadConnectionTest, EveryCallOfAThreadUsesItsOneConnection) {
  exec("CREATE TEMP TABLE marker(x)");
  EXPECT_TRUE(sameConnectionAsTheMarker());
  // A DAO call in between must not swap the thread's connection.
  WDRHotspotDao().getHotspotListByCity(261);
  EXPECT_TRUE(sameConnectionAsTheMarker());
  bool otherThreadSees = true;
  // Another thread has its own connection, so it cannot see this thread's temporary table.
  std::thread([&otherThreadSees] { otherThreadSees = sameConnectionAsTheMarker(); }).join();
  EXPECT_FALSE(otherThreadSees);

  // As before: waits for locks and keeps the WAL journal.
  WDRBaseDao dao;
  WDRStatement timeout = dao.query("PRAGMA busy_timeout");
  ASSERT_TRUE(timeout.step());
  // Lock waits use the DAO's own timeout constant.
  EXPECT_EQ(timeout.int64Column(0), WDRBaseDao::kBusyTimeoutMs);
  WDRStatement journal = dao.query("PRAGMA journal_mode");
  ASSERT_TRUE(journal.step());
  EXPECT_EQ(journal.textColumn(0), "wal");
}

TEST_F(WDRThreadConnectionTest, ClearingTheDataOrReplacingTheFileOpensAFreshConnection) {
  exec("CREATE TEMP TABLE marker(x)");
  // Clearing the data also drops the thread's connection, so the marker is gone.
  ASSERT_TRUE(WDRSysConfig::deleteDBData());
  EXPECT_FALSE(sameConnectionAsTheMarker());

  exec("CREATE TEMP TABLE marker(x)");
  const std::string file = *WDRSysConfig::getDataFile();
  // Removes the database and its -wal and -shm files, so initDataBase must create a new file.
  std::filesystem::remove(file);
  std::filesystem::remove(file + "-wal");
  std::filesystem::remove(file + "-shm");
  ASSERT_TRUE(WDRSysConfig::initDataBase());  // a new file, not the unlinked one
  EXPECT_FALSE(sameConnectionAsTheMarker());
  EXPECT_TRUE(std::filesystem::exists(file));
  // The new file starts with empty tables.
  EXPECT_EQ(count("SM_T_HOTSPOT"), 0);
}

TEST_F(WDRThreadConnectionTest, StatementsOfOneTextCanBeReadAtTheSameTime) {
  exec("INSERT INTO SM_T_APP_STORE(STORE_KEY,STORE_VALUE) VALUES('a','1'),('b','2')");
  WDRBaseDao dao;
  const std::string sql = "SELECT STORE_VALUE FROM SM_T_APP_STORE WHERE STORE_KEY=?";
  WDRStatement first = dao.query(sql, {std::string("a")});
  // Same text with a different binding while the first statement is still open; each keeps its own
  // parameter.
  WDRStatement second = dao.query(sql, {std::string("b")});
  ASSERT_TRUE(first.step());
  ASSERT_TRUE(second.step());
  EXPECT_EQ(first.textColumn(0), "1");
  EXPECT_EQ(second.textColumn(0), "2");
  first.close();
  second.close();
  // After both are closed, the same text runs again with a new binding.
  WDRStatement again = dao.query(sql, {std::string("b")});
  ASSERT_TRUE(again.step());
  EXPECT_EQ(again.textColumn(0), "2");
}

}  // namespace
}  // namespace wandora
