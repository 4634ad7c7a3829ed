/*
 * Builds synthetic hotspot records for the store benchmarks, each field filled from the index i or
 * from random words. One generator, seeded from firstId, feeds every random value in a fixed
 * order, so the same count and firstId always give the same records. Moving or adding a call to
 * words() changes all the text drawn after it.
 */
#include "HotspotData.h"

#include <random>
#include <string>

namespace wandora::bench {

namespace {

const char* const kWords[] = {"西湖",   "断桥",     "雷峰塔", "灵隐寺", "龙井",   "苏堤",
                              "白堤",   "三潭印月", "茶馆",   "小吃",   "lake",   "temple",
                              "garden", "tea",      "museum", "bridge", "pagoda", "street"};

// Appends random words, each followed by a blank, until the text reaches at least the requested
// number of bytes, so it can overshoot by one word; the Chinese words take several bytes each in
// UTF-8.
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

std::vector<WDRHotspot> makeHotspots(int count, int firstId, int cities) {
  // Different firstId values give different text, so the chunks of a large table do not repeat
  // each other.
  std::mt19937 rng(12345u + static_cast<unsigned>(firstId));
  std::uniform_real_distribution<double> jitter(-0.2, 0.2);
  std::vector<WDRHotspot> hotspots;
  hotspots.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    WDRHotspot h;
    h.hotspotId = firstId + i;
    h.hotspotName = words(rng, 18);
    // Type codes run 1 to 20 in turn, and cityId cycles from 261 up to 260 + cities; with the
    // default of one city every record gets 261.
    h.hotspotTypeId = 1 + i % 20;
    h.latitude = 30.25 + jitter(rng);
    h.longitude = 120.15 + jitter(rng);
    h.latiudeOffset = h.latitude + 0.0026;
    h.longitudeOffset = h.longitude + 0.0047;
    h.audioPath = "audio/2012/" + std::to_string(h.hotspotId) + ".mp3";
    h.description = words(rng, 1500);
    h.level = i % 5;
    h.mail = "info" + std::to_string(i) + "@example.cn";
    h.phone = "0571-8" + std::to_string(1000000 + i);
    h.fax = "0571-7" + std::to_string(1000000 + i);
    h.bookphone = "400-" + std::to_string(1000000 + i);
    h.website = "http://www.example.cn/spot/" + std::to_string(h.hotspotId);
    h.address = "杭州市西湖区" + words(rng, 24);
    h.imgCount = i % 9;
    h.smaImg = "upload/2012/sma_" + std::to_string(h.hotspotId) + ".jpg";
    h.cityId = 261 + i % cities;
    h.intro = words(rng, 200);
    h.isDownload = 1;
    h.currentScore = i % 6;
    h.evaCount = i % 50;
    h.totScore = (i % 50) * 4;
    h.tag = words(rng, 12);
    h.isRecommend = i % 2;
    h.businessStart = std::string("08:30");
    h.businessEnd = std::string("17:30");
    h.prePrice = std::to_string(40 + i % 60);
    h.refPrice = std::to_string(80 + i % 60);
    h.channelId = 5000 + i;
    h.channelOrderId = i;
    h.channelPId = 100 + i % 12;
    h.channelType = 2;
    h.playTime = std::to_string(10 + i % 50);
    h.playNote = words(rng, 60);
    hotspots.push_back(std::move(h));
  }
  return hotspots;
}

}  // namespace wandora::bench
