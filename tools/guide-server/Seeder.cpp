/*
 * Fills the guide database with demo content read from JSON and CSV files in a demo folder, all
 * inside one transaction. Seed::run calls its steps in a fixed order because later steps read maps
 * that earlier ones filled. cities fills the city names. hotspots builds hotspot bodies and group
 * lists. channels builds the channel tree, links each hotspot to its leaf and only then writes the
 * hotspots. contentLeaves hangs notes, lines and spots under the top channels marked for them.
 * Pictures are only registered with a size and seed. Audio files are copied into the site's audio
 * folder when a matching file exists.
 */
#include "Seeder.h"

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "GeoShift.h"
#include "GuideServer.h"

namespace guide {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Every seeded row carries this one update time instead of the time of seeding.
constexpr const char* kSeedDate = "2026-12-01 08:00:00";

// Throws when the file cannot be opened, and a parse error also propagates. Either one leaves the
// transaction lambda in run.
json readJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return json::parse(in);
}

// Splits on every comma with no quoting, so a field cannot hold a comma. getline yields nothing
// after a trailing comma, hence the extra empty field: "a,b," gives three fields.
std::vector<std::string> splitCsvLine(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream stream(line);
  while (std::getline(stream, field, ','))
    fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

std::vector<std::map<std::string, std::string>> readCsv(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::string line;
  std::getline(in, line);
  auto header = splitCsvLine(line);
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(in, line)) {
    // A CR line end is stripped so files saved with CRLF parse the same way; blank lines are
    // skipped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto fields = splitCsvLine(line);
    std::map<std::string, std::string> row;
    // A row shorter than the header lacks the later keys, and fields beyond the header are
    // dropped.
    for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
      row[header[i]] = fields[i];
    rows.push_back(std::move(row));
  }
  return rows;
}

// Small, mid and big sizes of one generated picture under dimg/img/ (drawn on
// first request).
json pictureSet(GuideDb& db, const std::string& stem, unsigned seed, int id, const std::string& title) {
  // Registers three sizes that share one seed and returns an img body that refers to them; the
  // title also fills name.
  db.registerPicture("img/" + stem + "_s.jpg", {80, 60, seed});
  db.registerPicture("img/" + stem + "_m.jpg", {160, 120, seed});
  db.registerPicture("img/" + stem + "_b.jpg", {320, 240, seed});
  return json{{"id", id},
              {"smaImg", "img/" + stem + "_s.jpg"},
              {"midImg", "img/" + stem + "_m.jpg"},
              {"bigImg", "img/" + stem + "_b.jpg"},
              {"title", title},
              {"name", title}};
}

// One seeding run. It keeps the server and database together with maps that earlier steps fill and
// later steps read, and it is meant to be used once through run.
class Seed {
 public:
  Seed(GuideServer& server, fs::path demo, fs::path audio)
      : server_(server), db_(server.db()), demo_(std::move(demo)), audio_(std::move(audio)) {}

  void run() {
    // The order matters. channels needs hotspots_ and groups_ from hotspots and cityNames_ from
    // cities, and hotspot rows are written only inside channels.
    db_.transaction([this] {
      hotspotTypes();
      cities();
      hotspots();
      channels();
      notes();
      travelLines();
      travelSpots();
      specialMessages();
      weather();
    });
  }

 private:
  void put(const std::string& kind, int id, int cityId, int parentId, const json& body) {
    // Every row gets kSeedDate. The parent column means something different per kind: hotspot
    // type, note type, owning object or parent channel.
    db_.put(kind, GuideDb::Row{id, cityId, parentId, kSeedDate, body});
  }

  // objType records what the picture belongs to, as the callers pass it: 1 for notes, 2 for
  // cities, 3 for hotspots. describe and description repeat the title.
  void putImg(const json& img, int objId, int objType, int cityId) {
    json body = img;
    body["objId"] = objId;
    body["objType"] = objType;
    body["describe"] = img.value("title", "");
    body["description"] = img.value("title", "");
    put("img", img["id"].get<int>(), cityId, objId, body);
  }

  void hotspotTypes() {
    const char* names[] = {"景点", "住宿", "美食", "购物", "娱乐"};
    const char* tags[] = {"人文古迹,公园,博物馆", "星级酒店,客栈", "小吃,杭帮菜", "特产", "表演,酒吧,KTV"};
    for (int i = 0; i < 5; ++i) {
      put("hotspot_type", i + 1, 0, 0,
          json{{"id", i + 1}, {"name", names[i]}, {"pid", 0}, {"tags", tags[i]}});
    }
  }

  void cities() {
    for (auto city : readJson(demo_ / "cities.json")) {
      int id = city["id"];
      // Each city gets a generated thumbnail, and earthToMars offsets are stored beside the
      // original coordinates.
      city["thumbImg"] = "city/" + std::to_string(id) + "_thumb.jpg";
      city["updateDate"] = kSeedDate;
      picture(fs::path() / "city" / (std::to_string(id) + "_thumb.jpg"), 120, 90, id);
      auto shifted = earthToMars({city["latitude"], city["longitude"]});
      city["latitudeOffset"] = shifted.latitude;
      city["longitudeOffset"] = shifted.longitude;
      cityNames_[id] = city["name"];
      put("city", id, id, 0, city);
      for (int k = 0; k < 2; ++k) {
        // City picture ids are 90000 + id*10 + k, so city 261 gets 92610 and 92611.
        int imgId = 90000 + id * 10 + k;
        auto img = pictureSet(db_, "city_" + std::to_string(id) + "_" + std::to_string(k), id * 7 + k, imgId,
                              city["name"].get<std::string>() + "风光" + std::to_string(k + 1));
        putImg(img, id, 2, id);
      }
    }
  }

  void hotspots() {
    auto rows = readCsv(demo_ / "hotspots.csv");
    for (std::size_t i = 0; i < rows.size(); ++i) {
      auto& r = rows[i];
      int id = std::stoi(r["id"]);
      int cityId = std::stoi(r["cityId"]);
      int typeId = std::stoi(r["typeId"]);
      double lat = std::stod(r["latitude"]);
      double lon = std::stod(r["longitude"]);
      auto shifted = earthToMars({lat, lon});
      // The next hotspot of the same city gives the description a map and a
      // navigation reference.
      std::map<std::string, std::string>* next = nullptr;
      // Searches forward from i and wraps around for the next row of the same city. Because k
      // stays below the size, the row itself is never a candidate.
      for (std::size_t k = 1; k < rows.size() && next == nullptr; ++k) {
        auto& candidate = rows[(i + k) % rows.size()];
        if (candidate["cityId"] == r["cityId"]) next = &candidate;
      }
      // The description is HTML with @{...} markers that carry the phone number and, when there is
      // one, the neighbour's name and id.
      std::string description =
          "<p>" + r["intro"] + "</p><p>地址：" + r["address"] + "。咨询电话：@{tel:" + r["phone"] + "}。</p>";
      // The neighbour links are left out when no other row shares the city, or when the row found
      // has the same id.
      if (next != nullptr && (*next)["id"] != r["id"]) {
        description += "<p>看看附近的@{MAP:" + (*next)["name"] + "|" + (*next)["id"] +
                       "}，或者@{NAV:" + (*next)["name"] + "|" + (*next)["id"] + "}。</p>";
      }
      // Hotspots of city 261 get two pictures and all others one; picture ids are 100000 + id*10 +
      // k.
      int pictures = cityId == 261 ? 2 : 1;
      json imgs = json::array();
      for (int k = 0; k < pictures; ++k) {
        auto img = pictureSet(db_, "hotspot_" + r["id"] + "_" + std::to_string(k), id * 3 + k,
                              100000 + id * 10 + k, r["name"] + "（" + std::to_string(k + 1) + "）");
        putImg(img, id, 3, cityId);
        imgs.push_back(img);
      }
      std::string audioFile = "hotspot_" + r["id"] + ".mp3";
      std::string audioPath;
      // audioPath stays empty, and is stored as null, when the audio folder has no MP3 for this
      // hotspot.
      if (copyAudio(audioFile)) audioPath = "audio/" + audioFile;
      // Score and count derive from the id; for example, hotspot 10 gets score 4, 20 ratings and a
      // total of 80.
      int score = 3 + id % 3;
      int count = 10 + id % 37;
      json h = {{"id", id},
                {"name", r["name"]},
                {"typeId", typeId},
                {"cityId", cityId},
                {"latitude", lat},
                {"longitude", lon},
                {"latitudeOffset", shifted.latitude},
                {"longitudeOffset", shifted.longitude},
                {"address", r["address"]},
                {"phone", r["phone"]},
                {"fax", nullptr},
                {"mail", nullptr},
                {"website", nullptr},
                {"refPrice", r["refPrice"]},
                {"prePrice", nullptr},
                {"businessStart", r["businessStart"]},
                {"businessEnd", r["businessEnd"]},
                {"titleTag", r["tags"]},
                {"intro", r["intro"]},
                {"description", description},
                {"smaImg", imgs[0]["smaImg"]},
                {"imgCount", pictures},
                {"audioPath", audioPath.empty() ? json(nullptr) : json(audioPath)},
                {"currentScore", score},
                {"evaCount", count},
                {"totScore", score * count},
                {"isRecome", id % 4 == 0 ? 1 : 0},
                {"level", typeId == 1 ? 5 : 3},
                {"childLevel", 0}};
      // The hotspot is kept in memory and not written yet; channels adds the channel links before
      // each hotspot row is put.
      hotspots_[id] = h;
      // Records the CSV group label and hotspot id, in file order, under the city and type;
      // channels turns each distinct label into a group channel.
      groups_[cityId][typeId].emplace_back(r["group"], id);
    }
  }

  void channels() {
    auto top = readJson(demo_ / "channels.json");
    std::map<int, json> all;
    std::map<int, int> children;
    // add fills defaults only where a field is missing, counts the channel as a child of its
    // parent, and stores it in `all` by id. A later add with the same id replaces the earlier one.
    auto add = [&](json c) {
      int cityId = c["cityId"];
      c["cityName"] = cityNames_[cityId];
      c["valid"] = 1;
      c["isPub"] = 1;
      if (!c.contains("channelCode")) c["channelCode"] = "C" + std::to_string(c["id"].get<int>());
      if (!c.contains("titleTag")) c["titleTag"] = c["channelName"];
      // The defaults derive from the id; for example, channel 12 gets moods 12 and score 84.
      if (!c.contains("moods")) c["moods"] = c["id"].get<int>() % 97;
      if (!c.contains("score")) c["score"] = (c["id"].get<int>() * 7) % 101;
      children[c["parentId"].get<int>()]++;
      all[c["id"].get<int>()] = c;
    };
    // Group channel ids start at 1001 and keep rising across all cities and types.
    int groupId = 1000;
    for (auto c : top) {
      int id = c["id"];
      c["clientIcon"] = "icon/channel_" + std::to_string(id) + ".png";
      c["clientSelIcon"] = "icon/channel_" + std::to_string(id) + "_sel.png";
      picture(fs::path() / "icon" / ("channel_" + std::to_string(id) + ".png"), 48, 48, id);
      picture(fs::path() / "icon" / ("channel_" + std::to_string(id) + "_sel.png"), 48, 48, id + 1);
      int cityId = c["cityId"];
      // A top channel with hotspotType gets one group channel under it for each distinct group
      // label. Under each group it gets one leaf per hotspot, with id 50000 + hotspot id.
      if (c.contains("hotspotType")) {
        int type = c["hotspotType"];
        std::map<std::string, int> groupIds;
        int order = 0;
        for (auto& [group, hotspotId] : groups_[cityId][type]) {
          if (!groupIds.count(group)) {
            // A group's orderId is its position among this channel's groups, starting at 1.
            groupIds[group] = ++groupId;
            add(json{{"id", groupId},
                     {"cityId", cityId},
                     {"parentId", id},
                     {"channelName", group},
                     {"channelType", 1},
                     {"showType", 3},
                     {"orderId", static_cast<int>(groupIds.size())}});
          }
          auto& h = hotspots_[hotspotId];
          int leaf = 50000 + hotspotId;
          add(json{{"id", leaf},
                   {"cityId", cityId},
                   {"parentId", groupIds[group]},
                   {"objId", hotspotId},
                   {"channelName", h["name"]},
                   {"channelType", 5},
                   {"showType", 0},
                   {"orderId", ++order},
                   {"abstruct", h["intro"]},
                   {"content", h["description"]},
                   {"clientIcon", h["smaImg"]},
                   {"clientSelIcon", h["smaImg"]},
                   {"imgCount", h["imgCount"]},
                   {"latitude", h["latitude"]},
                   {"longitude", h["longitude"]},
                   {"latitudeOffset", h["latitudeOffset"]},
                   {"longitudeOffset", h["longitudeOffset"]},
                   {"audioPath", h["audioPath"]},
                   {"titleTag", h["titleTag"]},
                   {"recommend", h["isRecome"]}});
          // order counts across all groups of this channel and does not restart per group. The
          // hotspot keeps its leaf id, group id and position, which its stored row then carries.
          h["channelId"] = leaf;
          h["channelPId"] = groupIds[group];
          h["channelOrderId"] = order;
          h["channelType"] = 5;
        }
      }
      c.erase("hotspotType");
      leafKinds_[id] = c.value("notes", false)   ? 4
                       : c.value("lines", false) ? 7
                       : c.value("spots", false) ? 6
                                                 : 0;
      c.erase("notes");
      c.erase("lines");
      c.erase("spots");
      add(c);
    }
    // Hotspots are written once their channel links are known; content
    // leaves (notes, lines, spots) join the tree before it is written.
    for (auto& [id, h] : hotspots_)
      put("hotspot", id, h["cityId"], h["typeId"], h);
    // contentLeaves writes every channel in `all`, including the top, group and hotspot channels
    // built above.
    contentLeaves(all, children);
  }

  // Returns the lowest-id top channel of that city marked with the kind, or 0 when there is none.
  // Only top channels are in leafKinds_, and cityOfChannel_ must be filled first.
  int parentFor(int cityId, int kind) {
    for (auto& [id, k] : leafKinds_) {
      if (k == kind && cityOfChannel_.count(id) && cityOfChannel_[id] == cityId) return id;
    }
    return 0;
  }

  void contentLeaves(std::map<int, json>& all, std::map<int, int>& children) {
    // The city lookup is filled before any leaf is made, because parentFor reads it.
    for (auto& [id, c] : all)
      cityOfChannel_[id] = c["cityId"];
    auto leaf = [&](int parent, int id, int type, int objId, const std::string& name, const json& extra) {
      // An item whose city has no top channel of that kind gets no leaf.
      if (parent == 0) return;
      json c = {{"id", id},
                {"cityId", cityOfChannel_[parent]},
                {"parentId", parent},
                {"objId", objId},
                {"channelName", name},
                {"channelType", type},
                {"showType", 0},
                {"orderId", id % 100},
                {"cityName", cityNames_[cityOfChannel_[parent]]},
                {"valid", 1},
                {"isPub", 1},
                {"channelCode", "C" + std::to_string(id)},
                {"titleTag", name},
                {"moods", id % 89},
                {"score", id % 83},
                {"recommend", 1}};
      // Fields in extra override the defaults above.
      c.update(extra);
      children[parent]++;
      all[id] = c;
    };
    for (auto& n : readJson(demo_ / "notes.json")) {
      leaf(parentFor(n["cityId"], 4), 40000 + n["id"].get<int>(), 4, n["id"], n["title"],
           {{"abstruct", n["intro"]}});
    }
    for (auto& l : readJson(demo_ / "travel_lines.json")) {
      leaf(parentFor(l["cityId"], 7), 70000 + l["id"].get<int>(), 7, l["id"], l["lineName"],
           {{"abstruct", l["intro"]}});
    }
    for (auto& s : readJson(demo_ / "travel_spots.json")) {
      auto shifted = earthToMars({s["latitude"], s["longitude"]});
      leaf(parentFor(s["cityId"], 6), 60000 + s["id"].get<int>(), 6, s["id"], s["spotName"],
           {{"abstruct", s["spotIntro"]},
            {"latitude", s["latitude"]},
            {"longitude", s["longitude"]},
            {"latitudeOffset", shifted.latitude},
            {"longitudeOffset", shifted.longitude},
            {"audioPath", "audio/spot_" + std::to_string(s["id"].get<int>()) + ".mp3"}});
    }
    // childCount is computed only now, after every add and every leaf, so it counts all children;
    // a channel without children gets 0.
    for (auto& [id, c] : all) {
      c["childCount"] = children.count(id) ? children.at(id) : 0;
      put("channel", id, c["cityId"], c["parentId"], c);
    }
  }

  void notes() {
    for (auto t : readJson(demo_ / "note_types.json")) {
      int id = t["id"];
      int cityId = t["cityId"];
      picture(fs::path() / "icon" / ("notetype_" + std::to_string(id) + ".png"), 48, 48, id * 5);
      // Note type rows get id cityId*1000 + id, so type 3 of city 261 becomes 261003 and the same
      // type id in two cities stays distinct.
      put("note_type", cityId * 1000 + id, cityId, 0, t);
    }
    for (auto n : readJson(demo_ / "notes.json")) {
      int id = n["id"];
      int cityId = n["cityId"];
      n["updateDate"] = kSeedDate;
      n["valid"] = "1";
      n["smaImg"] = "img/note_" + std::to_string(id) + "_0_s.jpg";
      // At least one picture set is registered, so smaImg always names a registered file. Sets
      // beyond imgCount are not stored as img rows; with imgCount 0, one set is registered but
      // none is put.
      int count = std::max(1, n.value("imgCount", 0));
      for (int k = 0; k < count; ++k) {
        auto img = pictureSet(db_, "note_" + std::to_string(id) + "_" + std::to_string(k), id * 11 + k,
                              300000 + id * 10 + k, n["title"].get<std::string>() + std::to_string(k + 1));
        if (k < n.value("imgCount", 0)) {
          img["img_hotspotId"] = n.value("hotspotId", 0);
          putImg(img, id, 1, cityId);
        }
      }
      put("note", id, cityId, n["noteTypeId"], n);
    }
  }

  // Builds one stop from the hotspot; at throws for an unknown id. playTime and playNote cycle
  // with the position: index 0, 1 and 2 give 60, 90 and 120, and 1, 2 and 3 hours.
  json lineStop(int hotspotId, int index) {
    auto& h = hotspots_.at(hotspotId);
    return json{{"hotspotId", hotspotId},
                {"name", h["name"]},
                {"thumg", h["smaImg"]},
                {"intro", h["intro"]},
                {"longitude", h["longitude"]},
                {"latitude", h["latitude"]},
                {"longitudeOffset", h["longitudeOffset"]},
                {"latitudeOffset", h["latitudeOffset"]},
                {"address", h["address"]},
                {"playTime", 60 + 30 * (index % 3)},
                {"playNote", "建议停留" + std::to_string(1 + index % 3) + "小时"},
                {"audioPath", h["audioPath"]},
                {"typeId", h["typeId"]}};
  }

  void travelLines() {
    for (auto l : readJson(demo_ / "travel_lines.json")) {
      json map = json::object();
      // days_list maps a day key to hotspot ids and is replaced by hotspotLineMap holding full
      // stops; stop positions restart each day.
      for (auto& [day, ids] : l["days_list"].items()) {
        json stops = json::array();
        int index = 0;
        for (int id : ids)
          stops.push_back(lineStop(id, index++));
        map[day] = stops;
      }
      l.erase("days_list");
      l["hotspotLineMap"] = map;
      put("travel_line", l["id"], l["cityId"], 0, l);
    }
  }

  void travelSpots() {
    for (auto s : readJson(demo_ / "travel_spots.json")) {
      int id = s["id"];
      auto shifted = earthToMars({s["latitude"], s["longitude"]});
      json list = json::array();
      // Every listed hotspot must exist, or at throws.
      for (int hotspotId : s["hotspots"]) {
        auto& h = hotspots_.at(hotspotId);
        list.push_back(json{{"hotspotId", hotspotId},
                            {"hotspotName", h["name"]},
                            {"thumbImg", h["smaImg"]},
                            {"intro", h["intro"]},
                            {"longitude", h["longitude"]},
                            {"latitude", h["latitude"]},
                            {"longitudeOffset", h["longitudeOffset"]},
                            {"latitudeOffset", h["latitudeOffset"]}});
      }
      json imgs = json::array();
      for (int k = 0; k < 2; ++k) {
        // Spot pictures are not stored as img rows; they exist only in imgList, with ids 200000 +
        // id*10 + k.
        imgs.push_back(pictureSet(db_, "spot_" + std::to_string(id) + "_" + std::to_string(k), id * 13 + k,
                                  200000 + id * 10 + k, s["spotName"].get<std::string>()));
      }
      std::string audioFile = "spot_" + std::to_string(id) + ".mp3";
      json body = {{"id", id},
                   {"cityId", s["cityId"]},
                   {"spotName", s["spotName"]},
                   {"spotIntro", s["spotIntro"]},
                   {"thumnImg", imgs[0]["smaImg"]},
                   {"spotAudio", copyAudio(audioFile) ? json("audio/" + audioFile) : json(nullptr)},
                   {"hotspotSpotList", list},
                   {"imgList", imgs},
                   {"longitude", s["longitude"]},
                   {"latitude", s["latitude"]},
                   {"mapLevel", s["mapLevel"]},
                   {"longitudeOffset", shifted.longitude},
                   {"latitudeOffset", shifted.latitude},
                   {"isRecommend", s["isRecommend"]},
                   {"level", s["level"]}};
      put("travel_spot", id, s["cityId"], 0, body);
    }
  }

  void specialMessages() {
    for (auto m : readJson(demo_ / "spec_messages.json")) {
      int id = m["id"];
      // Messages use city_id and city_name keys, unlike the other demo files.
      int cityId = m["city_id"];
      m["city_name"] = cityNames_[cityId];
      m["pic"] = "img/spec_" + std::to_string(id) + ".jpg";
      picture(fs::path() / "img" / ("spec_" + std::to_string(id) + ".jpg"), 160, 120, id);
      put("spec_mes", id, cityId, 0, m);
    }
  }

  void weather() {
    for (auto w : readJson(demo_ / "weather.json")) {
      int cityId = w["cityId"];
      // cityId is removed from the body and used as the row id, so there is one weather row per
      // city.
      w.erase("cityId");
      w["updateDate"] = kSeedDate;
      for (const char* key : {"currentIcon", "next1Icon", "next2Icon", "next3Icon"}) {
        // Each icon is named by its own path and seeded from the hash of that path, so two fields
        // naming the same icon register the same picture.
        picture(fs::path() / w[key].get<std::string>(), 36, 36,
                static_cast<unsigned>(std::hash<std::string>{}(w[key].get<std::string>())));
      }
      put("weather", cityId, cityId, 0, w);
    }
  }

  // Registers a picture of the "Web dimg" area; it is drawn on first request.
  void picture(const fs::path& relative, int width, int height, unsigned seed) {
    // relative_path drops any root, and generic_string uses forward slashes, so keys look like
    // "city/261_thumb.jpg" on every platform.
    db_.registerPicture(relative.relative_path().generic_string(), {width, height, seed});
  }

  bool copyAudio(const std::string& file) {
    std::error_code ec;
    fs::path source = audio_ / file;
    // A missing source is not an error; the caller then stores null or no audio. Copy errors also
    // return false, and an existing target is overwritten.
    if (!fs::exists(source, ec)) return false;
    fs::create_directories(server_.siteDir() / "audio", ec);
    fs::copy_file(source, server_.siteDir() / "audio" / file, fs::copy_options::overwrite_existing, ec);
    return !ec;
  }

  GuideServer& server_;
  GuideDb& db_;
  fs::path demo_;
  fs::path audio_;
  std::map<int, std::string> cityNames_;
  std::map<int, json> hotspots_;
  // Maps city to hotspot type to a list of (group label, hotspot id) pairs in CSV order.
  std::map<int, std::map<int, std::vector<std::pair<std::string, int>>>> groups_;
  // Maps top channel id to content kind: 4 notes, 7 lines, 6 spots, 0 none.
  std::map<int, int> leafKinds_;
  // Maps channel id to city id for every channel in the tree.
  std::map<int, int> cityOfChannel_;
};

}  // namespace

void seedDemo(GuideServer& server, const fs::path& demoDir, const fs::path& audioDir) {
  // A temporary Seed runs all steps; its maps are dropped afterwards.
  Seed(server, demoDir, audioDir).run();
}

}  // namespace guide
