// What the downloads screen adds to a city package download and install:
// the big city's package (20,000 hotspots, 5,000 notes) downloaded and
// installed by the real work item on the application queue, once with
// nothing on screen, once started from the downloads screen, which stays
// open and polls the download records once a second meanwhile. The transfer
// is served from a local copy of the package (no network), so the time is
// the machine's own work. Prints the medians and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "CityPackageData.h"
#include "app/AppScreens.h"
#include "core/WDRSysConfig.h"
#include "packages/CityDownload.h"
#include "packages/ZipArchive.h"
#include "platform/HttpClient.h"
#include "platform/OperationQueue.h"
#include "platform/testing/TestContext.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "screens/downloads/DownloadsServices.h"
#include "store/dao/WDRCityDao.h"
#include "ui/NavigationController.h"
#include "ui/testing/Driver.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr std::int32_t kCityId = 261;
constexpr const char* kPackage = "hangzhou.zip";

// The guide server as the download needs it: the package name, and the
// package itself copied from a local file in 1 MB steps with progress, as
// a fast network would deliver it.
class LocalPackageServer final : public platform::HttpClient {
 public:
  explicit LocalPackageServer(fs::path zip) : zip_(std::move(zip)) {}

  platform::HttpResponse send(const platform::HttpRequest&) override {
    platform::HttpResponse answer;
    answer.status = 200;
    answer.body = std::string(R"({"name":")") + kPackage + "\"}";
    return answer;
  }
  platform::HttpResponse postMultipart(const std::string&, const std::vector<platform::MultipartPart>&,
                                       double) override {
    platform::HttpResponse answer;
    answer.error = "not served";
    return answer;
  }
  platform::DownloadResult download(const platform::DownloadRequest& request,
                                    const std::function<void(const platform::DownloadProgress&)>& progress,
                                    const std::shared_ptr<platform::CancelToken>&) override {
    platform::DownloadResult result;
    std::ifstream in(zip_, std::ios::binary);
    const auto tmp = fs::path(request.destination.string() + ".tmp");
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    const auto total = static_cast<std::int64_t>(fs::file_size(zip_));
    std::vector<char> buffer(1 << 20);
    std::int64_t received = 0;
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
      out.write(buffer.data(), in.gcount());
      received += in.gcount();
      if (progress) progress({received, total});
    }
    out.close();
    fs::rename(tmp, request.destination);
    result.ok = true;
    result.status = 200;
    result.bytes = received;
    return result;
  }

 private:
  fs::path zip_;
};

struct Bench {
  platform::testing::TestContext test;
  ui::testing::Driver driver{test};
  AppContext app{/*strictRegistry=*/true};
  std::shared_ptr<platform::OperationQueue> queue;
  fs::path zip;

  Bench() {
    const auto source = test.home() / "generated";
    bench::CityPackageData::write(source);
    zip = test.home() / kPackage;
    if (!ZipArchive::create(source, zip).ok) throw std::runtime_error("cannot pack the city");
    fs::remove_all(source);
    auto& context = test.context();
    context.configOverrides["Web API"] = "http://guide.local/api/";
    context.configOverrides["Web site"] = "http://guide.local/site/";
    context.http = std::make_shared<LocalPackageServer>(zip);
    queue = std::make_shared<platform::OperationQueue>(context.workers);
    context.services[CityDownload::kApplicationQueueService] = queue;
    registerAppScreens(app.registry());
  }

  // An empty data area with every table and the catalogue of thirty
  // cities, none installed.
  void freshStore() {
    driver.window().setRootViewController(nullptr);
    std::error_code ec;
    fs::remove_all(test.context().documents(), ec);
    fs::create_directories(WDRSysConfig::getZipForderPath());
    fs::create_directories(WDRSysConfig::getImageForderPath());
    fs::create_directories(WDRSysConfig::getAudioFolderPath());
    WDRSysConfig::initDataBase();
    WDRCityDao cities;
    for (int i = 0; i < 30; ++i) {
      WDRCity city;
      city.cityId = i == 0 ? kCityId : 300 + i;
      city.cityName = i == 0 ? std::string("杭州") : "城市" + std::to_string(i);
      city.pinyin = i == 0 ? std::string("hangzhou") : "chengshi" + std::to_string(i);
      cities.insert(city);
    }
  }

  bool installed() {
    auto city = WDRCityDao().getCity(kCityId);
    return queue->isIdle() && city && city->isDownload == 1;
  }

  // Turns the interface thread in real time (its timers included) until the
  // city is installed.
  void runUntilInstalled() {
    auto last = Clock::now();
    while (!installed()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const auto now = Clock::now();
      driver.advance(std::chrono::duration<double>(now - last).count());
      last = now;
      if (queue->isIdle() && !installed()) throw std::runtime_error("the install failed");
    }
  }

  double alone() {
    freshStore();
    const auto start = Clock::now();
    app.services<DownloadsServices>().startDownload(kCityId);
    runUntilInstalled();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  double fromTheScreen() {
    freshStore();
    auto nav = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    driver.window().setRootViewController(nav);
    nav->pushViewController(app.registry().make(screens::kCityDownload), false);
    driver.settle();
    auto* start = driver.findByAccessibilityLabel("下载杭州");
    if (!start) throw std::runtime_error("no start button for 杭州");
    const auto begin = Clock::now();
    driver.tap(*start);
    runUntilInstalled();
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    // The screen saw it: the city left the downloadable list.
    driver.advance(1.5);
    if (driver.findByAccessibilityLabel("下载杭州")) throw std::runtime_error("the screen still offers 杭州");
    return seconds;
  }
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_DownloadsScreenOverInstall(benchmark::State& state) {
  static Bench bench;
  std::vector<double> alone, screen;
  for (auto _ : state) {
    // Alternated, so a change in the machine's load touches both.
    const double a = bench.alone();
    const double s = bench.fromTheScreen();
    alone.push_back(a);
    screen.push_back(s);
    state.SetIterationTime(s);
  }
  state.counters["alone_median_ms"] = median(alone) * 1000;
  state.counters["screen_median_ms"] = median(screen) * 1000;
  state.counters["ratio"] = median(screen) / median(alone);
  std::cerr << "downloads screen: " << median(screen) * 1000 << " ms, install alone: " << median(alone) * 1000
            << " ms, ratio of medians " << median(screen) / median(alone) << " (target <= 1.1)\n";
}
BENCHMARK(BM_DownloadsScreenOverInstall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace wandora

BENCHMARK_MAIN();
