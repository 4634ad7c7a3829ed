#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../StoreTestSupport.h"
#include "SearchRows.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/search/HotspotSearchIndex.h"

namespace wandora {
namespace {

WDRHotspot hotspot(int id, std::optional<std::string> name, std::optional<std::string> tag, int cityId = 261,
                   int typeId = 1) {
  return testing::searchRow(id, std::move(name), std::move(tag), cityId, typeId);
}

using testing::ids;

const std::string kSixtyCharacters =
    "杭州西湖风景名胜区位于浙江省杭州市西面，是中国首批国家重点风景名胜区和中国十大风景名胜之一。它以秀丽的湖"
    "光山色和众多的名";

class HotspotSearchTest : public testing::StoreTest {
 protected:
  void SetUp() override {
    testing::StoreTest::SetUp();
    ASSERT_TRUE(WDRHotspotDao().addHotspotList({
        hotspot(1, "西湖", "湖 景点"),
        hotspot(2, "灵隐寺", "寺庙,xihu"),
        hotspot(3, "West Lake Boat", "boat"),
        hotspot(4, "WEST lake café", std::nullopt),
        hotspot(5, "50% off \"Tea\" house", "tea_house"),
        hotspot(6, "C:\\path it's", "a_b"),
        hotspot(7, kSixtyCharacters, "西湖"),
        hotspot(8, std::nullopt, "Xihu Longjing 龙井"),
        hotspot(9, "西湖 in another city", "x", 1),
        hotspot(10, "", ""),
        hotspot(11, "湖西", "西 湖", 261, 15),
    }));
  }
};

// Every keyword gives the rows (and order) of the plain LIKE scan; the
// expected rows are written out so that a scan and a search that both went
// wrong cannot agree unnoticed.
TEST_F(HotspotSearchTest, KeywordsFindTheRowsOfTheSubstringScan) {
  struct Case {
    std::optional<std::string> keyword;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"西湖", {1, 7}},                        // 2 characters, Chinese
      {"灵隐", {2}},                           //
      {"灵隐寺", {2}},                         // 3 characters
      {"湖", {1, 7, 11}},                      // 1 character
      {"xihu", {2, 8}},                        // pinyin, any case
      {"XiHu lONG", {8}},                      //
      {"west lake", {3, 4}},                   // ASCII of mixed case
      {"CAFÉ", {}},                            // LIKE folds ASCII letters only
      {"café", {4}},                           //
      {"\"Tea\"", {5}},                        // double quotes
      {"it's", {6}},                           // apostrophe
      {"50%", {5}},                            // "%" is a character, not a wildcard
      {"%", {5}},                              //
      {"a_b", {6}},                            // "_" too
      {"a%b", {}},                             //
      {"_", {5, 6}},                           //
      {"C:\\p", {6}},                          // backslash
      {"\\", {6}},                             //
      {kSixtyCharacters, {7}},                 // 60 characters
      {kSixtyCharacters + "湖", {}},           // longer than any text
      {"湖 景", {1}},                          // a blank inside
      {"西 湖", {11}},                         //
      {"no such place", {}},                   // matches nothing
      {"", {1, 2, 3, 4, 5, 6, 7, 8, 10, 11}},  // matches every row with a tag or a name
      {std::nullopt, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11}},
  };
  WDRHotspotDao dao;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword.value_or("(none)"));
    const auto scanned = ids(dao.scanHotspotsByCityId(261, {}, c.keyword));
    EXPECT_EQ(scanned, c.expected);
    EXPECT_EQ(ids(dao.searchHotspotsByCityId(261, {}, c.keyword)), scanned);
  }
}

TEST_F(HotspotSearchTest, TypeCodesStillNarrowTheHitsBySubstring) {
  WDRHotspotDao dao;
  EXPECT_EQ(ids(dao.searchHotspotsByCityId(261, {"5"}, std::string("西湖"))), std::vector<int>{});
  EXPECT_EQ(ids(dao.searchHotspotsByCityId(261, {"5"}, std::string("湖西"))), std::vector<int>{11});
  EXPECT_EQ(ids(dao.searchHotspotsByCityId(261, {"1"}, std::string("湖西"))),
            std::vector<int>{11});  // 1 in 15
  EXPECT_EQ(ids(dao.searchHotspotsByCityId(1, {}, std::string("西湖"))), std::vector<int>{9});
}

TEST_F(HotspotSearchTest, TheIndexFollowsEveryWrite) {
  WDRHotspotDao dao;
  auto search = [&dao](const char* keyword) {
    return ids(dao.searchHotspotsByCityId(261, {}, std::string(keyword)));
  };
  // Update of the searched columns (and of others, which leaves the index alone).
  WDRHotspot boat = hotspot(3, "Grand Canal Boat", "boat");
  ASSERT_TRUE(dao.updateHotspot(boat));
  EXPECT_EQ(search("west lake"), std::vector<int>{4});
  EXPECT_EQ(search("canal"), std::vector<int>{3});
  // Batch replacement by key, plain insert, insert or replace, delete.
  ASSERT_TRUE(dao.addHotspotList({hotspot(3, "Lingyin Boat", "boat")}));
  EXPECT_EQ(search("canal"), std::vector<int>{});
  ASSERT_TRUE(dao.insertHotspot(hotspot(20, "Canal museum", "museum")));
  // Written outside the data-access classes: queued, found before any catch-up.
  exec("INSERT OR REPLACE INTO SM_T_HOTSPOT(ID,NAME,TAG,CITY_ID) VALUES(20,'Tea museum','',261)");
  EXPECT_EQ(count("SM_T_HOTSPOT_SEARCH_QUEUE"), 1);
  EXPECT_EQ(search("canal"), std::vector<int>{});
  EXPECT_EQ(search("museum"), std::vector<int>{20});
  EXPECT_FALSE(dao.insertHotspot(hotspot(20, "Canal again", "")));  // key taken: nothing changes
  EXPECT_EQ(search("museum"), std::vector<int>{20});
  EXPECT_EQ(search("canal"), std::vector<int>{});
  exec("DELETE FROM SM_T_HOTSPOT WHERE ID=20");
  EXPECT_EQ(search("museum"), std::vector<int>{});
  ASSERT_TRUE(HotspotSearchIndex::catchUp(dao));
  EXPECT_EQ(count("SM_T_HOTSPOT_SEARCH_QUEUE"), 0);
  exec("INSERT INTO SM_T_HOTSPOT_SEARCH(SM_T_HOTSPOT_SEARCH, rank) VALUES('integrity-check', 1)");
  EXPECT_EQ(search("boat"), std::vector<int>{3});
  ASSERT_TRUE(dao.clearData());
  EXPECT_EQ(search("西湖"), std::vector<int>{});
  // The index agrees with its table after all of this.
  exec("INSERT INTO SM_T_HOTSPOT_SEARCH(SM_T_HOTSPOT_SEARCH, rank) VALUES('integrity-check', 1)");
}

TEST_F(HotspotSearchTest, AStoreMadeBeforeTheIndexGainsItAtTheNextStart) {
  exec(
      "DROP TABLE SM_T_HOTSPOT_SEARCH; DROP TRIGGER SM_T_HOTSPOT_SEARCH_AI; DROP TRIGGER "
      "SM_T_HOTSPOT_SEARCH_BI;"
      "DROP TRIGGER SM_T_HOTSPOT_SEARCH_AD; DROP TRIGGER SM_T_HOTSPOT_SEARCH_AU");
  WDRHotspotDao dao;
  EXPECT_EQ(ids(dao.searchHotspotsByCityId(261, {}, std::string("西湖"))),
            (std::vector<int>{1, 7}));  // by scan
  ASSERT_TRUE(WDRSysConfig::initDataBase());
  EXPECT_TRUE(HotspotSearchIndex::exists(dao));
  EXPECT_EQ(count("SM_T_HOTSPOT_SEARCH WHERE SM_T_HOTSPOT_SEARCH MATCH '\"西湖\"'"), 3);  // 1, 7 and 9
  EXPECT_EQ(ids(dao.searchHotspotsByCityId(261, {}, std::string("西湖"))), (std::vector<int>{1, 7}));
}

}  // namespace
}  // namespace wandora
