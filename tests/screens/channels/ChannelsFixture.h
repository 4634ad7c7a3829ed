/*
 * Shared setup for the channel screen tests. makeChannel builds a valid, published channel record
 * for city 3. ChannelsFixture creates the database, inserts city 上海, makes it current, and
 * replaces the channel services with fakes that read and record fixture members at each call.
 * Because of that, a test may change serverSearch, serverHotspots and the other answers at any
 * point. Tests call store to put channels in the database and showGrid to make the grid the
 * navigation root. The two expect helpers check how a web page receives comment pages, for any
 * screen that shows comments.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/WDRSysConfig.h"
#include "screens/channels/ChannelsServices.h"
#include "screens/common/PlaceholderScreen.h"
#include "screens/common/ScreenFixture.h"
#include "screens/common/ScreenNames.h"
#include "server/WDRAppCache.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRCityDao.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"
#include "ui/WebView.h"
#include "ui/testing/Tour.h"

namespace wandora::testing {

// orderId falls back to the id, so makeChannel(61, ...) sorts as 61 unless order is non-zero. tag
// stays unset when it is empty. Every channel made here is valid, published and belongs to city 3.
inline WDRChannel makeChannel(std::int32_t id, std::int32_t parent, std::string name, int type, int showType,
                              std::int32_t objId = 0, std::string tag = {}, int order = 0) {
  WDRChannel c;
  c.channelId = id;
  c.parentId = parent;
  c.name = std::move(name);
  c.type = type;
  c.showType = showType;
  c.objId = objId;
  if (!tag.empty()) c.tag = std::move(tag);
  c.orderId = order ? order : id;
  c.isValid = 1;
  c.isPub = 1;
  c.cityId = 3;
  return c;
}

// A headless app with the city 上海 (3) current and a channel tree in the
// store; the server calls of the channel screens are fakes that count.
struct ChannelsFixture : ScreenFixture {
  // The navigation stack that showGrid builds; tests read top() and pop through it.
  std::shared_ptr<ui::NavigationController> nav;
  // Counts requestChannelList calls; it is atomic, so it may be incremented from any thread.
  std::atomic<int> refreshes{0};
  // The answers of the mood, score and keyword fakes, read at each call rather than captured at
  // setup.
  std::vector<WDRChannel> serverMoods, serverScore, serverSearch;
  std::map<std::int32_t, WDRHotspot> serverHotspots;
  // Every keyword passed to the search fake, in call order.
  std::vector<std::string> keywordsAsked;
  // Records each URL the app hands to the opener, so tests can see what was dialled or opened
  // outside the app.
  std::shared_ptr<platform::RecordingUrlOpener> opened = std::make_shared<platform::RecordingUrlOpener>();

  ChannelsFixture() {
    test.context().services["urlOpener"] = opened;
    // Nothing answers at this web API base, so any real request made through it fails.
    test.context().configOverrides[WDRSysConfig::kWebApiKey] = "http://127.0.0.1:9/api/";
    std::filesystem::create_directories(WDRSysConfig::getDocumentsPath());
    // The database must exist before the city row is inserted into it.
    WDRSysConfig::initDataBase();
    WDRCity city;
    city.cityId = 3;
    city.cityName = "上海";
    city.pinyin = "shanghai";
    city.latitude = 31.23;
    city.longitude = 121.47;
    city.isDownload = 1;
    WDRCityDao().insert(city);
    // Reachability is off only around changeCurrentCity; every test begins online and turns it off
    // itself when needed.
    test.reachability().setReachable(false);
    WDRAppCache::changeCurrentCity(3);
    test.reachability().setReachable(true);
    auto& s = appContext.services<ChannelsServices>();
    // The fakes capture this, so they must not outlive the fixture.
    s.requestChannelList = [this](std::int32_t, std::int32_t) { ++refreshes; };
    s.requestChannelListByMoods = [this](std::int32_t) { return serverMoods; };
    s.requestChannelListByScore = [this](std::int32_t) { return serverScore; };
    s.requestChannelListByCityId = [this](std::int32_t, const std::string& keyword) {
      keywordsAsked.push_back(keyword);
      return serverSearch;
    };
    // The map is looked up at each call, and an id that is not in it gives nullopt.
    s.getChanenlHotspotById = [this](std::int32_t id) -> std::optional<WDRHotspot> {
      auto it = serverHotspots.find(id);
      if (it == serverHotspots.end()) return std::nullopt;
      return it->second;
    };
  }

  // Inserts each channel into the channel table in the given order.
  void store(const std::vector<WDRChannel>& channels) {
    WDRChannelDao dao;
    for (const auto& c : channels)
      dao.insertTable(WDRChannelDao::kTable, c);
  }

  // The channel grid as the root of a navigation stack.
  void showGrid() {
    ScreenArguments args;
    // The grid is built through the registry with empty arguments. Each call makes a new nav and
    // sets it as the window root in place of the previous one.
    nav = std::make_shared<ui::NavigationController>(appContext.registry().make(screens::kChannelType, args));
    driver.window().setRootViewController(nav);
    driver.settle();
  }

  ui::ViewController* top() { return nav->topViewController(); }
  std::string topName() {
    auto* t = top();
    // A PlaceholderScreen answers with its own screenName. Any other controller is named by
    // screenNameOf, and an empty stack gives an empty string.
    if (auto* p = dynamic_cast<PlaceholderScreen*>(t)) return p->screenName();
    return t ? ui::testing::screenNameOf(*t) : std::string();
  }
  // A further comment page the server did not give (no answer, or the
  // request failed) still reaches the page, as "(null)", and ends the busy
  // view: the page offers that page again.
  void expectMissingCommentPagesReachThePage(ui::WebView& page) {
    // Both ways of getting nothing are run against the same page; the script count taken first
    // shows that a new script ran.
    for (bool fails : {false, true}) {
      SCOPED_TRACE(fails ? "the request failed" : "no answer");
      appContext.services<ChannelsServices>().getCMList = [fails](int, int, std::int64_t,
                                                                  int) -> std::optional<std::string> {
        if (fails) throw std::runtime_error("down");
        return std::nullopt;
      };
      const auto before = page.evaluatedScripts().size();
      // A frame navigation to this command address is how the page asks for comment page 1.
      driver.navigateFrame(page, "data:text/plain,wandora!getMore?ps=1");
      driver.settle();
      ASSERT_GT(page.evaluatedScripts().size(), before);
      EXPECT_EQ(page.evaluatedScripts().back(), "getCMList('(null)')");
      EXPECT_EQ(ui::currentWaitView(), nullptr);
    }
  }

  // The page gets a comment page while its commenter's picture is still on
  // its way, and without the busy view; "replaceImg()" follows once the
  // picture is in.
  void expectTheListBeforeTheCommentersPictures(ui::WebView& page) {
    auto& s = appContext.services<ChannelsServices>();
    s.getCMList = [](int, int, std::int64_t, int) -> std::optional<std::string> {
      return std::string(R"({"list":[{"content":"好","memberThumbImg":"/m/7.jpg","memberImgStaut":1}]})");
    };
    // fetchMemberPicture blocks on this future, so the picture stays pending while the list is
    // checked.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto pictures = std::make_shared<std::atomic<int>>(0);
    s.fetchMemberPicture = [released, pictures](const std::string&) {
      ++*pictures;
      released.wait();
    };
    const auto before = page.evaluatedScripts().size();
    auto ranSinceBefore = [&](const std::string& prefix) {
      const auto& scripts = page.evaluatedScripts();
      for (auto i = before; i < scripts.size(); ++i)
        if (scripts[i].rfind(prefix, 0) == 0) return true;
      return false;
    };
    driver.navigateFrame(page, "data:text/plain,wandora!getMore?ps=1");
    // Polls the driver for up to five seconds until a getCMList script appears; pump lets queued
    // work run between the short sleeps.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ranSinceBefore("getCMList(") && std::chrono::steady_clock::now() < deadline) {
      driver.pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // All three states are read while the picture is still held back.
    const bool listed = ranSinceBefore("getCMList(");
    const bool busy = ui::currentWaitView() != nullptr;
    const bool replacedEarly = ranSinceBefore("replaceImg()");
    // The release comes before the checks, so the blocked picture fetch ends whatever the outcome;
    // settle then lets replaceImg run.
    release.set_value();
    driver.settle();
    EXPECT_TRUE(listed) << "the list waited for the commenters' pictures";
    EXPECT_FALSE(busy) << "the busy view stayed while the pictures came";
    EXPECT_FALSE(replacedEarly);
    // One comment with one picture gives exactly one fetch.
    EXPECT_EQ(pictures->load(), 1);
    EXPECT_EQ(page.evaluatedScripts().back(), "replaceImg()");
  }

  // Returns an empty string when no alert is shown.
  std::string alertMessage() {
    auto* a = driver.alert();
    return a ? a->message() : std::string();
  }
};

}  // namespace wandora::testing
