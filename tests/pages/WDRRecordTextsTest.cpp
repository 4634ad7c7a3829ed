/*
 * Checks WDRRecordTexts, which turns the texts of hotspot, note and image records into page markup
 * and JSON. Its formatter returns the formatted text and also stores it on the record it was
 * given, and its object builders put that text in their output. Each test sets a few fields and
 * compares the result with the buttons the markup must become.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/WDRSysConfig.h"
#include "pages/WDRRecordTexts.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

using nlohmann::json;

TEST(WDRRecordTextsTest, FormattedTextsAreKeptInTheRecords) {
  WDRHotspot hotspot;
  hotspot.description = "@{tel:87654321} @{MAP:西湖|12} @{NAV:西湖|12}";
  // Besides returning the formatted text, the call stores it in the hotspot's fomatterDescription,
  // so the two must be equal.
  auto formatted = WDRRecordTexts::getFormatterDescription(hotspot);
  ASSERT_TRUE(formatted);
  EXPECT_EQ(hotspot.fomatterDescription, formatted);
  EXPECT_EQ(*formatted,
            "<button class=phone_bg onclick=callphone(&quot;87654321&quot;);>87654321</button> "
            "<button class=ditudh onclick=toMap(12);>查看<font style=color:#0097f6;>西湖</font>位置</button> "
            "<button class=ditudh onclick=toNav(12);>导航至<font style=color:#0097f6;>西湖</font></button>");

  WDRNote note;
  note.content = "见@{NAV:断桥|3}";
  // The note's formatted content is likewise written into fomatterContent.
  EXPECT_EQ(WDRRecordTexts::getFormatterContent(note), note.fomatterContent);
  EXPECT_NE(note.fomatterContent->find("toNav(3)"), std::string::npos);

  // A record without text has no formatted text, also after an earlier one.
  note.content = "";
  // An empty content also clears the stored formatted text, so an earlier result is not left
  // behind. A default image has no formatted content either.
  EXPECT_EQ(WDRRecordTexts::getFormatterContent(note), std::nullopt);
  EXPECT_EQ(note.fomatterContent, std::nullopt);
  WDRImg image;
  EXPECT_EQ(WDRRecordTexts::getFormatterContent(image), std::nullopt);
}

TEST(WDRRecordTextsTest, HotspotObjectWithAndWithoutDescription) {
  WDRHotspot hotspot;
  hotspot.hotspotName = "灵隐寺";
  hotspot.description = "";
  // As in the page payloads, an empty description leaves out the "description" key.
  EXPECT_EQ(json::parse(WDRRecordTexts::hotspotObject(hotspot)), (json{{"name", "灵隐寺"}}));
  hotspot.description = "电话 @{tel:1234567}\r\n\"古刹\"";
  // With text present, tel markup becomes a button, CR LF is removed and the double quotes become
  // &quot;.
  json object = json::parse(WDRRecordTexts::hotspotObject(hotspot));
  EXPECT_EQ(
      object["description"],
      "电话 <button class=phone_bg onclick=callphone(&quot;1234567&quot;);>1234567</button>&quot;古刹&quot;");
}

TEST(WDRRecordTextsTest, ImageObjectFromTheRecord) {
  // Held for the duration of the path checks below.
  platform::testing::TestContext context;
  WDRImg image;
  image.imgId = 4;
  image.bigImg = "/img/b4.jpg";
  image.smaImg = "/img/s4.jpg";
  image.midImg = "/img/m4.jpg";
  image.type = WDRImg::kTypeNote;
  image.objId = 77;
  image.description = "@{MAP:孤山|8}";
  image.imgHotspotId = 8;
  image.imgOrderId = 2;
  json object = json::parse(WDRRecordTexts::convertImgToString(image));
  EXPECT_EQ(object["imgId"], 4);
  // The small picture is again keyed "smaIg" and cut to its file name under the image folder.
  EXPECT_EQ(object["smaIg"], WDRSysConfig::getImageForderPath() + "/s4.jpg");
  // kTypeNote is written as the text "1", and objId and imgHotspotId as strings, while imgId and
  // imgOrderId stay numbers.
  EXPECT_EQ(object["type"], "1");
  EXPECT_EQ(object["objId"], "77");
  EXPECT_EQ(object["imgHotspotId"], "8");
  EXPECT_EQ(object["imgOrderId"], 2);
  EXPECT_NE(object["description"].get<std::string>().find("toMap(8)"), std::string::npos);
  // Converting the image also leaves its formatted description in formaterDes.
  EXPECT_TRUE(image.formaterDes);
}

}  // namespace
}  // namespace wandora
