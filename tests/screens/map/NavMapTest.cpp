#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

#include "geo/MapZoom.h"
#include "geo/WDRPositionSession.h"
#include "screens/channels/WDRHotspotsInfoViewController.h"
#include "screens/common/HotspotCalloutView.h"
#include "screens/map/MapFixture.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/MapView.h"
#include "ui/SearchBar.h"
#include "ui/SegmentedControl.h"
#include "ui/testing/Tour.h"

namespace wandora::testing {
namespace {

struct NavMapTest : MapFixture {
  NavMapTest() {
    hotspots = {makeHotspot(1, "西湖", 1, 30.25, 120.15, "a.wav"), makeHotspot(2, "酒店", 2, 30.251, 120.151),
                makeHotspot(3, "楼外楼", 3, 30.252, 120.152),      makeHotspot(4, "商场", 4, 30.253, 120.153),
                makeHotspot(5, "酒吧", 5, 30.254, 120.154),        makeHotspot(6, "码头", 7, 30.255, 120.155),
                makeHotspot(7, "日界线", 1, 30.256, 180.2)};
    nearby = hotspots;
  }
  ui::MapView& map() { return *driver.findKind<ui::MapView>(); }
  bool selected(const char* button) {
    return static_cast<ui::Button*>(driver.findByAccessibilityLabel(button))->selected();
  }
  Search lastSearch() {
    std::lock_guard lock(mutex);
    return searches.back();
  }
  // The latest recorded animation of a view's property.
  static const ui::Animation* animationOf(const ui::View& view, ui::AnimatedProperty property) {
    const auto& recorded = ui::Animator::current().recorded();
    for (auto it = recorded.rbegin(); it != recorded.rend(); ++it)
      if ((*it)->changeOf(view, property)) return it->get();
    return nullptr;
  }
  std::vector<ui::View*> markers() {
    return driver.findAll([](ui::View& v) { return std::string(v.className()) == "HotspotMarkerView"; });
  }
};

TEST_F(NavMapTest, TypeButtonsFollowTheHourAndChooseWhatIsSearched) {
  struct Case {
    int hour;
    const char* types;
  };
  for (const Case c : {Case{9, "4,1"}, Case{12, "3,4,1"}, Case{7, "2,4,1"}, Case{21, "5,4,1"}}) {
    SCOPED_TRACE(c.hour);
    hour = c.hour;
    openMapTab();
    EXPECT_EQ(lastSearch().types, c.types);
    EXPECT_EQ(lastSearch().count, 20);
    EXPECT_TRUE(selected("noteButton"));
    EXPECT_TRUE(selected("shoppingButton"));
  }
}

TEST_F(NavMapTest, MarkersShowTheIconOfTheirTypeAtTheMapPair) {
  openMapTab();
  // Seven hotspots; the one beyond longitude 180 is not drawn.
  EXPECT_EQ(markers().size(), 6u);
  for (const char* icon : {"intrest.png", "hotel.png", "foot.png", "shopping_.png", "fun_.png"})
    EXPECT_NE(driver.findByImage(icon), nullptr) << icon;
  // The map is centred on the first hotspot's map pair at zoom 14.
  const auto centre = map().region().center;
  EXPECT_NEAR(centre.latitude, 30.25 - 0.002, 1e-6);
  EXPECT_NEAR(centre.longitude, 120.15 + 0.005, 1e-6);
  const auto& region = map().region();
  const MapRegion zoom14 = MapZoom::setCenterCoordinate({centre.latitude, centre.longitude}, 14,
                                                        {map().bounds().width(), map().bounds().height()});
  EXPECT_NEAR(region.span.longitudeDelta, zoom14.span.longitudeDelta, 1e-9);

  // On the satellite map the world pair is used.
  driver.selectSegment(*driver.findKind<ui::SegmentedControl>(), "卫星");
  bool atWorldPair = false;
  for (const auto& annotation : map().annotations())
    if (annotation->title == "西湖") atWorldPair = annotation->coordinate == ui::Coordinate{30.25, 120.15};
  EXPECT_TRUE(atWorldPair);
  EXPECT_EQ(map().mapType(), ui::MapType::Satellite);
}

TEST_F(NavMapTest, ThePositionDotStandsAmongTheMarkersOnBothMapTypes) {
  // The guide server shifts positions as the records' map pairs are shifted.
  appContext.services<MapServices>().convertPosition = [](const platform::Location& delivered, bool) {
    platform::Location shifted = delivered;
    shifted.latitude -= 0.002;
    shifted.longitude += 0.005;
    WDRPositionSession::setCoordinate(shifted);
    WDRPositionSession::setNoExcursionCoordinate(delivered);
    WDRPositionSession::setLocationCity("HANGZHOU");
    return shifted;
  };
  openMapTab();
  walkTo(30.252, 120.152);  // the traveller stands at 楼外楼
  // Points between the dot and the tip of 楼外楼's marker.
  auto dotFromMarker = [&] {
    const auto dot = map().userLocationCoordinate();
    if (!dot) return 1e9;
    for (const auto& annotation : map().annotations()) {
      if (annotation->title != "楼外楼") continue;
      const ui::AnnotationView* marker = map().viewForAnnotation(*annotation);
      const ui::Point tip{marker->frame().midX() - marker->centerOffset.x,
                          marker->frame().midY() - marker->centerOffset.y};
      const ui::Point at = map().convertCoordinateToPoint(*dot);
      return std::hypot(at.x - tip.x, at.y - tip.y);
    }
    return 1e9;
  };
  EXPECT_LT(dotFromMarker(), 0.01) << "street map: shifted dot, shifted pairs";
  driver.selectSegment(*driver.findKind<ui::SegmentedControl>(), "卫星");
  EXPECT_LT(dotFromMarker(), 0.01) << "satellite: world position, world pairs";
}

TEST_F(NavMapTest, ALongPressPinsThePointAndSearchesAroundIt) {
  openMapTab();
  const auto searchesBefore = searches.size();
  const ui::Point local{160, 200};
  const ui::Coordinate pressed = map().convertPointToCoordinate(local);
  driver.longPressAt(map().convertToWindow(local));
  bool pinned = false;
  for (const auto& annotation : map().annotations())
    if (annotation->title == "大头针的位置") pinned = annotation->coordinate == pressed;
  EXPECT_TRUE(pinned);
  EXPECT_EQ(searches.size(), searchesBefore) << "the search waits half a second";
  driver.advance(0.5);
  driver.settle();
  ASSERT_EQ(searches.size(), searchesBefore + 1);
  EXPECT_DOUBLE_EQ(lastSearch().latitude, pressed.latitude);
  EXPECT_DOUBLE_EQ(lastSearch().longitude, pressed.longitude);
  EXPECT_EQ(lastSearch().count, 20);

  // "更多热点" asks for one more page around the pin.
  driver.tapText("更多热点");
  driver.settle();
  EXPECT_EQ(lastSearch().count, 40);
  EXPECT_DOUBLE_EQ(lastSearch().latitude, pressed.latitude);
}

TEST_F(NavMapTest, TheLocationButtonCentresOnTheNextPosition) {
  // Moved on, or standing where the last position was taken.
  for (const double next : {30.3001, 30.30}) {
    SCOPED_TRACE(next);
    openMapTab();
    walkTo(30.30, 120.20);
    EXPECT_GT(std::abs(map().region().center.latitude - 30.30), 1e-3)
        << "a position alone does not move the map";
    driver.tap(*driver.findByAccessibilityLabel("定位"));
    walkTo(next, 120.20);
    EXPECT_NEAR(map().region().center.latitude, next, 1e-6);
    EXPECT_NEAR(map().region().center.longitude, 120.20, 1e-6);
  }
}

// Positions may come faster than the guide server converts them: each
// conversion's answer is still used, the positions that came meanwhile
// waiting for their turn.
TEST_F(NavMapTest, PositionsArrivingDuringAConversionDoNotHoldItsAnswerBack) {
  auto& convert = appContext.services<MapServices>().convertPosition;
  convert = [gate = gate, plain = convert](const platform::Location& delivered, bool shift) {
    gate->pass();
    return plain(delivered, shift);
  };
  openMapTab();
  driver.tap(*driver.findByAccessibilityLabel("定位"));
  driver.deliverLocation(30.31, 120.20);
  driver.deliverLocation(30.32, 120.20);
  gate->open(1);  // the first conversion answers; the second position waits
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::abs(map().region().center.latitude - 30.31) > 1e-6 &&
         std::chrono::steady_clock::now() < deadline) {
    driver.pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_NEAR(map().region().center.latitude, 30.31, 1e-6) << "the first answer was dropped";
  gate->open(1);
  driver.settle();
  EXPECT_NEAR(WDRPositionSession::coordinate()->latitude, 30.32, 1e-9)
      << "the waiting position was converted";
}

// Choosing the guide's candidates may fetch the city's hotspots from the
// server: never on the interface thread.
TEST_F(NavMapTest, TheGuideCandidatesAreFetchedOffTheInterfaceThread) {
  const auto interfaceThread = std::this_thread::get_id();
  std::atomic<int> onInterface{0}, fetched{0};
  appContext.services<MapServices>().sessionHotspots = [&, this] {
    ++fetched;
    if (std::this_thread::get_id() == interfaceThread) ++onInterface;
    return hotspots;
  };
  openMapTab();
  walkTo(30.30, 120.20);
  EXPECT_GT(fetched.load(), 0);
  EXPECT_EQ(onInterface.load(), 0);
}

// The session's whole list (a big city's 20,000 hotspots) stands in for the
// nearby hotspots only while no search has answered: it is read when the
// search fails, never alongside a search that answers at once (it would take
// the processor from the first markers).
TEST_F(NavMapTest, TheSessionListIsReadOnlyWhenTheNearbySearchFails) {
  for (const bool searchFails : {false, true}) {
    SCOPED_TRACE(searchFails);
    std::atomic<bool> searched{false}, readAfterSearch{false};
    std::atomic<int> reads{0};
    auto& s = appContext.services<MapServices>();
    s.nearbyHotspots = [&, this](double, double, const std::string&, int) {
      searched = true;
      return searchFails ? std::nullopt : std::optional<std::vector<WDRHotspot>>(nearby);
    };
    s.sessionHotspots = [&, this] {
      readAfterSearch = searched.load();
      ++reads;
      return hotspots;
    };
    openMapTab();
    driver.advance(2.0);
    driver.settle();
    EXPECT_EQ(reads.load(), searchFails ? 1 : 0);
    if (searchFails) {
      EXPECT_TRUE(readAfterSearch.load());
    }
    driver.window().setRootViewController(nullptr);
    nav.reset();
    driver.settle();
  }
}

TEST_F(NavMapTest, AHotspotNotDownloadedIsNotOpened) {
  hotspots[0].isDownload = 0;
  openMapTab();
  for (const auto& annotation : map().annotations())
    if (annotation->title == "西湖") driver.tapAnnotation(map(), *annotation);
  driver.tapText("西湖");
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "该热点尚未下载，请连接网络后到\"个人中心\"下载离线包");
}

TEST_F(NavMapTest, ADownloadedHotspotOpensItsDetail) {
  openMapTab();
  for (const auto& annotation : map().annotations())
    if (annotation->title == "西湖") driver.tapAnnotation(map(), *annotation);
  driver.tapText("西湖");
  driver.settle();
  EXPECT_EQ(driver.alert(), nullptr);
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  auto* detail = dynamic_cast<WDRHotspotsInfoViewController*>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->title(), "西湖");
}

TEST_F(NavMapTest, TheCalloutShowsTheNameAfterTheBracket) {
  hotspots[0].hotspotName = "【景点】西湖";
  nearby = hotspots;
  openMapTab();
  for (const auto& annotation : map().annotations())
    if (annotation->title == "【景点】西湖") driver.tapAnnotation(map(), *annotation);
  ASSERT_NE(driver.findByClass("HotspotCalloutView"), nullptr);
  EXPECT_NE(driver.findByText("西湖"), nullptr);
  EXPECT_EQ(driver.findByText("【景点】西湖"), nullptr);
}

TEST_F(NavMapTest, HeadingUpdatesTurnTheMapInHeadingMode) {
  openMapTab();
  driver.deliverHeading(90);
  driver.settle();
  EXPECT_EQ(map().rotation(), 0) << "not in heading mode";
  driver.tap(*driver.findByAccessibilityLabel("方向"));
  EXPECT_NE(driver.findByImage("my_head_select.png"), nullptr);
  driver.deliverHeading(90);
  driver.advance(0.3);
  EXPECT_NEAR(map().rotation(), -M_PI / 2, 1e-9);
  driver.tap(*driver.findByAccessibilityLabel("方向"));
  driver.advance(0.3);
  EXPECT_NEAR(map().rotation(), 0, 1e-9);
}

TEST_F(NavMapTest, ACalloutNearTheEdgePopsInAndTheMapMovesToShowIt) {
  openMapTab();
  // 西湖's marker 10 points from the map's left edge, below the buttons there.
  const auto region = map().region();
  const ui::Coordinate westLake{30.25 - 0.002, 120.15 + 0.005};
  const double lonPerPoint = region.span.longitudeDelta / map().bounds().width();
  const double latPerPoint = region.span.latitudeDelta / map().bounds().height();
  map().setRegion({{westLake.latitude + 100 * latPerPoint,
                    westLake.longitude + (map().bounds().width() / 2 - 10) * lonPerPoint},
                   region.span});
  for (const auto& annotation : std::vector(map().annotations()))
    if (annotation->title == "西湖") driver.tapAnnotation(map(), *annotation);
  auto* bubble = static_cast<HotspotCalloutView*>(driver.findByClass("HotspotCalloutView"));
  ASSERT_NE(bubble, nullptr);
  driver.advance(0.3);
  driver.settle();
  // It grew out of the marker in three steps and ended at its size.
  std::vector<std::pair<double, double>> steps;
  for (const auto& animation : ui::Animator::current().recorded())
    if (const auto* change = animation->changeOf(*bubble, ui::AnimatedProperty::Scale))
      steps.emplace_back(change->to, animation->duration);
  EXPECT_EQ(steps, (std::vector<std::pair<double, double>>{{1.1, 0.075}, {0.95, 0.1}, {1.0, 0.075}}));
  EXPECT_DOUBLE_EQ(bubble->scale(), 1.0);
  const ui::View* marker = nullptr;
  for (const auto& annotation : map().annotations())
    if (annotation->title == "西湖" && annotation.get() != bubble->annotation().get())
      marker = map().viewForAnnotation(*annotation);
  ASSERT_NE(marker, nullptr);
  // It grows about the tip of its pointer, 20 points above the marker's top,
  // which stays in place at every scale it passes through.
  const ui::Point tip{(bubble->frame().width() - 15) / 2, bubble->frame().height() - 6};
  for (const double scale : {0.001, 1.1, 0.95, 1.0}) {
    const ui::Point shown = bubble->transformedPoint(tip, scale, 0);
    EXPECT_NEAR(shown.x, marker->frame().midX(), 1e-9) << scale;
    EXPECT_NEAR(shown.y, marker->frame().y() - 20, 1e-9) << scale;
  }
  // The map moved right until the whole bubble was 7 points inside its left edge.
  EXPECT_NEAR(bubble->frame().x(), 7, 0.05);
  EXPECT_GT(marker->frame().midX(), 38);
}

TEST_F(NavMapTest, ACalloutUnderTheSearchAndTypeBarsIsScrolledClearOfThem) {
  openMapTab();
  struct Case {
    bool barsShown;
    double bubbleTop;  // where the bubble's top ends, in the map's points
  };
  for (const Case c : {Case{true, 44 + 44 + 7}, Case{false, 7}}) {
    SCOPED_TRACE(c.barsShown);
    if (!c.barsShown) {
      map().deselectAnnotation(map().selectedAnnotation());
      driver.tap(*driver.findByAccessibilityLabel("筛选"));
      driver.advance(0.5);
    }
    // 西湖's marker 120 points below the map's top (just under the bars), in the middle.
    const auto region = map().region();
    const ui::Coordinate westLake{30.25 - 0.002, 120.15 + 0.005};
    const double latPerPoint = region.span.latitudeDelta / map().bounds().height();
    map().setRegion(
        {{westLake.latitude - (map().bounds().height() / 2 - 120) * latPerPoint, westLake.longitude},
         region.span});
    for (const auto& annotation : std::vector(map().annotations()))
      if (annotation->title == "西湖" &&
          !dynamic_cast<HotspotCalloutView*>(map().viewForAnnotation(*annotation)))
        driver.tapAnnotation(map(), *annotation);
    auto* bubble = driver.findByClass("HotspotCalloutView");
    ASSERT_NE(bubble, nullptr);
    driver.advance(0.3);
    driver.settle();
    EXPECT_NEAR(bubble->frame().y(), c.bubbleTop, 0.05);
  }
}

TEST_F(NavMapTest, TheFilterButtonFadesTheSearchAndTypeBarsOutAndIn) {
  openMapTab();
  auto* search = driver.findKind<ui::SearchBar>();
  auto* types = driver.findByAccessibilityLabel("noteButton")->superview();
  ASSERT_NE(search, nullptr);
  driver.tap(*driver.findByAccessibilityLabel("筛选"));
  EXPECT_EQ(search->alpha(), 0.0);
  EXPECT_FALSE(search->hidden()) << "still fading";
  const auto* fade = animationOf(*search, ui::AnimatedProperty::Alpha);
  ASSERT_NE(fade, nullptr);
  EXPECT_DOUBLE_EQ(fade->duration, 0.5);
  driver.advance(0.5);
  EXPECT_TRUE(search->hidden());
  EXPECT_TRUE(types->hidden());
  EXPECT_EQ(driver.findByAccessibilityLabel("noteButton"), nullptr) << "a faded bar takes no touches";
  driver.tap(*driver.findByAccessibilityLabel("筛选"));
  EXPECT_FALSE(search->hidden());
  driver.advance(0.5);
  EXPECT_EQ(search->alpha(), 1.0);
  EXPECT_EQ(types->alpha(), 1.0);
}

TEST_F(NavMapTest, TheSearchTextNarrowsTheHotspotsAndTheListTakesThem) {
  openMapTab();
  driver.type(driver.findKind<ui::SearchBar>()->textField(), "楼");
  driver.settle();
  // Notes (1) and shopping (4) are selected at 09:00: only 楼外楼 (3) has the
  // text but not the type; selecting food brings it.
  EXPECT_TRUE(markers().empty());
  driver.tap(*driver.findByAccessibilityLabel("foodButton"));
  driver.settle();
  ASSERT_EQ(markers().size(), 1u);
  EXPECT_EQ(map().annotations().front()->title, "楼外楼");

  driver.tap(*driver.findByAccessibilityLabel("列表"));
  driver.settle();
  ASSERT_EQ(ui::testing::screenNameOf(*nav->topViewController()), "WDRHotspotListViewController");
  EXPECT_NE(driver.findByText("楼外楼"), nullptr);
  EXPECT_NE(driver.findByText("地图"), nullptr) << "the way back is titled with the map";
  // Coming back keeps what was chosen instead of loading the defaults again.
  const auto searchesBefore = searches.size();
  nav->popViewController(false);
  driver.settle();
  EXPECT_EQ(searches.size(), searchesBefore);
  EXPECT_TRUE(selected("foodButton"));
  EXPECT_EQ(markers().size(), 1u);
}

TEST_F(NavMapTest, TheTickerRunsThroughTheNearSpecialMessagesAndOpensOne) {
  auto message = [](std::int32_t id, const char* title, double lat, double lon) {
    WDRSpecMes m;
    m.id = id;
    m.title = title;
    m.latitude = lat;
    m.longitude = lon;
    return m;
  };
  specs = {message(601, "音乐喷泉加场", 30.26, 120.16), message(602, "北京庙会", 39.9, 116.4),
           message(603, "灵隐寺限流", 30.24, 120.10)};
  openMapTab();
  auto* ticker = driver.findByAccessibilityLabel("特别消息");
  EXPECT_EQ(ticker, nullptr) << "no ticker before the traveller is located";
  walkTo(30.25, 120.15);
  driver.advance(5);
  ASSERT_NE(driver.findByText("音乐喷泉加场"), nullptr);
  auto* label = static_cast<ui::Label*>(driver.findByText("音乐喷泉加场"));
  const auto* run = animationOf(*label, ui::AnimatedProperty::Frame);
  ASSERT_NE(run, nullptr);
  EXPECT_DOUBLE_EQ(run->duration, 5);
  EXPECT_EQ(run->options.curve, ui::AnimationCurve::Linear);
  EXPECT_LE(label->frame().maxX(), 0) << "it runs out to the left";
  driver.advance(5);
  EXPECT_NE(driver.findByText("灵隐寺限流"), nullptr) << "the message 1,000 km away is left out";
  driver.tap(*driver.findByAccessibilityLabel("特别消息"));
  driver.settle();
  EXPECT_EQ(ui::testing::screenNameOf(*nav->topViewController()), "WDRSpecMesInfoController");
  nav->popViewController(false);
  driver.settle();
  driver.advance(5);
  EXPECT_EQ(driver.findByAccessibilityLabel("特别消息"), nullptr) << "after the last message it hides";
}

}  // namespace
}  // namespace wandora::testing
