/*
 * Builds a getHotspotList-shaped JSON text of `count` hotspots from a fixed-seed generator, so the
 * same count always gives the same text. Each hotspot takes its numbers and nulls from its index
 * and its free texts from `words`. The objects go into one array, which is wrapped with an update
 * date and dumped as compact text.
 */
#include "HotspotListAnswer.h"

#include <random>

#include <nlohmann/json.hpp>

namespace wandora::bench {
namespace {

const char* const kWords[] = {"西湖", "断桥", "雷峰塔", "灵隐寺", "龙井", "苏堤",   "白堤",   "茶馆",
                              "小吃", "lake", "temple", "garden", "tea",  "museum", "bridge", "street"};

// Appends a random word and a space until the text holds at least `bytes` bytes, so it usually
// runs past the target. The Chinese words count as their UTF-8 bytes: "西湖" and its space take 7,
// so three such words reach 21 bytes for a target of 18. A target of 0 gives an empty string.
std::string words(std::mt19937& rng, std::size_t bytes) {
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kWords) - 1);
  std::string text;
  while (text.size() < bytes) {
    text += kWords[pick(rng)];
    text += ' ';
  }
  return text;
}

}  // namespace

std::string makeHotspotListAnswer(int count) {
  // The seed is fixed so timings from different runs parse the same text. The draws come in a
  // fixed order (latitude, longitude, name, address, intro, title tag), so reordering the fields
  // changes every later value.
  std::mt19937 rng(261);
  std::uniform_real_distribution<double> jitter(-0.2, 0.2);
  nlohmann::json list = nlohmann::json::array();
  // The nulls follow the index: mail is set on every third hotspot and audio on every fourth, and
  // the rest stay null.
  for (int i = 0; i < count; ++i) {
    double lat = 30.25 + jitter(rng);
    double lon = 120.15 + jitter(rng);
    list.push_back({{"id", 100000 + i},
                    {"name", words(rng, 18)},
                    {"typeId", 1 + i % 5},
                    {"fax", nullptr},
                    {"mail", i % 3 == 0 ? nlohmann::json("info@example.cn") : nlohmann::json(nullptr)},
                    {"website", nullptr},
                    {"smaImg", "img/hotspot_" + std::to_string(100000 + i) + "_0_s.jpg"},
                    {"address", "杭州市西湖区" + words(rng, 24)},
                    {"audioPath", i % 4 == 0 ? nlohmann::json("audio/hotspot_" + std::to_string(i) + ".mp3")
                                             : nlohmann::json(nullptr)},
                    {"intro", words(rng, 200)},
                    {"businessStart", "08:30"},
                    {"businessEnd", "17:30"},
                    {"refPrice", std::to_string(20 + i % 100) + "元"},
                    {"prePrice", nullptr},
                    {"latitude", lat},
                    {"longitude", lon},
                    {"latitudeOffset", lat - 0.0023},
                    {"longitudeOffset", lon + 0.0046},
                    {"currentScore", i % 6},
                    {"evaCount", i % 50},
                    {"totScore", (i % 50) * 4},
                    {"titleTag", words(rng, 12)},
                    {"isRecome", i % 2},
                    {"level", i % 5},
                    {"childLevel", 0}});
  }
  // dump() with no indent writes no whitespace, so the byte count is the text's real size.
  return nlohmann::json{{"hotspots", list}, {"updateDate", "2026-12-01 08:00:00"}}.dump();
}

}  // namespace wandora::bench
