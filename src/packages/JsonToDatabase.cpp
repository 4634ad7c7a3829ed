#include "packages/JsonToDatabase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/Json.h"
#include "core/WDRSysConfig.h"
#include "packages/PackageTransaction.h"
#include "packages/WDRCitySync.h"
#include "platform/Log.h"

namespace wandora {

namespace fs = std::filesystem;

namespace {

// Parses one package file; none (logged) when it is missing or not JSON.
std::optional<json::Document> parseFile(const fs::path& path) {
  auto text = JsonToDatabase::getJsonFromFile(path.string());
  if (!text) return std::nullopt;
  auto document = json::Document::parse(*text);
  if (!document) platform::log().warn("not valid JSON, skipped: {}", path.filename().string());
  return document;
}

// Parses a file and hands its root to write; the parsed text is released
// before the next file is read, which keeps memory to one file at a time.
void importFile(const fs::path& folder, const char* name,
                const std::function<void(const json::Value&)>& write) {
  auto document = parseFile(folder / name);
  if (document) write(document->root());
}

void saveCityUpdateDate(PackageTransaction& tx, std::int32_t cityId, const std::optional<std::string>& date) {
  const std::string url = JsonToDatabase::cityInfoUpdateUrl();
  auto rows = tx.query(
      "SELECT ID,OBJ_ID,CONNECT_URL,UPDATE_DATE FROM SM_T_UPDATE_CONNECT WHERE OBJ_ID=? AND CONNECT_URL=?",
      {cityId, url});
  if (!rows.empty() && date) {
    tx.execute("UPDATE SM_T_UPDATE_CONNECT SET UPDATE_DATE=? WHERE ID=? AND OBJ_ID=? AND CONNECT_URL=? ",
               {*date, rows[0][0], cityId, url});
  } else {
    tx.execute("INSERT INTO SM_T_UPDATE_CONNECT(OBJ_ID,CONNECT_URL,UPDATE_DATE) VALUES(?,?,?);",
               {cityId, url, date.value_or("")});
  }
}

}  // namespace

std::string JsonToDatabase::cityInfoUpdateUrl() {
  return WDRSysConfig::getWebAPI().value_or("") + "city!queryInfoByCity.action";
}

std::optional<std::string> JsonToDatabase::getJsonFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read in one piece at the known size: growing a string while reading would
  // briefly hold about three times the file.
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::streamoff>(in.tellg());
  if (size < 0) return std::nullopt;
  in.seekg(0, std::ios::beg);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in.read(text.data(), size)) return std::nullopt;
  if (text.find('\t') != std::string::npos)
    text.erase(std::remove(text.begin(), text.end(), '\t'), text.end());
  return text;
}

std::int32_t JsonToDatabase::jsonToDatabase(const std::string& folder) {
  auto database = WDRSysConfig::getDataFile();
  if (!database) {
    platform::log().error("no database file configured");
    return 0;
  }
  return jsonToDatabase(folder, *database);
}

std::int32_t JsonToDatabase::jsonToDatabase(const std::string& folderText, const std::string& databasePath) {
  const fs::path folder(folderText);
  auto cityDocument = parseFile(folder / kCityFile);
  if (!cityDocument || !cityDocument->root().isObject()) {
    platform::log().error("{} missing or unreadable in {}", kCityFile, folderText);
    return 0;
  }
  const json::Value city = cityDocument->root();

  PackageTransaction tx(databasePath);
  const std::int32_t cityId = WDRCitySync::synCityToDatabase(tx, city, 1);
  if (cityId == 0) {
    tx.fail(std::string(kCityFile) + " gives no city id");
    return 0;
  }
  importFile(folder, kNoteTypeFile,
             [&](const json::Value& v) { WDRCitySync::synNoteTypesToDatabase(tx, v, cityId); });
  importFile(folder, kNoteFile,
             [&](const json::Value& v) { WDRCitySync::synNotesToDatabase(tx, v, cityId); });
  importFile(folder, kImgFile, [&](const json::Value& v) { WDRCitySync::synImgsToDatabase(tx, v, cityId); });
  importFile(folder, kHotspotFile,
             [&](const json::Value& v) { WDRCitySync::synHotspotsToDatabase(tx, v, cityId); });
  importFile(folder, kChannelFile,
             [&](const json::Value& v) { WDRCitySync::synChannelInfoToDatabase(tx, v); });
  importFile(folder, kHotspotLineFile,
             [&](const json::Value& v) { WDRCitySync::synChannelLineToDatabase(tx, v); });
  importFile(folder, kTravelLineFile,
             [&](const json::Value& v) { WDRCitySync::synTravelLineToDatabase(tx, v); });
  importFile(folder, kTravelSpotFile,
             [&](const json::Value& v) { WDRCitySync::synTravelSpotToDatebase(tx, v); });
  importFile(folder, kHotspotSpotFile,
             [&](const json::Value& v) { WDRCitySync::synHotspotSpotToDatebase(tx, v); });
  saveCityUpdateDate(tx, cityId, city.string("cityUpdateDate"));
  if (!tx.commit()) {
    platform::log().error("package import rolled back: {}", tx.error());
    return 0;
  }
  return cityId;
}

}  // namespace wandora
