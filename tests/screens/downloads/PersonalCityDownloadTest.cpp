#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/WDRSysConfig.h"
#include "packages/CityDownload.h"
#include "screens/common/ScreenFixture.h"
#include "screens/common/ScreenNames.h"
#include "screens/downloads/DownloadsServices.h"
#include "screens/downloads/DownloadsStyle.h"
#include "store/dao/WDRCityCellDao.h"
#include "store/dao/WDRCityDao.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/ProgressView.h"
#include "ui/SearchBar.h"

namespace wandora::testing {
namespace {

WDRCity city(std::int32_t id, std::string name, int isDownload = 0) {
  WDRCity c;
  c.cityId = id;
  c.cityName = std::move(name);
  c.isDownload = isDownload;
  return c;
}

void collect(ui::View& view, const std::function<bool(ui::View&)>& match, std::vector<ui::View*>& out) {
  if (view.hidden()) return;
  if (match(view)) out.push_back(&view);
  for (auto& sub : view.subviews())
    collect(*sub, match, out);
}

// The download records are written here the way the work items write them;
// the queue is a list the test sets.
struct PersonalCityDownloadTest : ScreenFixture {
  std::vector<std::int32_t> started, cancelled, queued;
  std::shared_ptr<ui::NavigationController> nav;

  PersonalCityDownloadTest() {
    std::filesystem::create_directories(WDRSysConfig::getDocumentsPath());
    WDRSysConfig::initDataBase();
    WDRCityDao cities;
    cities.insert(city(1, "杭州"));
    cities.insert(city(2, "北京", 2));  // a download under way counts as downloadable
    cities.insert(city(3, "上海", 1));
    cities.insert(city(4, "Zürich"));
    auto& s = appContext.services<DownloadsServices>();
    s.startDownload = [this](std::int32_t id) { started.push_back(id); };
    s.cancelDownload = [this](std::int32_t id) {
      if (std::find(queued.begin(), queued.end(), id) == queued.end()) return false;
      cancelled.push_back(id);
      return true;
    };
    s.queuedCityIds = [this] { return queued; };
  }

  void open() {
    auto base = std::make_shared<ui::ViewController>();
    nav = std::make_shared<ui::NavigationController>(base);
    driver.window().setRootViewController(nav);
    nav->pushViewController(appContext.registry().make(screens::kCityDownload), false);
    driver.settle();
  }

  void record(std::int32_t cityId, std::int32_t state, const char* received = nullptr,
              const char* total = nullptr, const char* fraction = nullptr) {
    WDRCityCell cell;
    cell.cityId = cityId;
    cell.isDownload = state;
    if (received) cell.downloadBytes = std::string(received);
    if (total) cell.totalBytes = std::string(total);
    if (fraction) cell.slideValue = std::string(fraction);
    WDRCityCellDao dao;
    if (dao.searchDownloadWithCityId(cityId)) {
      dao.updateTable(WDRCityCellDao::kTable, cell);
    } else {
      dao.insertTable(WDRCityCellDao::kTable, cell);
    }
  }

  std::vector<std::string> shownCities() {
    auto rows =
        driver.findAll([](ui::View& v) { return v.className() == std::string("WDRCityDownloadCell"); });
    std::sort(rows.begin(), rows.end(),
              [](ui::View* a, ui::View* b) { return a->frameInWindow().y() < b->frameInWindow().y(); });
    std::vector<std::string> names;
    for (auto* row : rows)
      names.push_back(rowTexts(*row).front());
    return names;
  }

  ui::View& row(const std::string& name) {
    for (auto* r :
         driver.findAll([](ui::View& v) { return v.className() == std::string("WDRCityDownloadCell"); })) {
      auto texts = rowTexts(*r);
      if (!texts.empty() && texts.front() == name) return *r;
    }
    throw std::runtime_error("no row of " + name);
  }

  std::vector<std::string> rowTexts(ui::View& r) {
    std::vector<ui::View*> found;
    collect(
        r, [](ui::View& v) { return !v.displayedText().empty() && v.className() == std::string("Label"); },
        found);
    std::vector<std::string> texts;
    for (auto* v : found)
      texts.push_back(v->displayedText());
    return texts;
  }

  // The start ("下载…") or pause ("暂停…") button of the city's row.
  ui::Button* button(const std::string& name, const std::string& which) {
    const std::string label = (which == "start" ? "下载" : "暂停") + name;
    std::vector<ui::View*> found;
    collect(
        row(name), [&](ui::View& v) { return v.accessibilityLabel() == label; }, found);
    return found.empty() ? nullptr : static_cast<ui::Button*>(found.front());
  }

  double progress(const std::string& name) {
    std::vector<ui::View*> found;
    collect(
        row(name), [](ui::View& v) { return v.className() == std::string("ProgressView"); }, found);
    return found.empty() ? -1 : static_cast<ui::ProgressView*>(found.front())->progress();
  }

  bool rowShows(const std::string& name, const std::string& text) {
    auto texts = rowTexts(row(name));
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  void search(const std::string& text) {
    auto* bar = driver.findKind<ui::SearchBar>();
    ASSERT_NE(bar, nullptr);
    bar->setText(text);
    driver.tap(*bar);
    driver.pressReturn();
    driver.settle();
  }
};

TEST_F(PersonalCityDownloadTest, TabsDivideTheCitiesAndTheShownTabCannotBePressedAgain) {
  open();
  EXPECT_EQ(shownCities(), (std::vector<std::string>{"杭州", "北京", "Zürich"}));
  driver.tapText("可下载数据");  // disabled while shown
  driver.advance(1.0);
  EXPECT_EQ(shownCities(), (std::vector<std::string>{"杭州", "北京", "Zürich"}));

  driver.tapText("已下载数据");
  driver.advance(1.0);
  driver.settle();
  EXPECT_EQ(shownCities(), (std::vector<std::string>{"上海"}));
  auto* update = button("上海", "start");
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->currentTitle(), "更新");
  EXPECT_FALSE(update->enabled());

  driver.tapText("可下载数据");
  driver.advance(1.0);
  driver.settle();
  EXPECT_EQ(shownCities(), (std::vector<std::string>{"杭州", "北京", "Zürich"}));
}

TEST_F(PersonalCityDownloadTest, StartShowsProgressThenUnpackAndInstallThenMovesTheCity) {
  open();
  driver.tap(*button("杭州", "start"));
  EXPECT_EQ(started, std::vector<std::int32_t>{1});
  EXPECT_EQ(WDRCityDao().getCity(1)->isDownload, 2);
  EXPECT_EQ(button("杭州", "start"), nullptr);
  ASSERT_NE(button("杭州", "pause"), nullptr);

  queued = {1};
  record(1, CityDownload::kStateDownloading, "1.0MB", "4.0MB", "0.25");
  driver.advance(1.0);
  EXPECT_TRUE(rowShows("杭州", "4.0MB"));
  EXPECT_TRUE(rowShows("杭州", "25.0%"));
  EXPECT_TRUE(rowShows("杭州", "已经下载：1.0MB"));
  EXPECT_DOUBLE_EQ(progress("杭州"), 0.25);

  record(1, CityDownload::kStateUnpacking, "4.0MB", "4.0MB", "1.00");
  driver.advance(1.0);
  EXPECT_TRUE(rowShows("杭州", "正在解压"));
  record(1, CityDownload::kStateInstalling, "4.0MB", "4.0MB", "1.00");
  driver.advance(1.0);
  EXPECT_TRUE(rowShows("杭州", "正在安装"));

  queued.clear();
  auto hangzhou = *WDRCityDao().getCity(1);
  hangzhou.isDownload = 1;
  WDRCityDao().update(hangzhou);
  record(1, CityDownload::kStateInstalled, "4.0MB", "4.0MB", "1.00");
  driver.advance(1.0);
  EXPECT_EQ(shownCities(), (std::vector<std::string>{"北京", "Zürich"}));
  driver.tapText("已下载数据");
  driver.advance(1.0);
  driver.settle();
  EXPECT_EQ(shownCities(), (std::vector<std::string>{"上海", "杭州"}));
}

TEST_F(PersonalCityDownloadTest, PauseCancelsAndTheNextVisitShowsTheStoppedValues) {
  open();
  driver.tap(*button("杭州", "start"));
  queued = {1};
  record(1, CityDownload::kStateDownloading, "512.0KB", "2.0MB", "0.25");
  driver.advance(1.0);
  driver.tap(*button("杭州", "pause"));
  EXPECT_EQ(cancelled, std::vector<std::int32_t>{1});
  ASSERT_NE(button("杭州", "start"), nullptr);
  // The work item records the stop; the row keeps the last values.
  queued.clear();
  record(1, CityDownload::kStateStopped, "512.0KB", "2.0MB", "0.25");
  driver.advance(1.0);
  EXPECT_TRUE(rowShows("杭州", "25.0%"));

  // Pressing start again resumes through a new work item.
  driver.tap(*button("杭州", "start"));
  EXPECT_EQ(started, (std::vector<std::int32_t>{1, 1}));

  driver.tap(*driver.findByText("返回"));
  driver.settle();
  record(1, CityDownload::kStateStopped, "512.0KB", "2.0MB", "0.25");
  open();
  EXPECT_TRUE(rowShows("杭州", "已经下载：512.0KB"));
  EXPECT_TRUE(rowShows("杭州", "25.0 %"));
  EXPECT_TRUE(rowShows("杭州", "2.0MB"));
  EXPECT_DOUBLE_EQ(progress("杭州"), 0.25);
  EXPECT_NE(button("杭州", "start"), nullptr);
}

// A run killed during a download leaves its record "downloading" with no work
// item behind it; the next start stops it, so the row offers to resume with
// the values reached instead of a pause button for a download that is not.
TEST_F(PersonalCityDownloadTest, AfterARestartARecordLeftDownloadingIsStoppedAndOffersToResume) {
  record(2, CityDownload::kStateDownloading, "1.0MB", "3.0MB", "0.33");
  ASSERT_TRUE(CityDownload::stopLeftoverDownloads());  // what the start-up does
  open();
  EXPECT_EQ(button("北京", "pause"), nullptr);
  ASSERT_NE(button("北京", "start"), nullptr);
  EXPECT_TRUE(rowShows("北京", "已经下载：1.0MB"));
  EXPECT_DOUBLE_EQ(progress("北京"), 0.33);
  driver.tap(*button("北京", "start"));
  EXPECT_EQ(started, std::vector<std::int32_t>{2}) << "resuming starts a work item";
}

TEST_F(PersonalCityDownloadTest, UnpackingIsShownOnlyForTheFirstWorkItemOfTheQueue) {
  open();
  queued = {2, 1};
  record(1, CityDownload::kStateUnpacking, "4.0MB", "4.0MB", "1.00");
  record(2, CityDownload::kStateInstalling, "4.0MB", "4.0MB", "1.00");
  driver.advance(1.0);
  EXPECT_FALSE(rowShows("杭州", "正在解压"));
  EXPECT_TRUE(rowShows("北京", "正在安装"));
}

TEST_F(PersonalCityDownloadTest, SearchFiltersTheTabAndStartTakesTheCityFromTheResults) {
  open();
  search("zu");
  EXPECT_EQ(shownCities(), std::vector<std::string>{"Zürich"});
  driver.tap(*button("Zürich", "start"));
  EXPECT_EQ(started, std::vector<std::int32_t>{4});

  search("");
  EXPECT_EQ(shownCities(), (std::vector<std::string>{"杭州", "北京", "Zürich"}));
  // A tab change ends the search.
  search("杭");
  driver.tapText("已下载数据");
  driver.advance(1.0);
  driver.settle();
  EXPECT_EQ(shownCities(), std::vector<std::string>{"上海"});
}

// Opening the search field leaves the rows on screen; until a search is
// made, they go on acting for the cities they show.
TEST_F(PersonalCityDownloadTest, RowsShownWhenTheSearchFieldOpensStartTheirOwnCity) {
  struct Case {
    const char* name;
    std::function<void()> before;
    const char* pressed;
    std::int32_t cityId;
  };
  const std::vector<Case> cases = {
      {"first search", [] {}, "Zürich", 4},
      {"after an earlier search and a tab change",
       [this] {
         search("北");
         driver.tapText("已下载数据");
         driver.advance(1.0);
         driver.tapText("可下载数据");
         driver.advance(1.0);
         driver.settle();
       },
       "杭州", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    started.clear();
    open();
    c.before();
    auto* bar = driver.findKind<ui::SearchBar>();
    ASSERT_NE(bar, nullptr);
    driver.tap(*bar);
    driver.settle();
    // The overlay over the list closes the keyboard.
    auto overlays = driver.findAll([](ui::View& v) {
      return v.className() == std::string("Button") && v.frame() == downloads_style::kOverlay;
    });
    ASSERT_EQ(overlays.size(), 1u);
    driver.tap(*overlays.front());
    EXPECT_EQ(shownCities(), (std::vector<std::string>{"杭州", "北京", "Zürich"}));
    driver.tap(*button(c.pressed, "start"));
    EXPECT_EQ(started, std::vector<std::int32_t>{c.cityId});
  }
}

TEST_F(PersonalCityDownloadTest, ComingBackShowsTheCurrentRecordAtOnce) {
  open();
  queued = {1};
  driver.tap(*button("杭州", "start"));
  auto other = std::make_shared<ui::ViewController>();
  nav->pushViewController(other, false);
  driver.settle();
  record(1, CityDownload::kStateDownloading, "1.0MB", "4.0MB", "0.25");
  driver.advance(3.0);
  nav->popViewController(false);
  driver.settle();
  // Coming back shows the current record at once.
  EXPECT_TRUE(rowShows("杭州", "25.0%"));
}

TEST_F(PersonalCityDownloadTest, ADownloadThatStopsByItselfIsToldAndCanStartAgain) {
  open();
  driver.tap(*button("杭州", "start"));
  queued = {1};
  record(1, CityDownload::kStateDownloading, "1.0MB", "4.0MB", "0.25");
  driver.advance(1.0);
  EXPECT_EQ(driver.alert(), nullptr);
  // The transfer failed (no network, disk full): the work item recorded the stop.
  queued.clear();
  record(1, CityDownload::kStateStopped, "1.0MB", "4.0MB", "0.25");
  driver.advance(1.0);
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "下载中断，请检查网络连接和存储空间后点击下载继续");
  driver.pressAlertButton("确定");
  EXPECT_NE(button("杭州", "start"), nullptr);
  EXPECT_EQ(WDRCityDao().getCity(1)->isDownload, 2);  // not installed
  driver.advance(2.0);
  EXPECT_EQ(driver.alert(), nullptr);  // told once
}

TEST_F(PersonalCityDownloadTest, ADownloadThatEndsShortOfItsInstallIsToldOnceAndOffersTheStartAgain) {
  struct Case {
    const char* label;
    std::int32_t wayState;      // the last state shown while queued (0: only downloading)
    const char* shownOnTheWay;  // the row's status in it
    std::int32_t lastState;     // the record the ended work item left
    const char* alert;          // nullptr: told elsewhere (the installer's alert)
  };
  const Case cases[] = {
      {"no package name", 0, nullptr, CityDownload::kStateDownloading,
       "下载中断，请检查网络连接和存储空间后点击下载继续"},
      {"unpacking failed", CityDownload::kStateUnpacking, "正在解压", CityDownload::kStateUnpacking,
       "离线包解压失败，请点击下载重新下载"},
      {"install failed", CityDownload::kStateInstalling, "正在安装", CityDownload::kStateInstallFailed,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    record(1, CityDownload::kStateStopped);  // the last case's record offers the start again
    open();
    driver.tap(*button("杭州", "start"));
    queued = {1};
    record(1, CityDownload::kStateDownloading);
    driver.advance(1.0);
    if (c.shownOnTheWay) {
      record(1, c.wayState, "4.0MB", "4.0MB", "1.00");
      driver.advance(1.0);
      EXPECT_TRUE(rowShows("杭州", c.shownOnTheWay));
    }
    queued.clear();
    record(1, c.lastState, "4.0MB", "4.0MB", "1.00");
    driver.advance(1.0);
    if (c.alert) {
      ASSERT_NE(driver.alert(), nullptr);
      EXPECT_EQ(driver.alert()->message(), c.alert);
      driver.pressAlertButton("确定");
    } else {
      EXPECT_EQ(driver.alert(), nullptr);
    }
    EXPECT_NE(button("杭州", "start"), nullptr);
    EXPECT_EQ(button("杭州", "pause"), nullptr);
    if (c.shownOnTheWay) {
      EXPECT_FALSE(rowShows("杭州", c.shownOnTheWay));
    }
    driver.advance(2.0);
    EXPECT_EQ(driver.alert(), nullptr);  // told once
    EXPECT_NE(button("杭州", "start"), nullptr);
  }
}

TEST_F(PersonalCityDownloadTest, APausedDownloadIsNotReportedAsAFailure) {
  open();
  driver.tap(*button("杭州", "start"));
  queued = {1};
  record(1, CityDownload::kStateDownloading, "1.0MB", "4.0MB", "0.25");
  driver.advance(1.0);
  driver.tap(*button("杭州", "pause"));
  // The cancelled work item winds down: a refresh still finds it queued and
  // its record downloading, and the row stays paused.
  driver.advance(1.0);
  EXPECT_NE(button("杭州", "start"), nullptr);
  EXPECT_EQ(button("杭州", "pause"), nullptr);
  queued.clear();
  record(1, CityDownload::kStateStopped, "1.0MB", "4.0MB", "0.25");
  driver.advance(1.0);
  EXPECT_EQ(driver.alert(), nullptr);
}

}  // namespace
}  // namespace wandora::testing
