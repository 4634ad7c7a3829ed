#include "qt/TileCache.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <thread>

namespace {

void later() {
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
}

TEST(TileCacheTest, KeepsTilesAcrossInstancesAndDropsTheLeastRecentlyUsedOverItsCap) {
  QTemporaryDir dir;
  const std::filesystem::path folder = dir.filePath("tiles").toStdString();
  const std::string a(100, 'a'), b(100, 'b'), c(100, 'c');
  {
    qt::TileCache cache(folder, 250);
    EXPECT_FALSE(cache.get("http://tiles/14/1/1.png"));
    cache.put("http://tiles/14/1/1.png", a);
    later();
    cache.put("http://tiles/14/1/2.png", b);
    later();
    ASSERT_EQ(cache.get("http://tiles/14/1/1.png"), a) << "read back, and now the most recently used";
    later();
    cache.put("http://tiles/14/1/3.png", c);
    EXPECT_EQ(cache.size(), 200u);
    EXPECT_FALSE(cache.get("http://tiles/14/1/2.png")) << "the one used longest ago went";
  }
  // Another run of the app (offline) still has them.
  qt::TileCache again(folder, 250);
  EXPECT_EQ(again.get("http://tiles/14/1/1.png"), a);
  EXPECT_EQ(again.get("http://tiles/14/1/3.png"), c);
  again.put("http://tiles/14/1/3.png", std::string(50, 'd'));
  EXPECT_EQ(again.get("http://tiles/14/1/3.png"), std::string(50, 'd')) << "a newer copy replaces the old";
  EXPECT_EQ(again.size(), 150u);
}

}  // namespace
