#include "packages/JsonToDatabase.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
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

// A package file mapped into memory, followed by the zeroed padding the
// parser may read past the end. The file's pages come straight from the
// page cache (no copy into a buffer of our own); the mapping is private, so
// taking TABs out changes only this copy.
class MappedJson {
 public:
  explicit MappedJson(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) map(fd, static_cast<std::size_t>(info.st_size));
    ::close(fd);
  }
  ~MappedJson() {
    if (base_ != MAP_FAILED) ::munmap(base_, length_);
  }
  MappedJson(const MappedJson&) = delete;
  MappedJson& operator=(const MappedJson&) = delete;

  bool ok() const { return base_ != MAP_FAILED; }
  const char* data() const { return static_cast<const char*>(base_); }
  // The file made writable (only the pages written to are copied).
  char* writable() {
    if (!writable_) writable_ = ::mprotect(base_, size_, PROT_READ | PROT_WRITE) == 0;
    return writable_ ? static_cast<char*>(base_) : nullptr;
  }
  std::size_t size() const { return size_; }

 private:
  void map(int fd, std::size_t size) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    length_ = (size + simdjson::SIMDJSON_PADDING + page - 1) / page * page;
    // Zeroed memory for the whole length first, then the file over its start.
    base_ = ::mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base_ == MAP_FAILED || size == 0) {
      size_ = 0;
      return;
    }
    // Read-only at first, so that mapping it in does not copy the pages.
    if (::mmap(base_, size, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd, 0) == MAP_FAILED) {
      ::munmap(base_, length_);
      base_ = MAP_FAILED;
      return;
    }
    size_ = size;
  }

  void* base_ = MAP_FAILED;
  bool writable_ = false;
  std::size_t length_ = 0;
  std::size_t size_ = 0;
};

// Parses the package files one after another with one parser, reused and
// sized once for the largest file of the package, so that its memory is not
// allocated, touched and given back for every file. Each file is mapped and
// parsed in place; the parsed values hold their own copies of the strings,
// so the file is let go right after the parse, and the values live until the
// next file is read.
class PackageReader {
 public:
  PackageReader(const fs::path& folder, std::initializer_list<const char*> names) {
    std::size_t largest = 0;
    for (const char* name : names) {
      std::error_code ec;
      const auto size = fs::file_size(folder / name, ec);
      if (!ec) largest = std::max(largest, static_cast<std::size_t>(size));
    }
    // Only a hint: parse() still grows the parser for a larger document.
    if (largest > 0 && parser_.allocate(largest) != simdjson::SUCCESS) parser_ = simdjson::dom::parser();
  }

  // The file's root value; none when it is missing or not JSON (logged
  // unless quiet: a file read twice is reported once).
  std::optional<json::Value> read(const fs::path& path, bool quiet = false) {
    MappedJson file(path);
    if (!file.ok()) return std::nullopt;
    std::size_t length = file.size();
    if (std::memchr(file.data(), '\t', length)) {
      char* text = file.writable();
      if (!text) return std::nullopt;
      length = removeTabs(text, length);
    }
    const std::size_t mark = byteOrderMarkLength(file.data(), length);
    simdjson::dom::element root;
    if (parser_.parse(file.data() + mark, length - mark, false).get(root) != simdjson::SUCCESS) {
      if (!quiet) platform::log().warn("not valid JSON, skipped: {}", path.filename().string());
      return std::nullopt;
    }
    return json::Value(root);
  }

 private:
  simdjson::dom::parser parser_;
};

// 8 MiB, four times SQLite's default.
constexpr const char* kLargeCacheSQL = "PRAGMA cache_size=-8192";

// Parses a file and hands its root to write.
void importFile(PackageReader& reader, const fs::path& folder, const char* name,
                const std::function<void(const json::Value&)>& write) {
  if (auto root = reader.read(folder / name)) write(*root);
}

// A core list: present and unreadable (or not a list) fails the whole
// import, naming the file; missing imports nothing.
void importCoreList(PackageReader& reader, PackageTransaction& tx, const fs::path& folder, const char* name,
                    const std::function<void(const json::Value&)>& write) {
  std::error_code ec;
  if (!fs::exists(folder / name, ec)) return;
  auto root = reader.read(folder / name);
  if (!root || !root->isArray()) {
    tx.fail(std::string(name) + (root ? " is not a list" : " cannot be read (cut short or not JSON)"));
    return;
  }
  write(*root);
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

bool JsonToDatabase::isCoreList(const std::string& name) {
  return name == kCityFile || name == kHotspotFile || name == kChannelFile || name == kNoteFile;
}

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
  importCoreList(reader, tx, folder, kNoteFile,
                 [&](const json::Value& v) { WDRCitySync::synNotesToDatabase(tx, v, cityId); });
  // The lines' play notes go into the hotspot rows as they are written.
  WDRCitySync::PlayNotes playNotes;
  if (auto lines = reader.read(folder / kHotspotLineFile, true))
    playNotes = WDRCitySync::readPlayNotes(*lines);
  importCoreList(reader, tx, folder, kHotspotFile, [&](const json::Value& v) {
    WDRCitySync::synHotspotsToDatabase(tx, v, cityId, &playNotes);
  });
  // Pictures come after the hotspots, with a larger page cache: pictures
  // listed by id usually reach their owners' index entries in several rounds,
  // and pages written out between rounds would be written again (and the
  // log re-read at commit). By now the parser holds room for the largest file
  // and the files are given back after parsing, so the cache fits in memory
  // the import has already used.
  tx.execute(kLargeCacheSQL);
  importFile(reader, folder, kImgFile,
             [&](const json::Value& v) { WDRCitySync::synImgsToDatabase(tx, v, cityId); });
  importCoreList(reader, tx, folder, kChannelFile,
                 [&](const json::Value& v) { WDRCitySync::synChannelInfoToDatabase(tx, v); });
  importFile(reader, folder, kHotspotLineFile,
             [&](const json::Value& v) { WDRCitySync::synChannelLineToDatabase(tx, v, &playNotes); });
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
