// The share screens' text: prefilled from the content and the topic, the
// 140-unit counter and cut, the 120-position edit limit, and the NetEase
// screen's refusal of the last shared text.
#include "MicroblogScreenFixture.h"
#include "screens/microblog/ShareText.h"
#include "ui/Label.h"

namespace wandora::testing {
namespace {

using ShareComposeTest = MicroblogScreenFixture;

std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += piece;
  return out;
}

TEST_F(ShareComposeTest, CounterAndCutCountAsTheServicesDo) {
  struct Case {
    const char* name;
    std::string typed;
    std::string kept;
    std::string counter;
  };
  const std::string url = "http://www.wandora.example/hotspot-12.html";
  const std::vector<Case> cases = {
      {"ascii", "hello", "hello", "135"},
      {"chinese", "西湖断桥", "西湖断桥", "136"},
      {"emoji counts two", "看😀", "看😀", "137"},
      {"url counts its characters", url, url, std::to_string(140 - static_cast<int>(url.size()))},
      {"exactly 140", repeat("a", 140), repeat("a", 140), "0"},
      {"141 is cut", repeat("a", 141), repeat("a", 140), "0"},
      {"150 chinese pasted", repeat("湖", 150), repeat("湖", 140), "0"},
      {"an emoji across the limit is left out whole", repeat("a", 139) + "😀", repeat("a", 139), "1"},
  };
  showShare(screens::kSinaSend);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    textView().setText("");
    driver.tap(textView());
    driver.type(c.typed);
    EXPECT_EQ(textView().text(), c.kept);
    EXPECT_NE(driver.findByText(c.counter), nullptr) << driver.visibleTexts().size();
  }
}

TEST_F(ShareComposeTest, SendNeedsTextOnTheSinaScreen) {
  showShare(screens::kSinaSend);
  auto item = front()->navigationItem().rightBarButtonItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->title, "分享");
  EXPECT_TRUE(item->enabled());
  textView().setText("");
  driver.tap(textView());
  driver.type("a");
  driver.deleteBackward();
  EXPECT_FALSE(item->enabled());
  EXPECT_NE(driver.findByText("140"), nullptr);
}

TEST_F(ShareComposeTest, TencentTakesNoEditAfterPosition120) {
  WDRAppCache::setStoreCacheValue(std::string("xihu_traveller"), std::string("QQ_WEIBO_KEY"));
  showShare(screens::kQwSend);
  ASSERT_EQ(frontName(), "WDRQwSendViewController");
  textView().setText(repeat("湖", 120));
  driver.tap(textView());
  driver.type("a");  // starts at position 120: allowed
  EXPECT_EQ(share_text::length(textView().text()), 121u);
  driver.type("b");  // starts at 121: refused
  EXPECT_EQ(share_text::length(textView().text()), 121u);
}

// Past position 120 nothing can be added, but a long text can be shortened.
TEST_F(ShareComposeTest, DeletingAfterPosition120IsAllowed) {
  WDRAppCache::setStoreCacheValue(std::string("xihu_traveller"), std::string("QQ_WEIBO_KEY"));
  const std::pair<const char*, int> cases[] = {{screens::kQwSend, 130}, {screens::kWySend, 200}};
  for (const auto& [screen, length] : cases) {
    SCOPED_TRACE(screen);
    showShare(screen);
    textView().setText(repeat("湖", length));
    driver.tap(textView());
    driver.deleteBackward();
    EXPECT_EQ(share_text::length(textView().text()), static_cast<std::size_t>(length - 1));
  }
}

TEST_F(ShareComposeTest, PrefilledTextsByContentAndTopic) {
  gambit.gambitId = 7;
  gambit.gambitTitle = "漫游西湖";
  gambit.gambitContent = "说说你眼中的西湖";
  test.context().configOverrides[WDRSysConfig::kWebSiteKey] = "http://www.wandora.example/";
  showShare(screens::kSinaSend);
  EXPECT_EQ(textView().text(),
            "我在断桥残雪,到此一游!http://www.wandora.example/hotspot-12.html#漫游西湖#说说你眼中的西湖");

  // Notes differ by type, and Sina and Tencent differ on type 2.
  WDRNote note;
  note.noteId = 3;
  note.noteTypeId = 2;
  note.title = "西湖一日游";
  note.intro = "从断桥走到苏堤";
  share_text::Content content;
  content.note = &note;
  WDRGambit none;
  EXPECT_EQ(share_text::prefill(share_text::Service::kSina, content, none), "从断桥走到苏堤!");
  EXPECT_EQ(share_text::prefill(share_text::Service::kTencent, content, none),
            "我在从断桥走到苏堤,到此一游!");
  note.noteTypeId = 5;
  EXPECT_EQ(share_text::prefill(share_text::Service::kSina, content, none), "");
  content.cityName = "杭州";
  EXPECT_EQ(share_text::prefillNetEase(content, gambit),
            "#漫游西湖#说说你眼中的西湖杭州--[西湖一日游] 从断桥走到苏堤");
}

TEST_F(ShareComposeTest, NetEaseRefusesTheLastSharedTextBeforeAnyRequest) {
  gambit.gambitId = 7;
  WDRAppCache::setStoreCacheValue(std::string("重复的话@漫途客官方 @漫途客"),
                                  std::string("WY_LASTCONTEXT_KEY"));
  showShare(screens::kWySend);
  textView().setText("重复的话");
  front()->navigationItem().rightBarButtonItem()->action();
  driver.settle();
  EXPECT_EQ(alertMessage(), "请不要发送重复内容");
  EXPECT_TRUE(reported.empty());
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace wandora::testing
