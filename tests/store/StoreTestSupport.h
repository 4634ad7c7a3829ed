#pragma once

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/WDRSysConfig.h"
#include "platform/testing/TestContext.h"
#include "store/dao/WDRBaseDao.h"

namespace wandora::testing {

// A fresh data area with every table created.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WDRSysConfig::initDataBase()); }

  // Runs a statement outside the data-access classes (to plant or inspect rows).
  void exec(const std::string& sql) {
    WDRBaseDao dao;
    ASSERT_TRUE(dao.executeSQL(sql)) << sql;
  }
  std::int64_t count(const std::string& tableAndCondition) {
    WDRBaseDao dao;
    WDRStatement s = dao.query("SELECT COUNT(*) FROM " + tableAndCondition);
    return s.step() ? s.int64Column(0) : -1;
  }
  // The SQL type of a column in the first matching row ("null", "text", "integer", "real").
  std::string typeOf(const std::string& column, const std::string& tableAndCondition) {
    WDRBaseDao dao;
    WDRStatement s = dao.query("SELECT typeof(" + column + ") FROM " + tableAndCondition);
    return s.step() ? s.textColumn(0).value_or("?") : "no row";
  }

  platform::testing::TestContext test;
};

}  // namespace wandora::testing
