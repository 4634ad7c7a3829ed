#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "geo/WDRPositionSession.h"
#include "platform/AudioPlayer.h"
#include "platform/Context.h"
#include "screens/common/ScreenFixture.h"
#include "screens/common/ScreenNames.h"
#include "screens/common/SilentWav.h"
#include "screens/map/MapServices.h"
#include "server/WDRAppCache.h"
#include "ui/NavigationController.h"

namespace wandora::testing {

// The headless player, remembering every file it was asked to play.
class RecordingAudioPlayer final : public platform::AudioPlayer {
 public:
  RecordingAudioPlayer(std::shared_ptr<platform::Clock> clock, std::shared_ptr<platform::MainLoop> loop,
                       std::vector<std::string>& opened)
      : inner_(std::move(clock), std::move(loop)), opened_(opened) {
    inner_.onFinished = [this] {
      if (onFinished) onFinished();
    };
  }
  bool open(const std::filesystem::path& file, std::string* error) override {
    open_ = inner_.open(file, error);
    if (open_) opened_.push_back(file.filename().string());
    return open_;
  }
  bool play() override { return inner_.play(); }
  void pause() override { inner_.pause(); }
  void stop() override { inner_.stop(); }
  bool isPlaying() const override { return inner_.isPlaying(); }
  double volume() const override { return inner_.volume(); }
  void setVolume(double volume) override { inner_.setVolume(volume); }
  double currentTime() const override { return inner_.currentTime(); }
  void setCurrentTime(double seconds) override { inner_.setCurrentTime(seconds); }
  double duration() const override { return inner_.duration(); }

 private:
  platform::HeadlessAudioPlayer inner_;
  std::vector<std::string>& opened_;
};

// Holds fake services on their workers until the test lets them through,
// one call per permit.
class WorkerGate {
 public:
  void pass() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return permits_ > 0; });
    --permits_;
  }
  void open(int more) {
    {
      std::lock_guard lock(mutex_);
      permits_ += more;
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int permits_ = 0;
};

inline WDRHotspot makeHotspot(std::int32_t id, const std::string& name, int type, double lat, double lon,
                              std::optional<std::string> audio = std::nullopt) {
  WDRHotspot h;
  h.hotspotId = id;
  h.hotspotName = name;
  h.hotspotTypeId = type;
  h.latitude = lat;
  h.longitude = lon;
  // The map pair a little shifted, as the national map system does.
  h.latiudeOffset = lat - 0.002;
  h.longitudeOffset = lon + 0.005;
  if (audio) h.audioPath = "/audio/" + *audio;
  h.cityId = 1;
  h.isDownload = 1;
  return h;
}

// The map screens with the guide server replaced: positions pass through
// unchanged (and are stored as the pipeline stores them), commentary
// downloads write short WAV files, and every player is a recording headless
// one on the test clock.
struct MapFixture : ScreenFixture {
  WDRCity city;
  std::vector<WDRHotspot> hotspots;
  std::vector<WDRHotspot> nearby;
  std::optional<WDRCity> otherCity;
  std::vector<WDRHotspot> otherCityHotspots;
  std::string locatedCity = "HANGZHOU";
  int hour = 9;
  bool downloadsFail = false;
  double audioSeconds = 3;
  std::vector<std::string> opened;
  std::vector<std::string> downloaded;
  struct Search {
    double latitude, longitude;
    std::string types;
    int count;
  };
  std::vector<Search> searches;
  std::vector<std::pair<std::int32_t, double>> listened;
  std::vector<WDRSpecMes> specs;
  std::mutex mutex;
  // Fakes a test holds back wait here; whatever the test left waiting is let
  // through when it ends.
  std::shared_ptr<WorkerGate> gate = std::make_shared<WorkerGate>();
  std::shared_ptr<ui::NavigationController> nav;

  MapFixture() {
    WDRAppCache::clearCache();
    city.cityId = 1;
    city.cityName = "杭州";
    city.pinyin = "hangzhou";
    city.latitude = 30.25;
    city.longitude = 120.15;
    test.context().audioPlayerFactory = [this] {
      return std::make_shared<RecordingAudioPlayer>(test.shared()->clock, test.shared()->mainLoop, opened);
    };
    auto& s = appContext.services<MapServices>();
    s.currentCity = [this] { return std::make_shared<const WDRCity>(city); };
    s.sessionHotspots = [this] { return hotspots; };
    s.localCity = [this](const std::string& pinyin) -> std::optional<WDRCity> {
      if (otherCity && otherCity->pinyin.value_or("") == pinyin) return otherCity;
      return std::nullopt;
    };
    s.hotspotsByCity = [this](std::int32_t) { return otherCityHotspots; };
    s.nearbyHotspots = [this](double lat, double lon, const std::string& types, int count) {
      std::lock_guard lock(mutex);
      searches.push_back({lat, lon, types, count});
      return std::optional<std::vector<WDRHotspot>>(nearby);
    };
    s.hotspotById = [this](std::int32_t id) -> std::optional<WDRHotspot> {
      for (const auto& h : hotspots)
        if (h.hotspotId == id) return h;
      return std::nullopt;
    };
    s.convertPosition = [this](const platform::Location& delivered, bool) {
      WDRPositionSession::setCoordinate(delivered);
      WDRPositionSession::setNoExcursionCoordinate(delivered);
      WDRPositionSession::setLocationCity(locatedCity);
      return delivered;
    };
    s.marsToEarth = [](const platform::Location& at) { return at; };
    s.geocode = [](const std::string&) { return Coordinate{}; };
    s.downloadFile = [this](const std::string& url, const std::string& file, std::function<void(double)>) {
      std::lock_guard lock(mutex);
      if (downloadsFail) return false;
      downloaded.push_back(url);
      // As the real download: the final name appears only when the file is whole.
      writeSilentWav(file + ".tmp", audioSeconds);
      std::filesystem::rename(file + ".tmp", file);
      return true;
    };
    s.recordListening = [this](std::int32_t id, double seconds) {
      std::lock_guard lock(mutex);
      listened.emplace_back(id, seconds);
    };
    s.hourOfDay = [this] { return hour; };
    s.specialMessages = [this](std::int32_t) { return std::optional(specs); };
    s.specialMessage = [this](std::int32_t id) -> std::optional<WDRSpecMes> {
      for (auto message : specs)
        if (message.id == id) {
          message.content = "全文：" + message.title.value_or("");
          return message;
        }
      return std::nullopt;
    };
  }

  ~MapFixture() override {
    gate->open(1000);
    // The screens go before the fakes they call.
    nav.reset();
    driver.window().setRootViewController(nullptr);
    test.settle();
    WDRAppCache::clearCache();
  }

  void openMapTab() {
    nav = std::make_shared<ui::NavigationController>(appContext.registry().make(screens::kNavMap));
    driver.window().setRootViewController(nav);
    driver.settle();
  }

  // The traveller is at a world position (the fake conversion keeps it).
  void walkTo(double latitude, double longitude) {
    driver.deliverLocation(latitude, longitude);
    driver.settle();
  }
};

}  // namespace wandora::testing
