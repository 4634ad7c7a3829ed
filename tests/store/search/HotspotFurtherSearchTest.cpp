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

class HotspotFurtherSearchTest : public testing::StoreTest {
 protected:
  void SetUp() override {
    testing::StoreTest::SetUp();
    ASSERT_TRUE(WDRHotspotDao().addHotspotList({
        hotspot(1, "西湖", "公园"),
        hotspot(2, "灵隐寺", "寺庙"),
        hotspot(3, "断桥残雪", std::nullopt),
        hotspot(4, "斷橋", std::nullopt),
        hotspot(5, "KTV量贩", "娱乐"),
        hotspot(6, "西溪国家湿地公园", "公园", 261, 15),
        hotspot(7, "长城饭店", std::nullopt),
        hotspot(8, "ＫＴＶ Ｂａｒ", std::nullopt),
        hotspot(9, "xihu teahouse", "tea"),
        hotspot(10, "西湖", "公园", 1),  // another city
        hotspot(11, std::nullopt, "灵隐"),
        hotspot(12, "CAFÉ 西湖", std::nullopt),
    }));
  }

  struct Found {
    std::vector<int> first, further;
  };
  Found search(const std::optional<std::string>& keyword, const std::vector<std::string>& types = {}) {
    WDRHotspotDao dao;
    return {ids(dao.searchHotspotsByCityId(261, types, keyword)),
            ids(dao.searchFurtherHotspotsByCityId(261, types, keyword))};
  }
};

// The keyword search's own rows come first, as they were; the further rows
// are those found by reading or folding that it did not find.
TEST_F(HotspotFurtherSearchTest, FurtherRowsFollowTheKeywordSearchsOwn) {
  struct Case {
    std::optional<std::string> keyword;
    std::vector<int> first, further;
  };
  const std::vector<Case> cases = {
      {"xihu", {9}, {1, 12}},     // pinyin; a Latin name holding it is the search's own
      {"Xi Hu", {}, {1, 9, 12}},  // blanks and capitals
      {"Xī Hú", {}, {1, 9, 12}},  // tones
      {"XIH", {9}, {1, 12}},      // a syllable being typed
      {"xh", {}, {1, 12}},        // initials
      {"lys", {}, {2}},           //
      {"lingyin", {}, {2, 11}},   // the tag is read too
      {"xi湖", {}, {1, 9, 12}},   // pinyin mixed with characters
      {"xixishidi", {}, {}},      // a reading is one run, from a syllable on
      {"shidi", {}, {6}},         // 湿地: the place-name table (ICU alone: shide)
      {"changcheng", {}, {7}},    // 长城: the place-name table
      {"zhangcheng", {}, {7}},    // and ICU's own reading
      {"斷橋", {4}, {3}},         // traditional folded to simplified
      {"ktv", {5}, {8}},          // full-width name
      {"ＫＴＶ", {8}, {5}},       // full-width keyword
      {"café", {}, {12}},         // non-ASCII capitals
      {"西湖", {1, 12}, {}},      // characters: the search's own rows only
      {"湖", {1, 12}, {}},        //
      {"ihu", {9}, {}},           // not from a syllable on (9 holds it as typed)
      {"", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}, {}},
      {std::nullopt, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword.value_or("(none)"));
    const Found found = search(c.keyword);
    EXPECT_EQ(found.first, c.first);
    EXPECT_EQ(found.further, c.further);
  }
  EXPECT_EQ(search("gy", {"15"}).further, std::vector<int>{6});  // types narrow them too
  EXPECT_EQ(search("xh", {"15"}).further, std::vector<int>{});
}

// Bad input: no error, no flood, nothing passed to the index as syntax.
TEST_F(HotspotFurtherSearchTest, BadKeywordsFindNothingFurther) {
  const std::string sixty = "xihuxihuxihuxihuxihuxihuxihuxihuxihuxihuxihuxihuxihuxihuxihu";  // 60 letters
  ASSERT_EQ(sixty.size(), 60u);
  const std::string sixtyHan =
      "杭州西湖风景名胜区位于浙江省杭州市西面是中国首批国家重点风景名胜区和中国十大风景名胜之一它以秀丽的湖光"
      "山色和众多的名胜古迹";
  for (const std::string keyword : {"   ",       "ˉˊˇˋ", "x",     "X",    "ｘ",
                                    "x湖",       "😀",    "xihu😀", "\"",   "\"xihu",
                                    "xihu\"",    "*",    "xi*",   "NEAR", "NEAR(xihu lys)",
                                    "-",         "^",    "^xihu", ":",    "READING:xihu",
                                    "西hu湖Хор", "')--", "%",     "_"}) {
    SCOPED_TRACE(keyword);
    EXPECT_EQ(search(keyword).further, std::vector<int>{});
  }
  EXPECT_EQ(search(sixty).further, std::vector<int>{});
  EXPECT_EQ(search(sixtyHan).further, std::vector<int>{});
  // A hyphen counts as a blank.
  EXPECT_EQ(search("-xihu").further, (std::vector<int>{1, 9, 12}));
  EXPECT_EQ(search("xi-hu").further, (std::vector<int>{1, 9, 12}));
}

TEST_F(HotspotFurtherSearchTest, TheReadingsFollowEveryWrite) {
  WDRHotspotDao dao;
  // Renamed through the data-access class: caught up at once.
  ASSERT_TRUE(dao.updateHotspot(hotspot(1, "孤山", "公园")));
  EXPECT_EQ(search("xihu").further, (std::vector<int>{12}));
  EXPECT_EQ(search("gushan").further, std::vector<int>{1});
  // Written outside the data-access classes: queued, read from the row until
  // the catch-up (the index still holds the old readings).
  exec("UPDATE SM_T_HOTSPOT SET NAME='雷峰塔' WHERE ID=2");
  exec("INSERT INTO SM_T_HOTSPOT(ID,NAME,CITY_ID) VALUES(30,'六和塔',261)");
  EXPECT_EQ(count("SM_T_HOTSPOT_SEARCH_QUEUE"), 2);
  EXPECT_EQ(search("lys").further, std::vector<int>{});
  EXPECT_EQ(search("leifeng").further, std::vector<int>{2});
  EXPECT_EQ(search("lht").further, std::vector<int>{30});
  ASSERT_TRUE(HotspotSearchIndex::catchUp(dao));
  EXPECT_EQ(count("SM_T_HOTSPOT_SEARCH_QUEUE"), 0);
  EXPECT_EQ(search("lys").further, std::vector<int>{});
  EXPECT_EQ(search("leifeng").further, std::vector<int>{2});
  EXPECT_EQ(search("lht").further, std::vector<int>{30});
  exec("DELETE FROM SM_T_HOTSPOT WHERE ID=30");
  ASSERT_TRUE(HotspotSearchIndex::catchUp(dao));
  EXPECT_EQ(search("lht").further, std::vector<int>{});
  EXPECT_EQ(count("SM_T_HOTSPOT_READING"), count("SM_T_HOTSPOT"));
  ASSERT_TRUE(dao.clearData());
  EXPECT_EQ(count("SM_T_HOTSPOT_READING"), 0);
  EXPECT_EQ(search("xh").further, std::vector<int>{});
}

TEST_F(HotspotFurtherSearchTest, AStoreMadeBeforeTheReadingsGainsThemAtTheNextStart) {
  exec("DROP TABLE SM_T_HOTSPOT_READING");
  WDRHotspotDao dao;
  EXPECT_FALSE(HotspotSearchIndex::exists(dao));
  const Found before = search("xh");  // by scan meanwhile
  EXPECT_EQ(before.further, (std::vector<int>{1, 12}));
  // Writes meanwhile stay queued for the rebuild.
  exec("INSERT INTO SM_T_HOTSPOT(ID,NAME,CITY_ID) VALUES(30,'六和塔',261)");
  ASSERT_TRUE(dao.addHotspotList({hotspot(31, "雷峰塔", std::nullopt)}));
  ASSERT_TRUE(WDRSysConfig::initDataBase());
  EXPECT_TRUE(HotspotSearchIndex::exists(dao));
  EXPECT_EQ(count("SM_T_HOTSPOT_SEARCH_QUEUE"), 0);
  EXPECT_EQ(count("SM_T_HOTSPOT_READING"), count("SM_T_HOTSPOT"));
  EXPECT_EQ(search("xh").further, (std::vector<int>{1, 12}));
  EXPECT_EQ(search("lht").further, std::vector<int>{30});
  EXPECT_EQ(search("lft").further, std::vector<int>{31});
  EXPECT_EQ(search("西湖").first, (std::vector<int>{1, 12}));
  exec("INSERT INTO SM_T_HOTSPOT_SEARCH(SM_T_HOTSPOT_SEARCH, rank) VALUES('integrity-check', 1)");
}

}  // namespace
}  // namespace wandora
