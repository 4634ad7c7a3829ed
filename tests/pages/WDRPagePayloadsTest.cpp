/*
 * Checks the JSON texts WDRPagePayloads builds for the pages: hotspot, image and special-message
 * objects, the comment list, channel articles and personal travel notes. Each test parses the
 * returned text with nlohmann::json and compares keys and values. The assertions pin down the
 * coding rules: in descriptions and contents, double quotes become &quot; and apostrophes become
 * &acute;, and CR and LF are dropped. Unset strings read "(null)", and picture paths are cut to
 * their file name under WDRSysConfig's image folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/WDRSysConfig.h"
#include "pages/WDRPagePayloads.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

using nlohmann::json;

class WDRPagePayloadsTest : public ::testing::Test {
 protected:
  // Lives as long as the fixture, so every payload call in a test runs while it exists.
  platform::testing::TestContext context;
  // Builds the expected local picture path: the configured folder, a slash and the bare file name,
  // so "a.jpg" gives folder + "/a.jpg".
  std::string imagePath(const std::string& name) { return WDRSysConfig::getImageForderPath() + "/" + name; }
};

TEST_F(WDRPagePayloadsTest, HotspotObjectLeavesOutAnEmptyDescription) {
  // The name passes unchanged. The description keeps its tags, but its quotes become &quot;, its
  // apostrophe becomes &acute; and its newline is removed with no space left in its place.
  json full =
      json::parse(WDRPagePayloads::hotspotObject(std::string("西湖"), std::string("<b>\"美\"</b>\nit's")));
  EXPECT_EQ(full, (json{{"name", "西湖"}, {"description", "<b>&quot;美&quot;</b>it&acute;s"}}));
  // An absent description and an empty one both leave out the "description" key entirely. The
  // name's double quote still survives the JSON round trip.
  for (const auto& description : {std::optional<std::string>(), std::optional<std::string>("")}) {
    json object = json::parse(WDRPagePayloads::hotspotObject(std::string("a\"b"), description));
    EXPECT_EQ(object, (json{{"name", "a\"b"}}));
  }
}

TEST_F(WDRPagePayloadsTest, ImageObjectKeysTypesAndPaths) {
  WDRPageImage image;
  image.imgId = 7;
  image.bigImg = "/upload/big/a.jpg";
  image.smaImg = "s.jpg";
  image.type = 1;
  image.objId = 42;
  image.title = "标题 \"quoted\"";
  image.formattedDescription = "line1\r\nline2 'x'";
  image.imgHotspotId = 9;
  image.imgOrderId = 3;
  // imgId and imgOrderId come back as JSON numbers, while type, objId and imgHotspotId come back
  // as strings; objId 42 reads "42".
  json object = json::parse(WDRPagePayloads::imageObject(image));
  EXPECT_EQ(object["imgId"], 7);
  EXPECT_EQ(object["imgOrderId"], 3);
  EXPECT_EQ(object["type"], "1");
  EXPECT_EQ(object["objId"], "42");
  EXPECT_EQ(object["imgHotspotId"], "9");
  // Only the file name of a path is kept, so "/upload/big/a.jpg" becomes the image folder plus
  // "/a.jpg". A bare "s.jpg" is joined the same way.
  EXPECT_EQ(object["bigImg"], imagePath("a.jpg"));
  // The small picture is keyed "smaIg". The last check makes sure no "smaImg" key is written
  // beside it.
  EXPECT_EQ(object["smaIg"], imagePath("s.jpg"));
  // Fields never set are written as the text "(null)" rather than being left out.
  EXPECT_EQ(object["midImg"], "(null)");
  EXPECT_EQ(object["name"], "(null)");
  EXPECT_EQ(object["title"], "标题 \"quoted\"");
  // The CR LF pair is removed without a space, so "line1\r\nline2" joins into "line1line2".
  EXPECT_EQ(object["description"], "line1line2 &acute;x&acute;");
  EXPECT_FALSE(object.contains("smaImg"));
}

TEST_F(WDRPagePayloadsTest, SpecialMessageObjectAndList) {
  WDRPageSpecMes message;
  message.id = 5;
  message.title = "通知";
  message.content = "电话@{tel:12345678}\n\"x\"";
  message.cityId = 261;
  message.recome = 1;
  // Here id, cityId and recome are numbers, and the unset pic and intro read "(null)". The list
  // object keeps the @{tel:...} markup as text and codes only quotes and line breaks.
  json object = json::parse(WDRPagePayloads::specMesObject(message));
  EXPECT_EQ(object["pic"], "(null)");
  EXPECT_EQ(object["id"], 5);
  EXPECT_EQ(object["cityId"], 261);
  EXPECT_EQ(object["recome"], 1);
  EXPECT_EQ(object["content"], "电话@{tel:12345678}&quot;x&quot;");
  EXPECT_EQ(object["intro"], "(null)");

  // An empty pic counts as absent. A set pic keeps its CR and LF, unlike content and description.
  message.pic = "";
  EXPECT_EQ(json::parse(WDRPagePayloads::specMesObject(message))["pic"], "(null)");
  message.pic = "a\r\nb\nc";
  EXPECT_EQ(json::parse(WDRPagePayloads::specMesObject(message))["pic"], "a\r\nb\nc");

  // An empty list yields an empty text, not "[]". Two messages yield a two-element array.
  EXPECT_EQ(WDRPagePayloads::specMesList({}), "");
  json list = json::parse(WDRPagePayloads::specMesList({message, message}));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]["title"], "通知");

  // Only the detail form expands markup: @{tel:12345678} becomes a phone button whose callphone
  // argument is wrapped in &quot;.
  json detail = json::parse(WDRPagePayloads::specMesDetail(message));
  EXPECT_EQ(
      detail["content"],
      "电话<button class=phone_bg onclick=callphone(&quot;12345678&quot;);>12345678</button>&quot;x&quot;");
  // With no message, the detail is an empty text.
  EXPECT_EQ(WDRPagePayloads::specMesDetail(std::nullopt), "");
}

TEST_F(WDRPagePayloadsTest, SpecialMessageDetailTurnsItsContentMarkupIntoButtons) {
  const std::string map12 =
      "<button class=ditudh onclick=toMap(12);>查看<font style=color:#0097f6;>西湖</font>位置</button>";
  struct Case {
    const char* name;
    std::string content, shown;
  };
  // Each case pairs a content with what the detail's "content" must hold. Markup becomes a button
  // only when all of these hold: the kind is MAP, NAV or tel in the case shown, the name is
  // non-empty, the identifier is digits and the brace is closed. Otherwise the markup stays as
  // written.
  const Case cases[] = {
      {"no markup", "西湖灯会今晚开幕", "西湖灯会今晚开幕"},
      {"one place", "详见@{MAP:西湖|12}。", "详见" + map12 + "。"},
      {"several", "@{tel:87654321}或@{MAP:西湖|12}，@{NAV:灵隐寺|4}@{MAP:西湖|12}",
       "<button class=phone_bg onclick=callphone(&quot;87654321&quot;);>87654321</button>或" + map12 +
           "，<button class=ditudh onclick=toNav(4);>导航至<font "
           "style=color:#0097f6;>灵隐寺</font></button>" +
           map12},
      {"identifier not digits", "@{MAP:西湖|x}", "@{MAP:西湖|x}"},
      {"no identifier", "@{MAP:西湖}", "@{MAP:西湖}"},
      {"no name", "@{MAP:|12}", "@{MAP:|12}"},
      {"lower case", "@{map:西湖|12}", "@{map:西湖|12}"},
      {"not closed", "见@{MAP:西湖|12", "见@{MAP:西湖|12"},
      {"hostile", "');alert(1);//\r\n\"</script>\u2028@{MAP:x'y|5}",
       "&acute;);alert(1);//&quot;</script>\u2028<button class=ditudh onclick=toMap(5);>查看"
       "<font style=color:#0097f6;>x&acute;y</font>位置</button>"},
  };
  // The title is itself markup, and each pass checks that it is never expanded. Each pass also
  // checks that the detail stays valid JSON, even with U+2028, CR LF and a closing script tag in
  // the content.
  for (const auto& c : cases) {
    WDRPageSpecMes message;
    message.id = 9;
    message.title = "@{MAP:西湖|12}'标题'";
    message.content = c.content;
    const std::string payload = WDRPagePayloads::specMesDetail(message);
    // Parsing without exceptions turns a malformed payload into a discarded value. The failure is
    // then reported with the case name instead of aborting the loop.
    json detail = json::parse(payload, nullptr, false);
    ASSERT_FALSE(detail.is_discarded()) << c.name;
    EXPECT_EQ(detail["content"], c.shown) << c.name;
    EXPECT_EQ(detail["title"], "@{MAP:西湖|12}'标题'") << c.name << ": the title is text, left as it is";
    EXPECT_EQ(detail["id"], 9) << c.name;
  }
}

TEST_F(WDRPagePayloadsTest, CommentListDownloadsWantedPicturesAndLocalisesThem) {
  const std::string answer = R"({"total":3,"list":[
      {"memberThumbImg":"/m/1.jpg","memberImgStaut":"1","content":"好'评'\n","shotName":"甲"},
      {"memberThumbImg":"/m/2.jpg","memberImgStaut":2,"content":""},
      {"memberThumbImg":"","memberImgStaut":0,"content":"<img src=x onerror=alert(1)>"},
      {"memberThumbImg":"/m/4.jpg","content":"x"}]})";
  std::vector<std::string> downloads;
  // Only "/m/1.jpg" (status "1" given as text) and "/m/4.jpg" (no status) reach the callback.
  // Status 2 is localised without a download, and the empty path stays empty.
  auto out = WDRPagePayloads::commentList(answer, [&](const std::string& p) { downloads.push_back(p); });
  ASSERT_TRUE(out);
  json root = json::parse(*out);
  EXPECT_EQ(downloads, (std::vector<std::string>{"/m/1.jpg", "/m/4.jpg"}));  // status 2 is not fetched
  // Keys the function does not rewrite, such as total and shotName, pass through untouched.
  EXPECT_EQ(root["total"], 3);
  EXPECT_EQ(root["list"][0]["memberThumbImg"], imagePath("1.jpg"));
  EXPECT_EQ(root["list"][1]["memberThumbImg"], imagePath("2.jpg"));
  EXPECT_EQ(root["list"][2]["memberThumbImg"], "");
  // Comment content gets the same coding as descriptions: the apostrophes become &acute; and the
  // trailing newline is dropped.
  EXPECT_EQ(root["list"][0]["content"], "好&acute;评&acute;");
  EXPECT_EQ(root["list"][0]["shotName"], "甲");
  EXPECT_EQ(root["list"][1]["content"], "");
  // Markup in a comment is carried as it is; the page shows it as text.
  EXPECT_EQ(root["list"][2]["content"], "<img src=x onerror=alert(1)>");
}

TEST_F(WDRPagePayloadsTest, CommentListKeepsWhatItCannotRead) {
  // The callback fails the test if called, proving that no unreadable input asks for a download.
  auto ignore = [](const std::string&) { FAIL() << "no download expected"; };
  // Unreadable input comes back as given. No value stays no value, empty and non-JSON texts are
  // returned unchanged, and a null list is kept.
  EXPECT_EQ(WDRPagePayloads::commentList(std::nullopt, ignore), std::nullopt);
  EXPECT_EQ(WDRPagePayloads::commentList(std::string(), ignore), std::string());
  EXPECT_EQ(WDRPagePayloads::commentList(std::string("not json"), ignore), "not json");
  EXPECT_EQ(json::parse(*WDRPagePayloads::commentList(std::string(R"({"list":null})"), ignore)),
            json::parse(R"({"list":null})"));
}

TEST_F(WDRPagePayloadsTest, ChannelArticleAndTravelNote) {
  // The <input> element is removed and tel markup becomes a button, but channelArticle leaves MAP
  // markup as text. An empty article yields no value.
  EXPECT_EQ(WDRPagePayloads::channelArticle(std::string("<input type=\"text\">@{tel:1234567} @{MAP:A|1}")),
            "<button class=phone_bg onclick=callphone(&quot;1234567&quot;);>1234567</button> @{MAP:A|1}");
  EXPECT_EQ(WDRPagePayloads::channelArticle(std::string()), std::nullopt);
  // The travel note is carried exactly: its quotes, apostrophes and newline are all kept.
  json note = json::parse(WDRPagePayloads::personalTravelNote(std::string("t\"1"), std::string("c\n'2'")));
  EXPECT_EQ(note, (json{{"title", "t\"1"}, {"content", "c\n'2'"}}));
}

}  // namespace
}  // namespace wandora
