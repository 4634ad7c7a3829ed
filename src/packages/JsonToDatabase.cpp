#include "packages/JsonToDatabase.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "core/Json.h"
#include "core/WDRSysConfig.h"
#include "packages/PackageTransaction.h"
#include "packages/WDRCitySync.h"
#include "platform/Log.h"

namespace wandora {

namespace fs = std::filesystem;

namespace {

// Removes every TAB from the first size bytes of text; the new size.
std::size_t removeTabs(char* text, std::size_t size) {
  auto* first = static_cast<char*>(std::memchr(text, '\t', size));
  if (!first) return size;
  return static_cast<std::size_t>(std::remove(first, text + size, '\t') - text);
}

// JSON allows a leading UTF-8 byte-order mark to be ignored; some editors
// write one. Its length at the start of text, else 0.
std::size_t byteOrderMarkLength(const char* text, std::size_t size) {
  return size >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}

// Reads and parses the package files one after another with one buffer and
// one parser, both reused: each file is read once, straight into a buffer
// with the padding the parser needs, and parsed in place. The parsed values
// hold their own copies of the strings, so they only live until the next
// file is read. Both are sized once for the largest file of the package, so
// no file's memory is allocated, touched and given back again.
class PackageReader {
 public:
  PackageReader(const fs::path& folder, std::initializer_list<const char*> names) {
    std::size_t largest = 0;
    for (const char* name : names) {
      std::error_code ec;
      const auto size = fs::file_size(folder / name, ec);
      if (!ec) largest = std::max(largest, static_cast<std::size_t>(size));
    }
    reserve(largest);
    // Only a hint: parse() still grows the parser for a larger document.
    if (largest > 0 && parser_.allocate(largest) != simdjson::SUCCESS) parser_ = simdjson::dom::parser();
  }

  // The file's root value; none (logged) when it is missing or not JSON.
  std::optional<json::Value> read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const auto end = static_cast<std::streamoff>(in.tellg());
    if (end < 0) return std::nullopt;
    in.seekg(0, std::ios::beg);
    const auto size = static_cast<std::size_t>(end);
    reserve(size);
    if (!in.read(buffer_.get(), end)) return std::nullopt;
    const std::size_t length = removeTabs(buffer_.get(), size);
    const std::size_t mark = byteOrderMarkLength(buffer_.get(), length);
    simdjson::dom::element root;
    if (parser_.parse(buffer_.get() + mark, length - mark, false).get(root) != simdjson::SUCCESS) {
      platform::log().warn("not valid JSON, skipped: {}", path.filename().string());
      return std::nullopt;
    }
    return json::Value(root);
  }

 private:
  // Room for size bytes and the padding the parser reads past the end; the
  // contents are not kept when it grows (it only grows before a read).
  void reserve(std::size_t size) {
    if (capacity_ >= size + simdjson::SIMDJSON_PADDING) return;
    capacity_ = size + simdjson::SIMDJSON_PADDING;
    buffer_.reset();
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
  }

  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  simdjson::dom::parser parser_;
};

// Parses a file and hands its root to write.
void importFile(PackageReader& reader, const fs::path& folder, const char* name,
                const std::function<void(const json::Value&)>& write) {
  if (auto root = reader.read(folder / name)) write(*root);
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
  text.resize(removeTabs(text.data(), text.size()));
  text.erase(0, byteOrderMarkLength(text.data(), text.size()));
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
  PackageReader reader(folder, {kCityFile, kNoteTypeFile, kNoteFile, kImgFile, kHotspotFile, kChannelFile,
                                kHotspotLineFile, kTravelLineFile, kTravelSpotFile, kHotspotSpotFile});
  auto city = reader.read(folder / kCityFile);
  if (!city || !city->isObject()) {
    platform::log().error("{} missing or unreadable in {}", kCityFile, folderText);
    return 0;
  }
  // Taken now: the city's parsed value is gone once the next file is read.
  const auto cityUpdateDate = city->string("cityUpdateDate");

  PackageTransaction tx(databasePath);
  const std::int32_t cityId = WDRCitySync::synCityToDatabase(tx, *city, 1);
  if (cityId == 0) {
    tx.fail(std::string(kCityFile) + " gives no city id");
    return 0;
  }
  importFile(reader, folder, kNoteTypeFile,
             [&](const json::Value& v) { WDRCitySync::synNoteTypesToDatabase(tx, v, cityId); });
  importFile(reader, folder, kNoteFile,
             [&](const json::Value& v) { WDRCitySync::synNotesToDatabase(tx, v, cityId); });
  importFile(reader, folder, kImgFile,
             [&](const json::Value& v) { WDRCitySync::synImgsToDatabase(tx, v, cityId); });
  importFile(reader, folder, kHotspotFile,
             [&](const json::Value& v) { WDRCitySync::synHotspotsToDatabase(tx, v, cityId); });
  importFile(reader, folder, kChannelFile,
             [&](const json::Value& v) { WDRCitySync::synChannelInfoToDatabase(tx, v); });
  importFile(reader, folder, kHotspotLineFile,
             [&](const json::Value& v) { WDRCitySync::synChannelLineToDatabase(tx, v); });
  importFile(reader, folder, kTravelLineFile,
             [&](const json::Value& v) { WDRCitySync::synTravelLineToDatabase(tx, v); });
  importFile(reader, folder, kTravelSpotFile,
             [&](const json::Value& v) { WDRCitySync::synTravelSpotToDatebase(tx, v); });
  importFile(reader, folder, kHotspotSpotFile,
             [&](const json::Value& v) { WDRCitySync::synHotspotSpotToDatebase(tx, v); });
  saveCityUpdateDate(tx, cityId, cityUpdateDate);
  if (!tx.commit()) {
    platform::log().error("package import rolled back: {}", tx.error());
    return 0;
  }
  return cityId;
}

}  // namespace wandora
