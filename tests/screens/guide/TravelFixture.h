#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "screens/guide/GuideFixture.h"
#include "store/records/WDRTravelLine.h"
#include "store/records/WDRTravelSpot.h"

namespace wandora::testing {

// A silent WAV of a few seconds (8 kHz, 8-bit mono) the headless player accepts.
inline void writeSilentWav(const std::filesystem::path& file, double seconds = 3) {
  const auto samples = static_cast<std::uint32_t>(seconds * 8000);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(8000);
  u16(1);
  u16(8);
  out.write("data", 4);
  u32(samples);
  const std::string silence(samples, '\x80');
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

inline WDRHotspot travelHotspot(std::int32_t id, std::string name, double latitude, double longitude) {
  WDRHotspot h;
  h.hotspotId = id;
  h.hotspotName = std::move(name);
  h.latitude = latitude;
  h.longitude = longitude;
  h.latiudeOffset = latitude + 0.002;
  h.longitudeOffset = longitude + 0.005;
  h.hotspotTypeId = 1;
  return h;
}

// Travel spots and lines served by fakes: the store/server answers, the
// hotspots by identifier (with their download mark) and the audio download.
struct TravelFixture : GuideFixture {
  std::map<std::int32_t, WDRTravelSpot> spots;
  std::map<std::int32_t, WDRTravelLine> lines;
  std::map<std::int32_t, WDRHotspot> hotspots;
  std::vector<WDRTravelLine> keywordMatches;
  std::vector<std::string> keywordsSearched;
  std::vector<std::string> downloadedUrls;
  bool downloadSucceeds = true;
  // Commentary listening times recorded (hotspot, seconds); workers add them.
  std::mutex listeningMutex;
  std::vector<std::pair<std::int32_t, double>> listenings;

  TravelFixture() {
    auto& s = appContext.services<GuideServices>();
    s.recordListening = [this](std::int32_t hotspotId, double seconds) {
      std::lock_guard lock(listeningMutex);
      listenings.emplace_back(hotspotId, seconds);
    };
    s.travelSpotById = [this](std::int32_t id) -> std::optional<WDRTravelSpot> {
      auto found = spots.find(id);
      if (found == spots.end()) return std::nullopt;
      return found->second;
    };
    s.travelLineById = [this](std::int32_t id) -> std::optional<WDRTravelLine> {
      auto found = lines.find(id);
      if (found == lines.end()) return std::nullopt;
      return found->second;
    };
    s.travelLinesByKeyword = [this](const std::string& keyword, std::int32_t) {
      keywordsSearched.push_back(keyword);
      return keywordMatches;
    };
    s.hotspotById = [this](std::int32_t id) -> std::optional<WDRHotspot> {
      auto found = hotspots.find(id);
      if (found == hotspots.end()) return std::nullopt;
      return found->second;
    };
    s.downloadFile = [this](const std::string& url, const std::string& file,
                            std::function<void(double)> progress) {
      downloadedUrls.push_back(url);
      if (!downloadSucceeds) return false;
      if (progress) progress(1.0);
      writeSilentWav(file);
      return true;
    };
  }

  // The first view of a kind on screen, also a hidden one.
  template <typename T>
  T& anyView() {
    std::function<T*(ui::View&)> search = [&search](ui::View& v) -> T* {
      if (auto* found = dynamic_cast<T*>(&v)) return found;
      for (const auto& child : v.subviews())
        if (auto* found = search(*child)) return found;
      return nullptr;
    };
    auto* found = search(driver.window());
    if (!found) throw std::runtime_error("no such view on screen");
    return *found;
  }

  WDRTravelSpot westLake() {
    WDRTravelSpot spot;
    spot.travelSpotId = 801;
    spot.cityId = 1;
    spot.travelSpotName = "西湖景区导览";
    spot.travelSpotIntro = "湖上、堤上、山上三条游线，边走边听讲解。";
    spot.audioPath = "audio/spot_801.mp3";
    spot.latitude = 30.245;
    spot.longitude = 120.142;
    spot.latitudeOffset = 30.2425;
    spot.longitudeOffset = 120.1467;
    spot.hotspotList = {travelHotspot(1002, "断桥残雪", 30.2596, 120.1532),
                        travelHotspot(1003, "雷峰塔", 30.2316, 120.1487),
                        travelHotspot(1005, "苏堤春晓", 30.2460, 120.1390)};
    spot.hotspotList[0].intro = "白堤东端的石拱桥。";
    return spot;
  }

  WDRTravelLine twoDays() {
    WDRTravelLine line;
    line.travelLineId = 701;
    line.cityId = 1;
    line.lineName = "西湖经典两日游";
    line.lineIntro = "两天走遍西湖十景中的精华。";
    line.attention = "第二天建议早起，避开灵隐寺的人流。";
    line.days = 2;
    auto a = travelHotspot(1002, "断桥残雪", 30.2596, 120.1532);
    a.playTime = "90";
    a.playNote = "建议停留1小时";
    auto b = travelHotspot(1011, "孤山", 30.2560, 120.1440);
    auto c = travelHotspot(1003, "雷峰塔", 30.2316, 120.1487);
    line.hotspotDic["1"] = {a, b, c};
    line.hotspotDic["2"] = {travelHotspot(1004, "灵隐寺", 30.2408, 120.1017)};
    return line;
  }
};

}  // namespace wandora::testing
