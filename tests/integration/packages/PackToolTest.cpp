/*
 * Runs the wandora-pack command-line tool as a child process and checks its build, validate, info,
 * import, search and index commands. Some packages come from the tool's own build. Others are
 * written entry by entry with minizip, with methods, flags and names minizip would not choose
 * itself, so validate and import can be compared on each. Output and exit status come back through
 * popen: pack drops stderr, while packWithLog merges it into the output.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <minizip/zip.h>

#include "platform/DataArea.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

struct Run {
  int status;
  std::string out;
};

// Arguments are joined unquoted into a shell command, so paths must contain no spaces. A tool
// ended by a signal reports status -1.
Run pack(const std::string& arguments) {
  const std::string command = std::string(WANDORA_PACK_TOOL) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
    out.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFiles(const fs::path& dir, const std::map<std::string, std::string>& files) {
  for (const auto& [name, content] : files) {
    // Creates the parent folders first, for nested names such as img/a.jpg.
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << content;
  }
}

TEST(PackToolTest, BuildValidateInfoAndImport) {
  platform::testing::TestContext test;
  const auto dir = test.home() / "city";
  writeFiles(dir, {{"city_info.json", R"({"id":77,"name":"Testville","cityUpdateDate":"d1"})"},
                   {"hotspot_info.json", R"([{"id":1,"name":"a"},{"id":2,"name":"b"}])"},
                   {"note_info.json", "[{\"id\":5,\"noteTypeId\":1,\"title\":\"tab\there\"}]"},
                   {"img/a.jpg", "jpeg"},
                   {"audio/a.mp3", "mp3"}});
  const auto zip = test.home() / "testville.zip";
  auto built = pack("build " + dir.string() + " -o " + zip.string());
  EXPECT_EQ(built.status, 0) << built.out;
  auto valid = pack("validate " + zip.string());
  EXPECT_EQ(valid.status, 0) << valid.out;
  auto info = pack("info " + zip.string());
  EXPECT_EQ(info.status, 0);
  EXPECT_NE(info.out.find("city: 77 Testville"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("hotspot_info.json: 2"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("img/: 1"), std::string::npos) << info.out;

  const auto home = test.home() / "area";
  auto imported = pack("import " + zip.string() + " --home " + home.string());
  EXPECT_EQ(imported.status, 0) << imported.out;
  // import prints only the imported city's id on stdout.
  EXPECT_EQ(imported.out, "77\n");
  EXPECT_TRUE(fs::exists(home / "Documents" / "images" / "a.jpg"));
  EXPECT_TRUE(fs::exists(zip));  // the user's package stays
  // The folder the package was unpacked into under Documents/zip is gone after the import.
  EXPECT_FALSE(fs::exists(home / "Documents" / "zip" / "testville"));

  // Not while the application runs on the area: nothing is written then.
  {
    platform::DataAreaLock::Outcome outcome{};
    // The lock stays held until the end of this block, standing in for a running application on
    // the area.
    const auto running = platform::DataAreaLock::acquire(home, outcome);
    ASSERT_TRUE(running);
    // The images are removed so a refused import can be told apart from one that wrote files.
    fs::remove_all(home / "Documents" / "images");
    auto refused = pack("import " + zip.string() + " --home " + home.string());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("in use by a running wandora"), std::string::npos) << refused.out;
    EXPECT_FALSE(fs::exists(home / "Documents" / "images" / "a.jpg"));
  }
  // With the lock released at the end of the block, the same import goes through.
  auto again = pack("import " + zip.string() + " --home " + home.string());
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_TRUE(fs::exists(home / "Documents" / "images" / "a.jpg"));

  for (const char* command : {"build", "validate", "info", "import"}) {
    auto help = pack(std::string(command) + " --help");
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_NE(help.out.find(std::string("usage: wandora-pack ") + command), std::string::npos) << command;
  }
}

// The app's keyword search run on an installed store, before and after its
// search index is built: the same hits in the app's order, found literally.
TEST(PackToolTest, SearchAndIndexAnInstalledStore) {
  platform::testing::TestContext test;
  const auto dir = test.home() / "city";
  writeFiles(dir, {{"city_info.json", R"({"id":77,"name":"Testville","cityUpdateDate":"d1"})"},
                   {"hotspot_info.json",
                    R"([{"id":1,"name":"西湖","cityId":77},{"id":2,"name":"灵隐寺","cityId":77},)"
                    R"({"id":3,"name":"西湖边的O'Brien's","cityId":77},)"
                    R"({"id":4,"name":"100% 果汁","cityId":77}])"}});
  const auto zip = test.home() / "testville.zip";
  ASSERT_EQ(pack("build " + dir.string() + " -o " + zip.string()).status, 0);
  const auto home = test.home() / "area";
  ASSERT_EQ(pack("import " + zip.string() + " --home " + home.string()).status, 0);

  auto hitsOf = [&](const std::string& keyword) {
    // The keyword is wrapped in single quotes for the shell; none of the keywords here contains
    // one.
    auto found = pack("search --home " + home.string() + " --city 77 '" + keyword + "'");
    EXPECT_EQ(found.status, 0) << keyword;
    // The hit lines, without the closing count and time.
    const auto last = found.out.rfind('\n', found.out.size() - 2);
    return last == std::string::npos ? std::string() : found.out.substr(0, last + 1);
  };
  // "%" and "_" must match literally: "%" finds only the name containing a percent sign, and "_"
  // finds nothing.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"西湖", "1\t西湖\n3\t西湖边的O'Brien's\n"},
      {"灵隐", "2\t灵隐寺\n"},
      {"%", "4\t100% 果汁\n"},
      {"_", ""},
      {"天堂", ""},
  };
  // Hits before the index is built, compared below with the hits after it.
  std::vector<std::string> before;
  for (const auto& [keyword, hits] : cases)
    before.push_back(hitsOf(keyword));
  auto indexed = pack("index --home " + home.string());
  EXPECT_EQ(indexed.status, 0) << indexed.out;
  EXPECT_NE(indexed.out.find("indexed 4 of 4 hotspots"), std::string::npos) << indexed.out;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    EXPECT_EQ(before[i], cases[i].second);
    EXPECT_EQ(hitsOf(cases[i].first), cases[i].second) << "the same with the index";
  }
  // A home with no installed store makes the search fail.
  EXPECT_NE(pack("search --home " + (test.home() / "nowhere").string() + " 西湖").status, 0);

  // --also: the further matches after the search's own lines, which stay as they are.
  auto withFurther = [&](const std::string& keyword) {
    auto found = pack("search --also --home " + home.string() + " --city 77 '" + keyword + "'");
    EXPECT_EQ(found.status, 0) << keyword;
    return found.out;
  };
  // "Xi Hu" matches no name literally, so the search's own part reports 0 hits while the further
  // matches list hotspots 1 and 3.
  const std::string xihu = withFurther("Xi Hu");
  EXPECT_EQ(xihu.find("0 hits in "), 0u) << xihu;
  const auto further = xihu.find("further matches:\n1\t西湖\n3\t西湖边的O'Brien's\n2 further hits in ");
  EXPECT_NE(further, std::string::npos) << xihu;
  const std::string lingyin = withFurther("灵隐");
  EXPECT_EQ(lingyin.find("2\t灵隐寺\n1 hit in "), 0u) << lingyin;
  EXPECT_NE(lingyin.find("further matches:\n0 further hits in "), std::string::npos) << lingyin;
  // "lys" finds hotspot 2 only among further matches; without --also, no further section is
  // printed at all.
  EXPECT_NE(withFurther("lys").find("further matches:\n2\t灵隐寺\n"), std::string::npos);
  EXPECT_EQ(pack("search --home " + home.string() + " --city 77 lys").out.find("further"), std::string::npos);
}

TEST(PackToolTest, ProblemsAreListedOneLineEachWithAFailingStatus) {
  platform::testing::TestContext test;
  const auto zip = test.home() / "bad.zip";
  // Written with minizip directly so a name leaving the folder and a stray top-level file can be
  // stored.
  zipFile out = zipOpen64(zip.c_str(), APPEND_STATUS_CREATE);
  for (const auto& [name, content] :
       std::map<std::string, std::string>{{"city_info.json", R"({"name":"no id"})"},
                                          {"../escape.txt", "x"},
                                          {"hotspot_info.json", R"([{"name":"no id"}])"},
                                          {"channel.json", "{not json"},
                                          {"readme.txt", "?"}}) {
    zip_fileinfo info{};
    zipOpenNewFileInZip64(out, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
    zipWriteInFileInZip(out, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(out);
  }
  zipClose(out, nullptr);

  auto result = pack("validate " + zip.string());
  EXPECT_EQ(result.status, 1);
  for (const char* expected :
       {"unsafe entry: entry name leaves the folder: ../escape.txt",
        "city_info.json: \"id\" missing or not positive", "hotspot_info.json[0]: \"id\" missing",
        "channel.json: not valid JSON", "unexpected file at the top level: readme.txt"}) {
    EXPECT_NE(result.out.find(std::string(expected) + "\n"), std::string::npos) << expected << "\n"
                                                                                << result.out;
  }
  // Exactly five lines: one per problem and nothing else.
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 5) << result.out;

  auto imported = pack("import " + zip.string() + " --home " + (test.home() / "area").string());
  EXPECT_EQ(imported.status, 1);
  // The refused import writes the escaping entry neither into the area nor into its unpack folder.
  EXPECT_FALSE(fs::exists(test.home() / "area" / "Documents" / "escape.txt"));
  EXPECT_FALSE(fs::exists(test.home() / "area" / "Documents" / "zip" / "escape.txt"));

  // A plain HTML page under a .zip name.
  std::ofstream(test.home() / "page.zip") << "<html>error</html>";
  auto notZip = pack("validate " + (test.home() / "page.zip").string());
  EXPECT_EQ(notZip.status, 1);
  EXPECT_NE(notZip.out.find("not a zip archive"), std::string::npos);
}

// Rewrites the compression method recorded for the entry `name` (in its
// local header and its central directory record): minizip writes only the
// methods it can compress, other tools write others.
void setMethod(const fs::path& zip, const std::string& name, int method) {
  std::string bytes;
  {
    std::ifstream in(zip, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  // Scans every offset for a local header (PK\3\4) or a central directory record (PK\1\2). The
  // name follows at offset 30 or 46, and its length sits at offset 26 or 28.
  for (std::size_t at = 0; at + 46 < bytes.size(); ++at) {
    const bool local = bytes.compare(at, 4, "PK\x03\x04") == 0;
    const bool central = bytes.compare(at, 4, "PK\x01\x02") == 0;
    if (!local && !central) continue;
    const std::size_t nameAt = at + (local ? 30 : 46);
    const std::size_t length = u16(at + (local ? 26 : 28));
    // Matches the exact name, so every header of that name is rewritten, including duplicates.
    if (length != name.size() || bytes.compare(nameAt, length, name) != 0) continue;
    const std::size_t methodAt = at + (local ? 8 : 10);
    // Little-endian: method 12 writes the bytes 0x0C, 0x00.
    bytes[methodAt] = static_cast<char>(method & 0xFF);
    bytes[methodAt + 1] = static_cast<char>(method >> 8);
  }
  std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
}

// One entry of a hand-made archive: its stored name bytes, its content, and
// how it is stored (method, flags), as other zip tools write them.
struct RawEntry {
  std::string name;
  std::string content;
  int method = Z_DEFLATED;  // anything else is stored as given (raw)
  unsigned long flags = 0;  // general purpose flags (bit 11: UTF-8 name)
};

void writeRawZip(const fs::path& zip, const std::vector<RawEntry>& entries) {
  zipFile out = zipOpen64(zip.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(out, nullptr);
  for (const auto& entry : entries) {
    zip_fileinfo info{};
    // Any method but deflate is written raw as method 0 (stored), so the given content lands
    // unchanged; setMethod relabels methods such as 12 or 14 afterwards.
    const bool raw = entry.method != Z_DEFLATED;
    // entry.flags goes in as the general purpose flags, so a case can set, for example, the
    // encryption bit or leave the UTF-8 name bit off.
    ASSERT_EQ(zipOpenNewFileInZip4_64(out, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      raw ? 0 : Z_DEFLATED, raw ? 0 : 6, raw ? 1 : 0, -MAX_WBITS,
                                      DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, entry.flags, 0),
              ZIP_OK)
        << entry.name;
    zipWriteInFileInZip(out, entry.content.data(), static_cast<unsigned>(entry.content.size()));
    if (raw) {
      const auto crc = crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()),
                             static_cast<uInt>(entry.content.size()));
      // A raw entry needs its size and CRC given on close, because minizip computed neither.
      zipCloseFileInZipRaw64(out, entry.content.size(), crc);
    } else {
      zipCloseFileInZip(out);
    }
  }
  zipClose(out, nullptr);
  // Method 0 is already what was written, so only other non-deflate methods are relabelled.
  for (const auto& entry : entries)
    if (entry.method != Z_DEFLATED && entry.method != 0) setMethod(zip, entry.name, entry.method);
}

Run packWithLog(const std::string& arguments) {
  // stderr is merged so a refusal is found in the output whichever stream it is printed on.
  const std::string command = std::string(WANDORA_PACK_TOOL) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
    out.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Packages made by other tools or broken on the way: `validate` and `import`
// give the same verdict on each, and a refusal names the file or entry. A
// refused package leaves no city behind; an accepted one has every file.
TEST(PackToolTest, ValidateAndImportAgreeOnPackagesFromOtherToolsAndBrokenLists) {
  platform::testing::TestContext test;
  const std::string city = R"({"id":77,"name":"Testville","cityUpdateDate":"d1"})";
  const std::string hotspots = R"([{"id":1,"name":"a"},{"id":2,"name":"b"}])";
  const std::string gbkName = "img/\xCE\xF7\xBA\xFE.jpg";  // "img/西湖.jpg" in GBK
  // 200000 bytes of brackets, nested 100000 deep.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* label;
    std::vector<RawEntry> entries;
    const char* named;  // the name a refusal gives; nullptr: accepted
  };
  // Only the first two cases are accepted. The encrypted case sets flag bit 0 on plainly stored
  // bytes, and the last case expects undecodable name bytes to be printed as \xFF escapes.
  const std::vector<Case> cases = {
      {"bsdtar names with ./",
       {{"./", ""},
        {"./city_info.json", city},
        {"./hotspot_info.json", hotspots},
        {"./img/", ""},
        {"./img/a.jpg", "jpeg"}},
       nullptr},
      {"GBK name without the UTF-8 flag", {{"city_info.json", city}, {gbkName, "gbk-jpeg"}}, nullptr},
      {"hotspot list cut short",
       {{"city_info.json", city}, {"hotspot_info.json", R"([{"id":1,"name":"a"},{"id":2,)"}},
       "hotspot_info.json"},
      {"hotspot list cut short, ./ names",
       {{"./city_info.json", city}, {"./hotspot_info.json", R"([{"id":1,"name":"a"},{"id":2,)"}},
       "hotspot_info.json"},
      {"hotspot list nested 100,000 deep",
       {{"city_info.json", city}, {"hotspot_info.json", deep}},
       "hotspot_info.json"},
      {"hotspot list given twice, the second broken",
       {{"city_info.json", city}, {"hotspot_info.json", hotspots}, {"hotspot_info.json", "[{"}},
       "hotspot_info.json"},
      {"hotspot list given twice as ./ and plain",
       {{"city_info.json", city}, {"hotspot_info.json", hotspots}, {"./hotspot_info.json", "[{"}},
       "hotspot_info.json"},
      {"channel list not JSON", {{"city_info.json", city}, {"channel.json", "{not json"}}, "channel.json"},
      {"note list not a list",
       {{"city_info.json", city}, {"note_info.json", R"({"id":5})"}},
       "note_info.json"},
      {"city cut short",
       {{"city_info.json", R"({"id":77,"na)"}, {"hotspot_info.json", hotspots}},
       "city_info.json"},
      {"picture compressed with BZip2",
       {{"city_info.json", city}, {"img/a.jpg", "BZh91AY&SY\x01\x02", 12}},
       "img/a.jpg"},
      {"picture compressed with LZMA",
       {{"city_info.json", city}, {"audio/a.mp3", "\x09\x14\x05", 14}},
       "audio/a.mp3"},
      {"encrypted picture", {{"city_info.json", city}, {"img/a.jpg", "secret", 0, 1}}, "img/a.jpg"},
      {"name in no known code page",
       {{"city_info.json", city}, {"img/\xFF\xFF.jpg", "x"}},
       "img/\\xFF\\xFF.jpg"},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets its own package and area, so files from one import cannot be mistaken for
    // another's.
    const auto zip = test.home() / ("case" + std::to_string(index) + ".zip");
    const auto home = test.home() / ("area" + std::to_string(index));
    ++index;
    writeRawZip(zip, c.entries);
    const auto validated = pack("validate " + zip.string());
    const auto imported = packWithLog("import " + zip.string() + " --home " + home.string());
    if (!c.named) {
      EXPECT_EQ(validated.status, 0) << validated.out;
      EXPECT_EQ(imported.status, 0) << imported.out;
      continue;
    }
    EXPECT_EQ(validated.status, 1) << validated.out;
    EXPECT_NE(validated.out.find(c.named), std::string::npos) << validated.out;
    EXPECT_EQ(imported.status, 1) << imported.out;
    EXPECT_NE(imported.out.find(c.named), std::string::npos) << imported.out;
    // Only a.jpg is checked here, since every case that carries a picture uses that name except
    // the unreadable-name case.
    EXPECT_FALSE(fs::exists(home / "Documents" / "images" / "a.jpg")) << "nothing of a refused package stays";
  }
  // The accepted ones have every file, under its UTF-8 name.
  EXPECT_EQ(readFile(test.home() / "area0" / "Documents" / "images" / "a.jpg"), "jpeg");
  EXPECT_EQ(readFile(test.home() / "area1" / "Documents" / "images" / "西湖.jpg"), "gbk-jpeg");
}

}  // namespace
}  // namespace wandora
