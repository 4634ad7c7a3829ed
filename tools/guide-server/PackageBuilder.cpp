/*
 * Builds one offline zip per city from the guide database. buildCityPackages walks the cities that
 * have a pinyin name and calls buildOne for each. buildOne reads every kind of row for the city,
 * flattens the line stops and the spot-to-hotspot links into their own lists, and collects the
 * media files the rows point to. It then writes ten JSON entries and those files into a temporary
 * zip. The temporary zip is renamed to the package name only when every zip call succeeded, so an
 * earlier package is not replaced by a broken one.
 */
#include "PackageBuilder.h"

#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include <minizip/zip.h>
#include <nlohmann/json.hpp>

#include "GuideServer.h"

namespace guide {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Wraps a minizip archive: the constructor creates it and the destructor closes it, so the file is
// finished when the object leaves scope. ok_ gathers the result of every call, so one failed entry
// makes ok() false while later entries are still attempted.
class ZipWriter {
 public:
  explicit ZipWriter(const fs::path& path) : zip_(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {}
  ~ZipWriter() {
    if (zip_) zipClose(zip_, nullptr);
  }
  // Also false when the archive could not be opened.
  bool ok() const { return zip_ != nullptr && ok_; }

  void add(const std::string& name, const std::string& content) {
    // With no open archive, add does nothing, and ok() already reports false.
    if (!zip_) return;
    zip_fileinfo info{};
    ok_ &= zipOpenNewFileInZip64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                 Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
    // The size is narrowed to unsigned, the type this minizip write call takes.
    ok_ &= zipWriteInFileInZip(zip_, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK;
    ok_ &= zipCloseFileInZip(zip_) == ZIP_OK;
  }

 private:
  zipFile zip_;
  bool ok_ = true;
};

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps the text after the last slash, for example "img/a/b.jpg" gives "b.jpg". A path without a
// slash is returned whole.
std::string lastComponent(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

json bodies(const std::vector<GuideDb::Row>& rows) {
  json list = json::array();
  for (const auto& row : rows)
    list.push_back(row.body);
  return list;
}

// Media files of the package, by folder, from the server's file areas.
struct Media {
  // Keyed by archive name, so two sources with the same file name in one folder collapse to the
  // one added last.
  std::map<std::string, fs::path> files;  // "img/x.jpg" -> source file

  void add(const std::string& folder, const fs::path& root, const json& relative) {
    // Non-string, empty or missing references are skipped without error, and so are paths that are
    // not regular files. A row can therefore name absent media without failing the build.
    if (!relative.is_string()) return;
    const auto text = relative.get<std::string>();
    if (text.empty()) return;
    const auto source = root / text;
    std::error_code ec;
    if (fs::is_regular_file(source, ec)) files[folder + "/" + lastComponent(text)] = source;
  }
};

bool buildOne(GuideServer& server, const GuideDb::Row& cityRow, const fs::path& target) {
  auto& db = server.db();
  const int cityId = cityRow.id;
  const auto dimg = server.dimgDir();
  const auto site = server.siteDir();
  Media media;

  json city = cityRow.body;
  // The row's update time is copied into the city body so it travels in city_info.json.
  city["cityUpdateDate"] = cityRow.updated;

  auto noteTypes = db.list("note_type", cityId);
  json noteTypeList = bodies(noteTypes);
  for (const auto& t : noteTypeList)
    media.add("icon", dimg, t.value("img", json()));

  json notes = bodies(db.list("note", cityId));
  json imgs = bodies(db.list("img", cityId));
  for (const auto& i : imgs) {
    for (const char* key : {"bigImg", "midImg", "smaImg"})
      media.add("img", dimg, i.value(key, json()));
  }
  json hotspots = bodies(db.list("hotspot", cityId));
  for (const auto& h : hotspots) {
    media.add("img", dimg, h.value("smaImg", json()));
    media.add("audio", site, h.value("audioPath", json()));
  }
  json channels = json::array();
  // Each channel gets a nested city object that holds only the city id.
  for (auto c : bodies(db.list("channel", cityId))) {
    c["city"] = json{{"id", cityId}};
    channels.push_back(c);
  }
  json lines = json::array();
  json stops = json::array();
  for (auto l : bodies(db.list("travel_line", cityId))) {
    // hotspotLineMap maps a day key to its stops. Each stop becomes one row of hotspot_line.json,
    // and the map is then erased from the line. The day key must be numeric text for std::stoi,
    // for example "2" gives dayOrder 2.
    if (l.contains("hotspotLineMap") && l["hotspotLineMap"].is_object()) {
      for (auto& [day, list] : l["hotspotLineMap"].items()) {
        for (const auto& stop : list) {
          stops.push_back(json{{"hotspot", {{"id", stop.value("hotspotId", 0)}}},
                               {"travelLine", {{"id", l["id"]}}},
                               {"dayOrder", std::stoi(day)},
                               {"playNote", stop.value("playNote", json())},
                               {"playTime", stop.value("playTime", json())}});
        }
      }
      l.erase("hotspotLineMap");
    }
    lines.push_back(l);
  }
  json spots = json::array();
  json spotLinks = json::array();
  for (auto s : bodies(db.list("travel_spot", cityId))) {
    const int spotId = s.value("id", 0);
    int index = 0;
    for (const auto& h : s.value("hotspotSpotList", json::array())) {
      // Link ids combine the spot id with the 1-based position, for example the third hotspot of
      // spot 7 gets 7003.
      spotLinks.push_back(json{{"id", spotId * 1000 + ++index},
                               {"hotspot", {{"id", h.value("hotspotId", 0)}}},
                               {"travelSpot", {{"id", spotId}}}});
    }
    for (const auto& i : s.value("imgList", json::array())) {
      for (const char* key : {"bigImg", "midImg", "smaImg"})
        media.add("img", dimg, i.value(key, json()));
    }
    media.add("audio", site, s.value("spotAudio", json()));
    // The nested lists are erased once flattened, so travel_spot_info.json holds only each spot's
    // own fields.
    s.erase("hotspotSpotList");
    s.erase("imgList");
    spots.push_back(s);
  }

  // The zip is written under a ".building" name, and any leftover from an earlier run is removed
  // first, so a half-written zip never carries the package name.
  const auto temporary = fs::path(target.string() + ".building");
  std::error_code ec;
  fs::remove(temporary, ec);
  {
    // This scope ends before the rename, so the ZipWriter destructor closes the archive first.
    ZipWriter zip(temporary);
    zip.add("city_info.json", city.dump());
    zip.add("note_type_info.json", noteTypeList.dump());
    zip.add("note_info.json", notes.dump());
    zip.add("img_info.json", imgs.dump());
    zip.add("hotspot_info.json", hotspots.dump());
    zip.add("channel.json", channels.dump());
    zip.add("hotspot_line.json", stops.dump());
    zip.add("travel_line.json", lines.dump());
    zip.add("travel_spot_info.json", spots.dump());
    zip.add("hotspot_spot.json", spotLinks.dump());
    for (const auto& [name, source] : media.files)
      zip.add(name, readAll(source));
    // On failure the temporary file stays and the existing package is untouched.
    if (!zip.ok()) return false;
  }
  // Rename errors go into ec, so the result is false rather than an exception.
  fs::rename(temporary, target, ec);
  return !ec;
}

}  // namespace

std::string packageNameFor(const std::string& pinyin) {
  return pinyin + ".zip";
}

int buildCityPackages(GuideServer& server) {
  const auto folder = server.siteDir() / "api";
  std::error_code ec;
  // Errors from creating the folder are ignored here; a missing folder then shows up as failed
  // builds.
  fs::create_directories(folder, ec);
  int built = 0;
  for (const auto& city : server.db().list("city")) {
    const auto pinyin = city.body.value("pinyin", std::string());
    // Cities without a pinyin have no package name; they are skipped and not counted as failures.
    if (pinyin.empty()) continue;
    if (buildOne(server, city, folder / packageNameFor(pinyin))) {
      ++built;
    } else {
      std::cerr << "cannot build the package of city " << city.id << "\n";
    }
  }
  return built;
}

}  // namespace guide
