/*
 * Generates a synthetic city package as an unpacked folder and returns the same records as rows
 * ready to bind. Each record kind is built as a JSON array and written to its own file. For the
 * note-type, note, picture, hotspot and channel tables, every record also yields one row whose
 * values follow that table's INSERT column order. All text comes from one generator with a fixed
 * seed, so the same counts always produce the same folder. writeJson records the largest and total
 * JSON sizes as each file is written.
 */
#include "CityPackageData.h"

#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRChannel.h"

namespace wandora::bench {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The city record and the rows of every table carry this id as the city.
constexpr int kCityId = 261;

// Chinese-looking UTF-8 text of about `bytes` bytes, deterministic per seed.
std::string text(std::mt19937& random, std::size_t bytes) {
  // There are 16 entries, matching the `% 16` below. Adding a word means changing that divisor
  // too.
  static const char* const kWords[] = {"西湖", "断桥", "苏堤", "春晓", "雷峰塔", "龙井", "茶园", "古寺",
                                       "游船", "湖畔", "风景", "步行", "小时",   "建议", "门票", "开放"};
  std::string out;
  // The loop stops at the first size at or past `bytes`, so the result can overshoot. Each word is
  // 6 or 9 UTF-8 bytes and the full-width comma is 3, so text(random, 12) may return 12, 15 or 18
  // bytes.
  while (out.size() < bytes) {
    out += kWords[random() % 16];
    // Every word takes two draws from the generator, one for the word and one for this roughly
    // one-in-seven comma. The whole file's output therefore depends on the exact order of calls.
    if (random() % 7 == 0) out += "，";
  }
  return out;
}

// dump() with no indent gives compact JSON, and that length is what the two counters record. The
// temporary stream is flushed and closed at the end of the statement.
void writeJson(const fs::path& file, const json& value, CityPackageData& data) {
  const auto textValue = value.dump();
  std::ofstream(file, std::ios::binary) << textValue;
  data.largestJsonBytes = std::max(data.largestJsonBytes, textValue.size());
  data.totalJsonBytes += textValue.size();
}

// A missing or null key becomes monostate, which the floor binds as SQL NULL. Any other value must
// be a JSON string, because get<std::string> throws on numbers, so this is used only for text
// fields.
ImportValue opt(const json& item, const char* key) {
  if (!item.contains(key) || item[key].is_null()) return std::monostate{};
  return item[key].get<std::string>();
}

}  // namespace

// hotspotCount must be at least 1, because it is a divisor in every `1 + i % hotspotCount` below.
// Those ids cycle: with 20000 hotspots, i = 20000 maps to 1.
CityPackageData CityPackageData::write(const fs::path& folder, int hotspotCount, int pictureCount,
                                       int noteCount, int channelCount) {
  // The seed is fixed, so every benchmark run installs identical text and timings compare like
  // with like.
  std::mt19937 random(42);
  CityPackageData data;
  // The img and audio subfolders must exist before the media files are written at the end.
  fs::create_directories(folder / "img");
  fs::create_directories(folder / "audio");

  // The city itself is written only as JSON and has no table row.
  json city = {{"id", kCityId},
               {"name", "杭州"},
               {"code", "HZ"},
               {"pinyin", "hangzhou"},
               {"description", text(random, 2000)},
               {"weatherCity", "杭州"},
               {"longitude", 120.15},
               {"latitude", 30.28},
               {"tags", "湖,茶"},
               {"cityUpdateDate", "2026-12-01 08:00:00"}};
  writeJson(folder / "city_info.json", city, data);

  json types = json::array();
  // A Table pairs one parameterised INSERT with its rows. Each row must hold exactly one value per
  // placeholder, eight here.
  Table typeTable{
      "INSERT INTO SM_T_NOTE_TYPE(ID,CITY_ID,NAME,IMG,DISPLAY_TYPE,ORDER_ID,HOTSPOT_TYPE,TAGS) "
      "VALUES(?,?,?,?,?,?,?,?)",
      {}};
  for (int i = 1; i <= 20; ++i) {
    json t = {{"id", i},
              {"name", text(random, 12)},
              {"img", "icon/t" + std::to_string(i) + ".png"},
              {"tags", text(random, 20)},
              {"orderId", i},
              {"hotspotTypeId", i % 5},
              {"displayType", 1}};
    types.push_back(t);
    // The literals repeat the JSON values, for example DISPLAY_TYPE 1, ORDER_ID i and HOTSPOT_TYPE
    // i % 5, so the rows and the file describe the same records.
    typeTable.rows.push_back({i, kCityId, opt(t, "name"), opt(t, "img"), 1, i, i % 5, opt(t, "tags")});
  }
  writeJson(folder / "note_type_info.json", types, data);
  data.tables.push_back(std::move(typeTable));

  json notes = json::array();
  Table noteTable{
      "INSERT INTO "
      "SM_T_NOTE(ID,NOTE_TYPE_ID,CITY_ID,TITLE,CONTENT,CITY_NAME,IS_MOREIMG,HOTSPOT_ID,HOTSPOT_NAME,"
      "IS_DOWNLOAD,UPDATE_DATE,IMG_COUNT,NOTICE,LINK_TO_CITY,SMAIMG,INTRO,RECOME,ORDER_ID) "
      "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {}};
  // noteTypeId is 1 + i % 20, which stays within the 20 types above: i = 19 gives 20 and i = 20
  // gives 1.
  for (int i = 1; i <= noteCount; ++i) {
    json n = {{"id", i},
              {"noteTypeId", 1 + i % 20},
              {"title", text(random, 30)},
              {"content", text(random, 2000)},
              {"isMoreImg", i % 2},
              {"intro", text(random, 200)},
              {"smaImg", "img/n" + std::to_string(i) + "_s.jpg"},
              {"imgCount", 2},
              {"hotspotId", 1 + i % hotspotCount},
              {"hotspotName", text(random, 12)},
              {"notice", text(random, 60)},
              {"updateDate", "2026-11-30 10:00:00"},
              {"linkToCity", 0},
              {"recome", i % 3 == 0},
              {"orderId", i},
              {"valid", "1"}};
    notes.push_back(n);
    // CITY_NAME is NULL and IS_DOWNLOAD is 1. The JSON boolean recome becomes 1 or 0 here. The
    // JSON field valid has no column.
    noteTable.rows.push_back({i, 1 + i % 20, kCityId, opt(n, "title"), opt(n, "content"), std::monostate{},
                              i % 2, 1 + i % hotspotCount, opt(n, "hotspotName"), 1, opt(n, "updateDate"), 2,
                              opt(n, "notice"), 0, opt(n, "smaImg"), opt(n, "intro"), i % 3 == 0 ? 1 : 0, i});
  }
  writeJson(folder / "note_info.json", notes, data);
  data.tables.push_back(std::move(noteTable));

  json imgs = json::array();
  Table imgTable{
      "INSERT INTO "
      "SM_T_IMG(ID,BIG_IMG,MID_IMG,SMA_IMG,NAME,TITLE,DESCRIBE,TYPE,OBJ_ID,IMG_HOTSPOT_ID,IMG_ORDER_ID) "
      "VALUES(?,?,?,?,?,?,?,?,?,?,?)",
      {}};
  for (int i = 1; i <= pictureCount; ++i) {
    // The big, mid and small picture paths share this stem and differ only in the suffix.
    const auto stem = "img/p" + std::to_string(i);
    json p = {{"id", i},
              {"objId", 1 + i % hotspotCount},
              {"objType", 3},
              {"bigImg", stem + "_b.jpg"},
              {"midImg", stem + "_m.jpg"},
              {"smaImg", stem + "_s.jpg"},
              {"describe", text(random, 80)},
              {"title", text(random, 16)},
              {"img_hotspotId", 1 + i % hotspotCount}};
    imgs.push_back(p);
    // NAME is NULL, TYPE 3 mirrors objType, and OBJ_ID and IMG_HOTSPOT_ID take the same hotspot
    // id.
    imgTable.rows.push_back({i, opt(p, "bigImg"), opt(p, "midImg"), opt(p, "smaImg"), std::monostate{},
                             opt(p, "title"), opt(p, "describe"), 3, 1 + i % hotspotCount,
                             1 + i % hotspotCount, 0});
  }
  writeJson(folder / "img_info.json", imgs, data);
  data.tables.push_back(std::move(imgTable));

  json hotspots = json::array();
  Table hotspotTable{
      "INSERT INTO SM_T_HOTSPOT(ID,NAME,LATITUDE,LONGITUDE,AUDIO_PATH,HOTSPOT_TYPE_ID,DESCRIPTION,LEVEL,"
      "LATITUDE_OFFSET,LONGITUDE_OFFSET,MAIL,PHONE,FAX,BOOK_PHONE,WEB_SITE,ADDRESS,IMG_COUNT,SMA_IMG,"
      "CITY_ID,INTRO,IS_DOWNLOAD,CURRENT_SCORE,EVA_COUNT,TOT_SCORE,TAG,IS_RECOMMEND,BUSINESSSTART,"
      "BUSINESSEND,PREPRICE,REFPRICE,CHANNELID,CHANNELOID,CHANNELPID,CHANNELTYPE,PLAYTIME,PLAYNOTE) "
      "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {}};
  for (int i = 1; i <= hotspotCount; ++i) {
    // Hotspots lie on a grid: i % 1000 steps latitude by 0.0001 and i / 1000 steps longitude by
    // 0.001. For example, i = 1234 gives lat 30.2234 and lon 120.101. The offsets below shift
    // every point by the same amount.
    const double lat = 30.2 + (i % 1000) * 0.0001, lon = 120.1 + (i / 1000) * 0.001;
    json h = {{"id", i},
              {"name", text(random, 18)},
              {"intro", text(random, 200)},
              {"description", text(random, 1500)},
              {"businessStart", "08:00"},
              {"businessEnd", "17:30"},
              {"refPrice", "80元"},
              {"prePrice", "60元"},
              {"level", 1 + i % 5},
              {"latitude", lat},
              {"longitude", lon},
              {"latitudeOffset", lat - 0.0024},
              {"longitudeOffset", lon + 0.0046},
              {"imgCount", 2},
              {"typeId", 1 + i % 5},
              {"smaImg", "img/h" + std::to_string(i) + "_s.jpg"},
              {"audioPath", "audio/h" + std::to_string(i) + ".mp3"}};
    hotspots.push_back(h);
    // There are 36 values for the 36 placeholders. Unlike the relative audioPath in the JSON,
    // AUDIO_PATH here is an absolute path under /data/audio.
    hotspotTable.rows.push_back({i,
                                 opt(h, "name"),
                                 lat,
                                 lon,
                                 std::string("/data/audio/h" + std::to_string(i) + ".mp3"),
                                 1 + i % 5,
                                 opt(h, "description"),
                                 1 + i % 5,
                                 lat - 0.0024,
                                 lon + 0.0046,
                                 std::monostate{},
                                 std::monostate{},
                                 std::monostate{},
                                 std::monostate{},
                                 std::monostate{},
                                 std::monostate{},
                                 2,
                                 opt(h, "smaImg"),
                                 kCityId,
                                 opt(h, "intro"),
                                 1,
                                 0,
                                 0,
                                 0,
                                 std::monostate{},
                                 0,
                                 opt(h, "businessStart"),
                                 opt(h, "businessEnd"),
                                 opt(h, "prePrice"),
                                 opt(h, "refPrice"),
                                 0,
                                 0,
                                 0,
                                 0,
                                 std::monostate{},
                                 std::monostate{}});
  }
  writeJson(folder / "hotspot_info.json", hotspots, data);
  data.tables.push_back(std::move(hotspotTable));

  json channels = json::array();
  // Only this table's SQL is generated from the channel record type rather than written out. Each
  // row must follow the column order that call yields, with 27 values below.
  Table channelTable{WDRBaseDao::insertSQL<WDRChannel>("SM_T_CHANNEL", true), {}};
  for (int i = 1; i <= channelCount; ++i) {
    // Channels 1 to 20 are top level, with parent 0 and childCount 99. Later ones hang under 1 + i
    // % 20, so i = 21 goes under 2 and i = 40 under 1.
    const int parent = i <= 20 ? 0 : 1 + i % 20;
    // The city appears as a nested object holding only its id, not as a flat cityId.
    json c = {{"city", {{"id", kCityId}}},
              {"id", i},
              {"objId", 1 + i % hotspotCount},
              {"parentId", parent},
              {"channelCode", "c" + std::to_string(i)},
              {"abstruct", text(random, 120)},
              {"content", text(random, 300)},
              {"clientIcon", "icon/c.png"},
              {"clientSelIcon", "icon/cs.png"},
              {"channelName", text(random, 12)},
              {"imgCount", 1},
              {"orderId", i},
              {"channelType", 1 + i % 6},
              {"childCount", parent == 0 ? 99 : 0},
              {"showType", 1},
              {"valid", 1},
              {"isPub", 1},
              {"latitude", 30.25},
              {"longitude", 120.14},
              {"latitudeOffset", 30.2476},
              {"longitudeOffset", 120.1446},
              {"titleTag", text(random, 20)}};
    channels.push_back(c);
    channelTable.rows.push_back({i,
                                 parent,
                                 opt(c, "channelName"),
                                 std::monostate{},
                                 opt(c, "channelCode"),
                                 opt(c, "clientIcon"),
                                 opt(c, "clientSelIcon"),
                                 1 + i % 6,
                                 1,
                                 opt(c, "abstruct"),
                                 opt(c, "content"),
                                 i,
                                 1,
                                 0,
                                 parent == 0 ? 99 : 0,
                                 30.25,
                                 120.14,
                                 30.2476,
                                 120.1446,
                                 std::monostate{},
                                 opt(c, "titleTag"),
                                 kCityId,
                                 std::monostate{},
                                 1 + i % hotspotCount,
                                 1,
                                 0.0,
                                 1});
  }
  writeJson(folder / "channel.json", channels, data);
  data.tables.push_back(std::move(channelTable));

  // Small files: itineraries and scenic spots.
  json lines = json::array(), stops = json::array(), spots = json::array(), links = json::array();
  // Travel lines and scenic spots exist only as JSON files, with no rows kept, and there are
  // always 20 of each whatever the counts passed in.
  for (int i = 1; i <= 20; ++i) {
    lines.push_back({{"id", i},
                     {"cityId", kCityId},
                     {"lineName", text(random, 20)},
                     {"intro", text(random, 200)},
                     {"lineDes", text(random, 100)},
                     {"days", 2}});
    spots.push_back({{"id", i},
                     {"cityId", kCityId},
                     {"spotName", text(random, 12)},
                     {"spotIntro", text(random, 300)},
                     {"isRecommend", i % 2},
                     {"mapLevel", 15},
                     {"latitude", 30.25},
                     {"longitude", 120.14},
                     {"longitudeOffset", 120.1446},
                     {"latitudeOffset", 30.2476}});
  }
  // The 500 stops and spot links reference hotspot ids 1 to 500 directly, not through
  // hotspotCount. They spread over the 20 lines and spots by 1 + i % 20.
  for (int i = 1; i <= 500; ++i) {
    stops.push_back({{"hotspot", {{"id", i}}},
                     {"travelLine", {{"id", 1 + i % 20}}},
                     {"dayOrder", 1 + i % 2},
                     {"playNote", text(random, 20)},
                     {"playTime", "1小时"}});
    links.push_back({{"id", i}, {"hotspot", {{"id", i}}}, {"travelSpot", {{"id", 1 + i % 20}}}});
  }
  writeJson(folder / "travel_line.json", lines, data);
  writeJson(folder / "hotspot_line.json", stops, data);
  writeJson(folder / "travel_spot_info.json", spots, data);
  writeJson(folder / "hotspot_spot.json", links, data);

  // A few media files, so moving is part of the measurement.
  std::string picture(6000, 'p');
  // The 200 small images match the smaImg names of hotspots 1 to 200. They are 6000 filler bytes
  // each, not real pictures.
  for (int i = 1; i <= 200; ++i) {
    std::ofstream(folder / "img" / ("h" + std::to_string(i) + "_s.jpg"), std::ios::binary) << picture;
  }
  std::string audio(30000, 'a');
  // The 20 audio files of 30000 bytes match the audioPath of hotspots 1 to 20 in the JSON.
  for (int i = 1; i <= 20; ++i) {
    std::ofstream(folder / "audio" / ("h" + std::to_string(i) + ".mp3"), std::ios::binary) << audio;
  }
  // The returned rows stay in memory for the caller's direct inserts, apart from the JSON files
  // already on disk.
  return data;
}

}  // namespace wandora::bench
