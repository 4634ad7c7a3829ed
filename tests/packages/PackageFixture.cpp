/*
 * Test helpers for package import tests. Small SQLite wrappers each open the database at a path,
 * run one statement and close it again. FixturePackage holds a demo city package as a map of
 * relative paths to contents, which it writes as a folder or packs into a zip through ZipArchive.
 * A raw minizip writer sets Unix mode bits per entry. Each helper opens its own connection, so
 * helper calls share no handle with the code under test.
 */
#include "PackageFixture.h"

#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

#include <minizip/zip.h>
#include <sqlite3.h>

#include "core/WDRSysConfig.h"
#include "packages/ZipArchive.h"

namespace wandora::testing {

namespace fs = std::filesystem;

namespace {

// Throws when the open fails. The five-second busy timeout lets a helper wait out a lock held by
// another connection to the same file instead of failing at once with SQLITE_BUSY.
sqlite3* openDb(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
  sqlite3_busy_timeout(db, 5000);
  return db;
}

}  // namespace

void executeSql(const std::string& databasePath, const std::string& sql) {
  sqlite3* db = openDb(databasePath);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // The message is copied before sqlite3_free releases it, and the connection is closed before
  // throwing; the thrown text ends with the statement in brackets.
  std::string error = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(error + " [" + sql + "]");
}

std::optional<std::string> queryText(const std::string& databasePath, const std::string& sql) {
  sqlite3* db = openDb(databasePath);
  sqlite3_stmt* statement = nullptr;
  std::optional<std::string> value;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    std::string error = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error(error + " [" + sql + "]");
  }
  // Only the first row is read. No row or a NULL first column leaves value empty, so callers can
  // tell a missing value from an empty string.
  if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
    value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

std::string dumpTable(const std::string& databasePath, const std::string& table) {
  sqlite3* db = openDb(databasePath);
  sqlite3_stmt* statement = nullptr;
  // The table name goes into the statement text as given. If preparing fails, for example for a
  // table that does not exist, a marker string is returned rather than thrown.
  const std::string sql = "SELECT * FROM " + table + " ORDER BY rowid";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "(no table " + table + ")";
  }
  std::string all;
  // Each row becomes its column values, each followed by '|', with a newline at the end; NULL
  // prints as NULL, so the row (1, NULL) reads 1|NULL|.
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
      all += text ? text : "NULL";
      all += '|';
    }
    all += '\n';
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return all;
}

int queryCount(const std::string& databasePath, const std::string& sql) {
  // No row or NULL counts as 0; text that does not begin with a number makes std::stoi throw.
  return std::stoi(queryText(databasePath, sql).value_or("0"));
}

void createGuideTables(const std::string& databasePath) {
  // initDataBase works on the configured data file, so a different path is rejected before any
  // tables are created elsewhere.
  if (WDRSysConfig::getDataFile() != databasePath) throw std::runtime_error("not the context's database");
  if (!WDRSysConfig::initDataBase()) throw std::runtime_error("cannot create the tables");
}

// Besides complete rows, the data holds null or missing fields, null ids, a line step pointing at
// hotspot 999 that no hotspot row defines, a note without type and note 73 with valid "0".
FixturePackage FixturePackage::demoCity() {
  FixturePackage p;
  p.files["city_info.json"] = R"({"id":261,"name":"杭州","code":"HZ","pinyin":"hangzhou",
    "description":"West Lake city","weatherCity":"hangzhou","longitude":120.15,"latitude":30.28,
    "isDownload":null,"tags":"lake tea","cityUpdateDate":"2026-11-30 10:00:00"})";
  p.files["note_type_info.json"] = R"([{"id":5,"name":"Food","img":"t5.png","tags":"eat","orderId":null,
    "hotspotTypeId":null,"displayType":null},{"id":6,"name":"Stay","orderId":2,"hotspotTypeId":3,
    "displayType":2}])";
  p.files["note_info.json"] = R"([{"id":70,"noteTypeId":5,"title":"Tea","content":"<p>Longjing</p>",
    "isMoreImg":null,"imgCount":2,"hotspotId":900,"hotspotName":"Lake","updateDate":"2026-11-01",
    "linkToCity":null,"recome":1,"orderId":4,"valid":"1"},
    {"id":71,"noteTypeId":null,"title":"no type"},
    {"id":72,"noteTypeId":5,"title":"intro only","content":null},
    {"id":73,"noteTypeId":5,"valid":"0"}])";
  p.files["img_info.json"] = R"([{"id":300,"objId":null,"objType":2,"bigImg":"img/b300.jpg",
    "midImg":"img/m300.jpg","smaImg":"img/s300.jpg","describe":"view","title":"Lake","img_hotspotId":900},
    {"id":301,"objId":900,"objType":3,"bigImg":"img/b301.jpg"}])";
  p.files["hotspot_info.json"] = R"([{"id":900,"name":"West Lake","intro":"lake","description":"long",
    "businessStart":"08:00","businessEnd":"18:00","refPrice":"0","prePrice":"0","level":5,
    "latitude":30.25,"longitude":120.14,"latitudeOffset":30.2476,"longitudeOffset":120.1446,"imgCount":1,
    "typeId":1,"smaImg":"img/s900.jpg","audioPath":"audio/sub/900.mp3"},
    {"id":901,"name":"Lingyin","typeId":1,"audioPath":null}])";
  p.files["channel.json"] = R"([{"city":{"id":261},"id":40,"objId":900,"parentId":0,"channelCode":"c40",
    "abstruct":"top","channelName":"Sights","imgCount":3,"orderId":1,"channelType":2,"childCount":1,
    "showType":1,"valid":1,"isPub":1,"latitude":30.25,"longitude":120.14,"titleTag":"lake"},
    {"city":{"id":261},"id":41,"parentId":null,"channelName":"Orphan"}])";
  p.files["hotspot_line.json"] = R"([{"hotspot":{"id":900},"travelLine":{"id":8},"dayOrder":1,
    "playNote":"walk the causeway","playTime":"2h"},
    {"hotspot":{"id":999},"travelLine":{"id":8},"dayOrder":2,"playNote":"nowhere","playTime":"1h"}])";
  p.files["travel_line.json"] = R"([{"id":8,"cityId":261,"lineName":"Two days","intro":"classic",
    "lineDes":"bring shoes","days":2},{"id":null,"lineName":"skipped"}])";
  p.files["travel_spot_info.json"] = R"([{"id":12,"cityId":261,"spotName":"Lake area","spotIntro":"area",
    "isRecommend":1,"mapLevel":15,"latitude":30.25,"longitude":120.14,"longitudeOffset":120.1446,
    "latitudeOffset":30.2476},{"id":null}])";
  p.files["hotspot_spot.json"] = R"([{"id":3,"hotspot":{"id":900},"travelSpot":{"id":12}}])";
  p.files["img/b300.jpg"] = "big picture 300";
  p.files["icon/i5.png"] = "icon 5";
  p.files["audio/900.mp3"] = "ID3 audio 900";
  return p;
}

void FixturePackage::writeTo(const fs::path& folder) const {
  for (const auto& [name, content] : files) {
    const auto path = folder / name;
    // Parent folders are created per entry so nested names such as img/b300.jpg work; existing
    // files are overwritten.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
}

void FixturePackage::zipTo(const fs::path& zipPath) const {
  const auto staging = zipPath.string() + ".staging";
  // The staging folder next to the archive is emptied first so leftovers from an earlier run are
  // not packed, and it is removed again before any failure is thrown.
  fs::remove_all(staging);
  writeTo(staging);
  fs::create_directories(zipPath.parent_path());
  auto result = ZipArchive::create(staging, zipPath);
  fs::remove_all(staging);
  if (!result.ok) throw std::runtime_error(result.error);
}

void writeRawZip(const fs::path& zipPath, const std::map<std::string, std::string>& entries,
                 const std::string& symlinkEntry) {
  fs::create_directories(zipPath.parent_path());
  zipFile out = zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE);
  if (!out) throw std::runtime_error("cannot create " + zipPath.string());
  for (const auto& [name, content] : entries) {
    zip_fileinfo info{};
    const bool link = name == symlinkEntry;
    // The upper 16 bits of the external attributes carry the Unix mode: the entry named
    // symlinkEntry gets S_IFLNK with 0777, every other entry a regular file with 0644.
    info.external_fa = static_cast<uLong>(link ? (S_IFLNK | 0777) : (S_IFREG | 0644)) << 16;
    // Version made by: Unix (3), so the mode bits count.
    zipOpenNewFileInZip4_64(out, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                            0, 3 << 8, 0, 0);
    // For a link entry, this content is what a Unix-aware reader takes as the link target.
    zipWriteInFileInZip(out, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(out);
  }
  zipClose(out, nullptr);
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace wandora::testing
