#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "StoreTestSupport.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRCityCellDao.h"
#include "store/dao/WDRColContentDao.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/dao/WDRHouseDao.h"

namespace wandora {
namespace {

using testing::StoreTest;

// Download progress, imports, statistics and favourites write from their own
// threads at once, each through its own short-lived objects and connections.
// Every write must wait for the lock rather than fail, and none may be lost.
TEST_F(StoreTest, ConcurrentWritersFromSeveralThreadsLoseNoWrite) {
  constexpr int kRounds = 60;
  constexpr int kImportSize = 25;
  for (int city = 1; city <= 2; ++city) {
    WDRCityCell cell;
    cell.cityId = city;
    ASSERT_TRUE(WDRCityCellDao().insertTable(WDRCityCellDao::kTable, cell));
  }
  std::atomic<int> failures{0};
  auto check = [&failures](bool ok) {
    if (!ok) ++failures;
  };
  std::vector<std::thread> threads;
  // Two download threads each update their city's progress row.
  for (int city = 1; city <= 2; ++city) {
    threads.emplace_back([&, city] {
      for (int i = 1; i <= kRounds; ++i) {
        WDRCityCell cell;
        cell.cityId = city;
        cell.downloadBytes = std::to_string(i * 1000);
        cell.isDownload = 1;
        check(WDRCityCellDao().updateTable(WDRCityCellDao::kTable, cell));
      }
    });
  }
  // Two import threads replace batches of hotspots (disjoint key ranges).
  for (int importer = 0; importer < 2; ++importer) {
    threads.emplace_back([&, importer] {
      for (int round = 0; round < kRounds / 3; ++round) {
        std::vector<WDRHotspot> hotspots(kImportSize);
        for (int i = 0; i < kImportSize; ++i) {
          hotspots[i].hotspotId = importer * 100000 + round * kImportSize + i + 1;
          hotspots[i].hotspotName = "hotspot " + std::to_string(i);
          hotspots[i].cityId = 1;
        }
        check(WDRHotspotDao().addHotspotList(hotspots));
      }
    });
  }
  // Statistics: content views recorded one by one.
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds; ++i) {
      WDRColContent view;
      view.loginId = std::string("token");
      view.objId = i;
      check(WDRColContentDao().insert(view));
    }
  });
  // Favourites: inserted with keys assigned by the database.
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds; ++i) {
      WDRHouse house;
      house.channelId = i;
      house.isValid = 1;
      check(WDRHouseDao().insertTable(WDRHouseDao::kTable, house));
    }
  });
  // A reader on the side, as the downloads screen polls its rows.
  std::atomic<bool> done{false};
  std::thread reader([&] {
    while (!done) {
      if (!WDRCityCellDao().searchDownloadWithCityId(1)) ++failures;
    }
  });
  for (auto& t : threads)
    t.join();
  done = true;
  reader.join();

  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(count("SM_T_HOTSPOT"), 2 * (kRounds / 3) * kImportSize);
  EXPECT_EQ(count("COL_T_CONTENT"), kRounds);
  EXPECT_EQ(count("SM_T_HOUSE"), kRounds);
  EXPECT_EQ(count("SM_T_CITYCELL WHERE download_bytes='" + std::to_string(kRounds * 1000) + "'"), 2);
}

}  // namespace
}  // namespace wandora
