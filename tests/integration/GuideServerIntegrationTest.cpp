/*
 * Runs the client's service layer over real loopback HTTP against one guide server process shared
 * by the whole suite. Each test gets a fresh TestContext whose config overrides point the "Web
 * API", "Web site" and "Web dimg" addresses at that server, and a freshly initialised database.
 * Tests change the shared server only through its admin switches, and TearDown posts admin/clear
 * so no injected fault outlives its test. The checks cover the catalogue, hotspots and channels,
 * resumed downloads, HTTP range answers, fault handling and the coordinate shift endpoints.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/WDRSysConfig.h"
#include "integration/GuideServerProcess.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "server/WDRAppCache.h"
#include "server/WDRChannelService.h"
#include "server/WDRCityService.h"
#include "server/WDRClientVersionService.h"
#include "server/WDRHotspotService.h"
#include "server/WDRHttpAPI.h"
#include "server/WDRNoteService.h"
#include "server/WDRSpecMesService.h"
#include "server/WDRTravelLineService.h"
#include "server/WDRTravelSpotService.h"
#include "store/dao/WDRChannelDao.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

class GuideServerIntegrationTest : public ::testing::Test {
 protected:
  // Started once per suite, so every test talks to the same server and its data.
  static void SetUpTestSuite() { server_ = new testing::GuideServerProcess(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  // The context is rebuilt for each test, so the three address overrides must be set again every
  // time.
  void SetUp() override {
    auto& overrides = context_.context().configOverrides;
    overrides["Web API"] = server_->api();
    overrides["Web site"] = server_->site();
    overrides["Web dimg"] = server_->dimg();
    // A failed database init stops the test here rather than inside a later service call.
    ASSERT_TRUE(WDRSysConfig::initDataBase());
  }
  void TearDown() override { admin("admin/clear", ""); }

  // The spec is URL-encoded into the "spec" form field. An ASSERT inside a helper only returns
  // from the helper, so a failed post marks the test failed while the test body keeps running.
  void fault(const std::string& spec) {
    ASSERT_TRUE(admin("admin/fault", "spec=" + WDRRequestParams::encode(spec)));
  }
  // Posts to base() plus the path with a 5 second timeout and reports only whether the request
  // succeeded. TearDown and the fault test ignore this result.
  bool admin(const std::string& path, const std::string& body) {
    return platform::http().post(server_->base() + path, body, 5.0).success();
  }

  static testing::GuideServerProcess* server_;
  platform::testing::TestContext context_;
};

testing::GuideServerProcess* GuideServerIntegrationTest::server_ = nullptr;

TEST_F(GuideServerIntegrationTest, AddressesAreLoopbackBasesEndingInASlash) {
  for (const auto* url : {&server_->api(), &server_->site(), &server_->dimg()}) {
    // rfind with position 0 is a starts-with check.
    EXPECT_EQ(url->rfind("http://127.0.0.1:", 0), 0u) << *url;
    EXPECT_EQ(url->back(), '/');
  }
}

TEST_F(GuideServerIntegrationTest, ReportsTheAppsOwnVersionUnlessToldToAdvertiseANewerOne) {
  // The app built beside the demo server is offered no update...
  const auto running = WDRSysConfig::getVersion();
  ASSERT_TRUE(running.has_value());
  const auto own = WDRClientVersionService::getNewVersion();
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->at(0), *running);
  EXPECT_FALSE(WDRClientVersionService::isNewerVersion(own->at(0), *running));

  // ...unless the server is told to offer a newer one.
  testing::GuideServerProcess newer({"--advertise-version", "1.3.1"});
  context_.context().configOverrides["Web API"] = newer.api();
  const auto offered = WDRClientVersionService::getNewVersion();
  ASSERT_TRUE(offered.has_value());
  EXPECT_EQ(offered->at(0), "1.3.1");
  EXPECT_TRUE(WDRClientVersionService::isNewerVersion(offered->at(0), *running));
}

TEST_F(GuideServerIntegrationTest, CatalogueAndCityInformationOverARealSocket) {
  auto all = WDRCityService::getAllCitys();
  ASSERT_GE(all.size(), 3u);
  auto refreshed = WDRCityService::getCitysByUpdate();
  std::set<int> published;
  for (const auto& city : refreshed)
    published.insert(city.cityId);
  EXPECT_TRUE(published.count(261));

  auto city = WDRAppCache::changeCurrentCity(261);
  ASSERT_TRUE(city);
  EXPECT_EQ(city->cityName, "杭州");
  EXPECT_EQ(city->pinyin, "hangzhou");
  ASSERT_GE(city->getNoteTypeArray().size(), 2u);
  std::size_t notes = 0;
  for (const auto& type : city->getNoteTypeArray())
    notes += type->noteArray.size();
  EXPECT_GE(notes, 3u);
  EXPECT_FALSE(city->getImgArray().empty());
  auto weather = WDRAppCache::getCurrentCityWeather();
  ASSERT_TRUE(weather);
  EXPECT_TRUE(weather->currentTemp.has_value());
}

TEST_F(GuideServerIntegrationTest, HotspotsChannelsAndDetailsOfHangzhou) {
  auto hotspots = WDRHotspotService::getHotspotsByCity(261);
  ASSERT_GE(hotspots.size(), 40u);
  std::set<int> types;
  for (const auto& h : hotspots) {
    types.insert(h.hotspotTypeId);
    EXPECT_NE(h.latitude, h.latiudeOffset);  // world and map positions differ in China
  }
  EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5}));

  WDRChannelService::requestChannelList(261, 0);
  WDRChannelDao channels;
  auto top = channels.searchChannelsByParentId(0, 1, 261, 1);
  ASSERT_FALSE(top.empty());
  int depth = 0;
  // Walks the stored channel tree breadth-first by parent id, counting levels until one has no
  // children. For example, top channels with children and grandchildren but no great-grandchildren
  // give a depth of 3.
  for (auto level = top; !level.empty(); ++depth) {
    std::vector<WDRChannel> next;
    for (const auto& c : level) {
      auto children = channels.searchChannelsByParentId(c.channelId, 1, 261, 1);
      next.insert(next.end(), children.begin(), children.end());
    }
    level = next;
  }
  EXPECT_GE(depth, 3);
  EXPECT_TRUE(WDRAppCache::getCacheValueAs<std::string>(WDRChannelService::kCacheKeyTags).has_value());

  auto detail = WDRHotspotService::getHotspotById(1002);
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->isDownload, 1);
  EXPECT_NE(detail->description->find("@{tel:"), std::string::npos);
  ASSERT_FALSE(detail->imgArray.empty());

  // The detail picture through the "Web dimg" area, resumed with a range.
  auto dest = context_.home() / "Documents" / "images" / "big.jpg";
  fs::create_directories(dest.parent_path());
  platform::DownloadRequest request;
  request.url = server_->dimg() + *detail->imgArray[0].bigImg;
  request.destination = dest;
  // The whole picture is fetched first; its bytes and its etag header drive the resume check
  // below.
  auto whole = platform::http().download(request, {}, nullptr);
  ASSERT_TRUE(whole.ok) << whole.error;
  std::ifstream in(dest, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 100u);
  EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
  fs::remove(dest);
  // Fakes an interrupted download: the finished file is removed and its first 100 bytes are left
  // in the ".tmp" partial file beside the destination.
  std::ofstream(fs::path(dest.string() + ".tmp"), std::ios::binary) << bytes.substr(0, 100);
  // A part is continued under the validator it was fetched with.
  ASSERT_TRUE(whole.headers.count("etag"));
  std::ofstream(platform::validatorFile(dest), std::ios::binary) << whole.headers.at("etag") << "\n";
  // With the partial file and a matching validator in place, the second download must report that
  // it resumed and must end at the full size.
  auto resumed = platform::http().download(request, {}, nullptr);
  ASSERT_TRUE(resumed.ok) << resumed.error;
  EXPECT_TRUE(resumed.resumed);
  EXPECT_EQ(fs::file_size(dest), bytes.size());

  // Float coordinates, hotspot types "1,3" and a limit of 5; hotspot 1002 must come back first.
  auto nearby = WDRHotspotService::GetFaceHotspotWithlat(30.2596f, 120.1532f, "1,3", 5);
  ASSERT_TRUE(nearby);
  ASSERT_EQ(nearby->size(), 5u);
  EXPECT_EQ(nearby->front().hotspotId, 1002);
}

TEST_F(GuideServerIntegrationTest, NotesLinesSpotsAndMessages) {
  auto note = WDRNoteService::getNoteById(502);
  ASSERT_TRUE(note);
  EXPECT_NE(note->content->find("@{NAV:"), std::string::npos);
  EXPECT_EQ(note->imgArray.size(), 3u);

  auto line = WDRTravelLineService::requestTravelLineByTravelLineId(701);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->days, 2);
  EXPECT_EQ(line->hotspotDic.size(), 2u);

  auto spot = WDRTravelSpotService::requestTravelSpotByTravelSpotId(801);
  ASSERT_TRUE(spot);
  EXPECT_FALSE(spot->hotspotList.empty());
  EXPECT_FALSE(spot->imgList.empty());
  ASSERT_TRUE(spot->audioPath);
  auto audio = platform::http().get(server_->site() + *spot->audioPath, 5.0);
  ASSERT_TRUE(audio.success());
  EXPECT_GT(audio.body.size(), 1000u);
  // Accepts audio that starts either with an "ID3" tag or with a 0xFF byte.
  EXPECT_TRUE(audio.body.rfind("ID3", 0) == 0 || static_cast<unsigned char>(audio.body[0]) == 0xFF);

  auto messages = WDRSpecMesService::getList(261);
  ASSERT_TRUE(messages);
  ASSERT_FALSE(messages->empty());
  EXPECT_TRUE(WDRSpecMesService::getSpecMes(messages->front().id));
}

TEST_F(GuideServerIntegrationTest, FaultsGiveEmptyResultsAndLeaveTheStoreAlone) {
  // Captures log output so the failure paths below can be checked for their "Something wrong: "
  // line.
  platform::LogCapture log;
  // Each fault is cleared before the next is set, so only one is active for each service call.
  fault("http500@hotspot!");
  EXPECT_TRUE(WDRHotspotService::getHotspotsByCity(261).empty());
  admin("admin/clear", "");

  fault("nulllists@channel!");
  WDRChannelService::requestChannelList(261, 0);
  EXPECT_TRUE(WDRChannelDao().searchChannelsByParentId(0, 1, 261, 1).empty());
  admin("admin/clear", "");

  fault("badjson@city!");
  EXPECT_TRUE(WDRCityService::getAllCitys().empty());
  admin("admin/clear", "");

  fault("drop=40@note!");
  EXPECT_FALSE(WDRNoteService::getNoteById(501));
  EXPECT_TRUE(log.contains("Something wrong: "));
  admin("admin/clear", "");

  // Cleared so the check after the weather call reflects only that call.
  log.clear();
  fault("delay=800@weather!");
  // A 0.2 second client timeout makes the weather request fail under the delay fault. The default
  // is restored before the next check, and EXPECT_FALSE does not abort the test, so the restore
  // always runs.
  WDRHttpAPI::setTimeoutSeconds(0.2);
  EXPECT_FALSE(WDRCityService::getCityWeather(261));
  WDRHttpAPI::setTimeoutSeconds(WDRHttpAPI::kDefaultTimeoutSeconds);
  EXPECT_TRUE(log.contains("Something wrong: "));
}

TEST_F(GuideServerIntegrationTest, FileAreasAnswerRangesWithTheRightStatus) {
  auto url = server_->dimg() + "img/hotspot_1001_0_m.jpg";
  auto whole = platform::http().get(url, 5.0);
  ASSERT_EQ(whole.status, 200);
  const auto size = whole.body.size();
  EXPECT_EQ(whole.header("content-length"), std::to_string(size));
  auto etag = whole.header("etag").value_or("");

  // Builds a GET with a Range header, plus If-Range only when a validator is given.
  auto ranged = [&](const std::string& range, const std::string& ifRange) {
    platform::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = 5.0;
    request.headers.emplace_back("Range", range);
    if (!ifRange.empty()) request.headers.emplace_back("If-Range", ifRange);
    return platform::http().send(request);
  };
  // An open-ended range from offset 10 returns the rest of the file. For a 1000-byte file this is
  // status 206, "bytes 10-999/1000", and the body is the whole body from byte 10.
  auto tail = ranged("bytes=10-", "");
  EXPECT_EQ(tail.status, 206);
  EXPECT_EQ(tail.header("content-range"),
            "bytes 10-" + std::to_string(size - 1) + "/" + std::to_string(size));
  EXPECT_EQ(tail.body, whole.body.substr(10));
  EXPECT_EQ(ranged("bytes=10-", etag).status, 206);
  // An If-Range that does not match the file's etag makes the server ignore the range and send the
  // whole file with 200.
  auto changed = ranged("bytes=10-", "\"another-version\"");
  EXPECT_EQ(changed.status, 200);
  EXPECT_EQ(changed.body.size(), size);
  auto beyond = ranged("bytes=" + std::to_string(size) + "-", "");
  EXPECT_EQ(beyond.status, 416);
  EXPECT_EQ(beyond.header("content-range"), "bytes */" + std::to_string(size));
  // A path climbing out of the site area with ".." must not reach the server's database file.
  EXPECT_EQ(platform::http().get(server_->site() + "../guide.sqlite", 5.0).status, 404);
  EXPECT_EQ(platform::http().get(server_->dimg() + "img/none.jpg", 5.0).status, 404);
}

TEST_F(GuideServerIntegrationTest, CoordinateShiftAndItsInverse) {
  // Posts fixed-format latitude and longitude to the earth-to-mars endpoint. The answer's
  // "geoLatLng" object holds the shifted position, expected about -0.0023 in latitude and +0.0046
  // in longitude, each within 0.001.
  auto toMars = WDRHttpAPI::postRequest(
      *WDRHttpAPI::urlFor(endpoints::kGeoEarthToMars),
      WDRRequestParams().addFixed("latitude", 30.2596).addFixed("longitude", 120.1532));
  auto mars = json::Document::parse(toMars.value_or(""));
  ASSERT_TRUE(mars);
  auto shifted = mars->root().get("geoLatLng");
  ASSERT_TRUE(shifted);
  double lat = *shifted->number("latitude");
  double lon = *shifted->number("longitude");
  EXPECT_NEAR(lat - 30.2596, -0.0023, 0.0010);
  EXPECT_NEAR(lon - 120.1532, 0.0046, 0.0010);
  // Feeding the shifted point to the inverse endpoint must give back the original position within
  // 1e-5.
  auto back = json::Document::parse(
      WDRHttpAPI::postRequest(*WDRHttpAPI::urlFor(endpoints::kGeoMarsToEarth),
                              WDRRequestParams().addFixed("latitude", lat).addFixed("longitude", lon))
          .value_or(""));
  ASSERT_TRUE(back);
  EXPECT_NEAR(*back->root().get("geoLatLng")->number("latitude"), 30.2596, 1e-5);
  EXPECT_NEAR(*back->root().get("geoLatLng")->number("longitude"), 120.1532, 1e-5);
}

}  // namespace
}  // namespace wandora
