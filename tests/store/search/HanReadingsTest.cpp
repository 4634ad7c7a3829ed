#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/search/HanReadings.h"

namespace wandora {
namespace {

// The place names of the demo city (and a few well-known polyphonic ones):
// the reading each is found by, first reading of every character.
TEST(HanReadingsTest, PlaceNamesReadAsTravellersTypeThem) {
  struct Case {
    std::string name, pinyin, initials;
  };
  const Case cases[] = {
      {"西湖", "xihu", "xh"},
      {"断桥残雪", "duanqiaocanxue", "dqcx"},
      {"灵隐寺", "lingyinsi", "lys"},
      {"雷峰塔", "leifengta", "lft"},
      {"六和塔", "liuheta", "lht"},
      {"曲院风荷", "quyuanfenghe", "qyfh"},
      {"西溪国家湿地公园", "xixiguojiashidigongyuan", "xxgjsdgy"},  // ICU alone: shide
      {"虎跑梦泉", "hupaomengquan", "hpmq"},
      {"杭州大厦", "hangzhoudasha", "hzds"},
      {"西湖音乐喷泉", "xihuyinlepenquan", "xhylpq"},
      {"湖滨银泰in77", "hubinyintaiin77", "hbyti"},
      {"长城", "changcheng", "cc"},  // ICU alone: zhang
      {"长沙", "changsha", "cs"},
      {"厦门", "xiamen", "xm"},     // ICU alone: sha
      {"成都", "chengdu", "cd"},    // ICU alone: dou
      {"重庆", "chongqing", "cq"},  // ICU alone: zhong
      {"西安", "xian", "xa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HanReadings::pinyin(c.name), c.pinyin);
    EXPECT_EQ(HanReadings::initials(c.name), c.initials);
    EXPECT_TRUE(HanReadings::readsAs(c.name, c.pinyin));
  }
}

// A polyphonic character is found by each of its readings; a fixed place
// name still by ICU's own reading (a traveller may type either).
TEST(HanReadingsTest, PolyphonicCharactersKeepEveryReading) {
  EXPECT_TRUE(HanReadings::readsAs("长城", "changcheng"));
  EXPECT_TRUE(HanReadings::readsAs("长城", "zhangcheng"));
  EXPECT_TRUE(HanReadings::readsAs("乐山大佛", "leshan"));
  EXPECT_TRUE(HanReadings::readsAs("乐山大佛", "yueshan"));
  EXPECT_TRUE(HanReadings::readsAs("重阳宫", "chongyang"));
  EXPECT_TRUE(HanReadings::readsAs("重阳宫", "zhongyang"));
}

TEST(HanReadingsTest, WordsBeginAtSyllablesOnly) {
  EXPECT_EQ(HanReadings::indexWords("西湖"), "xihu xh hu h");
  EXPECT_TRUE(HanReadings::readsAs("杭州西湖", "xihu"));
  EXPECT_TRUE(HanReadings::readsAs("杭州西湖", "xih"));  // still being typed
  EXPECT_TRUE(HanReadings::readsAs("杭州西湖", "hzxh"));
  EXPECT_FALSE(HanReadings::readsAs("杭州西湖", "ihu"));        // inside a syllable
  EXPECT_FALSE(HanReadings::readsAs("西湖 断桥", "xihuduan"));  // a blank ends a run
  EXPECT_FALSE(HanReadings::readsAs("西湖", ""));
}

TEST(HanReadingsTest, FoldingMakesTraditionalSimplifiedAndFullWidthAscii) {
  EXPECT_EQ(HanReadings::fold("斷橋殘雪"), "断桥残雪");
  EXPECT_EQ(HanReadings::fold("靈隱寺"), "灵隐寺");
  EXPECT_EQ(HanReadings::fold("ＫＴＶ　１号"), "ktv 1号");
  EXPECT_EQ(HanReadings::fold("West Lake CAFÉ"), "west lake café");
}

// What a keyword is looked up as, bad input included: nothing that is not a
// plain reading ever reaches the index.
TEST(HanReadingsTest, KeywordsBecomeReadingsOrNothing) {
  struct Case {
    std::string keyword;
    std::optional<std::string> reading;
  };
  const std::string sixty(60, 'x');
  const Case cases[] = {
      {"xihu", "xihu"},
      {"Xi Hu", "xihu"},
      {"Xī Hú", "xihu"},  // tone marks
      {"xi1", "xi1"},
      {"XIHU", "xihu"},
      {"ｘｉｈｕ", "xihu"},  // full-width
      {"xi湖", "xihu"},      // mixed
      {"xi'an", "xian"},
      {"lys", "lys"},
      {sixty, sixty},
      {"西湖", std::nullopt},  // characters alone are found as characters
      {"x", std::nullopt},     // a single letter would flood the list
      {"x湖", std::nullopt},
      {"   ", std::nullopt},
      {"", std::nullopt},
      {"ˉˊˇˋ", std::nullopt},  // only tone marks
      {"😀", std::nullopt},
      {"xihu😀", std::nullopt},
      {"\"xihu\"", std::nullopt},
      {"xihu*", std::nullopt},
      {"xi^hu", std::nullopt},
      {"NEAR", "near"},  // a plain word: looked up as letters, never as syntax
      {"a:b", std::nullopt},
      {"-xihu", "xihu"},
      {"西hu湖Хор", std::nullopt},  // Cyrillic has no ASCII reading here
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    EXPECT_EQ(HanReadings::keywordReading(c.keyword), c.reading);
  }
}

}  // namespace
}  // namespace wandora
