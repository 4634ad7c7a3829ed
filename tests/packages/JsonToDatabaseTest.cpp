#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <filesystem>
#include <fstream>

#include "PackageFixture.h"
#include "core/WDRSysConfig.h"
#include "packages/JsonToDatabase.h"
#include "packages/PackageTransaction.h"
#include "packages/WDRPackService.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/search/HotspotSearchIndex.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;
using testing::FixturePackage;
using testing::queryCount;
using testing::queryText;

class JsonToDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = *WDRSysConfig::getDataFile();
    testing::createGuideTables(db);
    folder = fs::path(WDRSysConfig::getZipForderPath()) / "hangzhou";
    packFile = fs::path(WDRSysConfig::getZipForderPath()) / "hangzhou.zip";
    WDRPackService::setAlertPresenter(
        [this](const std::string& title, const std::string& message, const std::string& button) {
          alerts.push_back(title + "|" + message + "|" + button);
        });
  }
  void TearDown() override { WDRPackService::setAlertPresenter(nullptr); }

  std::int32_t install(const FixturePackage& package) {
    package.writeTo(folder);
    std::ofstream(packFile) << "zip bytes";
    auto id = WDRPackService::installFiles(folder.string(), packFile.string());
    test.loop().runPending();
    return id;
  }

  // Every row of every table the import writes, as one text, to compare the
  // store before and after a failed install.
  std::string snapshot() {
    std::string all;
    for (const char* table : {"SM_T_CITY", "SM_T_NOTE_TYPE", "SM_T_NOTE", "SM_T_IMG", "SM_T_HOTSPOT",
                              "SM_T_CHANNEL", "SM_T_HOTSPOTLINE", "SM_T_TRAVELLINE", "SM_T_TRAVELSPOT",
                              "SM_T_TRAVELSPOTSPOT", "SM_T_UPDATE_CONNECT"}) {
      all += std::string(table) + ":\n" + testing::dumpTable(db, table);
    }
    return all;
  }

  platform::testing::TestContext test;
  std::string db;
  fs::path folder;
  fs::path packFile;
  std::vector<std::string> alerts;
};

TEST_F(JsonToDatabaseTest, InstallMapsEveryFileAndCleansUp) {
  // Catalogue row: intro and thumbnail survive, the rest is rewritten.
  testing::executeSql(
      db,
      "INSERT INTO SM_T_CITY(ID,NAME,INTRO,THUMB_IMG,IS_DOWNLOAD) VALUES(261,'old','cat intro',"
      "'thumb.png',0);"
      "INSERT INTO SM_T_NOTE(ID,TITLE) VALUES(73,'withdrawn');"
      "INSERT INTO SM_T_NOTE(ID,TITLE) VALUES(74,'not mentioned');");
  const auto images = fs::path(WDRSysConfig::getImageForderPath());
  fs::create_directories(images);
  std::ofstream(images / "b300.jpg") << "already here";

  platform::LogCapture log;
  ASSERT_EQ(install(FixturePackage::demoCity()), 261);
  EXPECT_TRUE(alerts.empty());

  // City.
  EXPECT_EQ(
      queryText(db, "SELECT NAME||'|'||IS_DOWNLOAD||'|'||INTRO||'|'||THUMB_IMG||'|'||TAGS FROM SM_T_CITY"),
      "杭州|1|cat intro|thumb.png|lake tea");
  // Note types: null order and hotspot type give 0, null display type 1.
  EXPECT_EQ(queryText(db,
                      "SELECT group_concat(ID||':'||CITY_ID||':'||ORDER_ID||':'||HOTSPOT_TYPE||':'||"
                      "DISPLAY_TYPE, ' ') FROM (SELECT * FROM SM_T_NOTE_TYPE ORDER BY ID)"),
            "5:261:0:0:1 6:261:2:3:2");
  // Notes: no type -> skipped; "valid" "0" -> deleted; unmentioned rows stay.
  EXPECT_EQ(queryText(db, "SELECT group_concat(ID, ',') FROM (SELECT ID FROM SM_T_NOTE ORDER BY ID)"),
            "70,72,74");
  EXPECT_EQ(queryText(db,
                      "SELECT IS_DOWNLOAD||'|'||CITY_ID||'|'||ORDER_ID||'|'||LINK_TO_CITY||'|'||IS_MOREIMG "
                      "FROM SM_T_NOTE WHERE ID=70"),
            "1|261|4|0|0");
  EXPECT_EQ(queryText(db, "SELECT IS_DOWNLOAD FROM SM_T_NOTE WHERE ID=72"), "0");
  // Pictures: a null owner is the city.
  EXPECT_EQ(
      queryText(db,
                "SELECT OBJ_ID||'|'||TYPE||'|'||DESCRIBE||'|'||IMG_HOTSPOT_ID FROM SM_T_IMG WHERE ID=300"),
      "261|2|view|900");
  // Hotspots: audio path moved into the audio folder, play note from the line.
  const auto audio = fs::path(WDRSysConfig::getAudioFolderPath()) / "900.mp3";
  EXPECT_EQ(queryText(db, "SELECT AUDIO_PATH FROM SM_T_HOTSPOT WHERE ID=900"), audio.string());
  EXPECT_EQ(queryText(db, "SELECT AUDIO_PATH FROM SM_T_HOTSPOT WHERE ID=901"), std::nullopt);
  EXPECT_EQ(queryText(db,
                      "SELECT IS_DOWNLOAD||'|'||CITY_ID||'|'||PLAYNOTE||'|'||PLAYTIME FROM SM_T_HOTSPOT "
                      "WHERE ID=900"),
            "1|261|walk the causeway|2h");
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_HOTSPOT"), 2);
  // Channels: city from "city" -> "id"; a null parent is 0 and logged.
  EXPECT_EQ(queryText(db,
                      "SELECT city_id||'|'||intro||'|'||tag||'|'||is_valid FROM SM_T_CHANNEL WHERE "
                      "channel_id=40"),
            "261|top|lake|1");
  EXPECT_EQ(queryText(db, "SELECT parent_id FROM SM_T_CHANNEL WHERE channel_id=41"), "0");
  EXPECT_TRUE(log.contains("错误的数据：Orphan"));
  // Line rows, also for a hotspot that is not stored.
  EXPECT_EQ(queryText(db,
                      "SELECT group_concat(hotspot_id||':'||line_id||':'||day, ' ') FROM "
                      "(SELECT * FROM SM_T_HOTSPOTLINE ORDER BY hotspot_id)"),
            "900:8:1 999:8:2");
  EXPECT_EQ(queryText(db,
                      "SELECT line_name||'|'||attention||'|'||is_download||is_publish||is_valid FROM "
                      "SM_T_TRAVELLINE"),
            "Two days|bring shoes|111");
  EXPECT_EQ(queryText(db, "SELECT map_level||'|'||is_download||'|'||latitude_offset FROM SM_T_TRAVELSPOT"),
            "15|1|30.2476");
  EXPECT_EQ(
      queryText(db, "SELECT hotspot_spot_id||'|'||spot_id FROM SM_T_TRAVELSPOTSPOT WHERE hotspot_id=900"),
      "3|12");
  // Update record seeded with the package's date.
  EXPECT_EQ(queryText(db, "SELECT OBJ_ID||'|'||CONNECT_URL||'|'||UPDATE_DATE FROM SM_T_UPDATE_CONNECT"),
            "261|" + JsonToDatabase::cityInfoUpdateUrl() + "|2026-11-30 10:00:00");

  // Files: moved, an existing image kept; folder and package file gone.
  EXPECT_EQ(testing::readFile(images / "b300.jpg"), "already here");
  EXPECT_EQ(testing::readFile(images / "i5.png"), "icon 5");
  EXPECT_EQ(testing::readFile(audio), "ID3 audio 900");
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(packFile));
}

TEST_F(JsonToDatabaseTest, InstallingTwiceKeepsOneRowPerKey) {
  ASSERT_EQ(install(FixturePackage::demoCity()), 261);
  auto package = FixturePackage::demoCity();
  package.files.erase("icon/i5.png");  // no icon or audio folder this time
  package.files.erase("audio/900.mp3");
  package.files["city_info.json"] = R"({"id":261,"name":"杭州","cityUpdateDate":"2026-12-01"})";
  ASSERT_EQ(install(package), 261);
  for (const char* table :
       {"SM_T_NOTE_TYPE", "SM_T_HOTSPOT", "SM_T_IMG", "SM_T_CHANNEL", "SM_T_HOTSPOTLINE", "SM_T_TRAVELLINE",
        "SM_T_TRAVELSPOT", "SM_T_TRAVELSPOTSPOT", "SM_T_UPDATE_CONNECT"}) {
    const int rows = queryCount(db, std::string("SELECT count(*) FROM ") + table);
    EXPECT_EQ(rows,
              queryCount(db, std::string("SELECT count(*) FROM (SELECT DISTINCT * FROM ") + table + ")"))
        << table;
  }
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_HOTSPOT"), 2);
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_UPDATE_CONNECT"), 1);
  EXPECT_EQ(queryText(db, "SELECT UPDATE_DATE FROM SM_T_UPDATE_CONNECT"), "2026-12-01");
  // The second file carries no download mark: the stored 1 remains.
  EXPECT_EQ(queryText(db, "SELECT IS_DOWNLOAD FROM SM_T_CITY"), "1");
}

TEST_F(JsonToDatabaseTest, CityWithoutCatalogueRowOrDateGetsEmptyIntroAndEmptyDate) {
  auto package = FixturePackage::demoCity();
  package.files["city_info.json"] = R"({"id":300,"name":"Suzhou"})";
  ASSERT_EQ(install(package), 300);
  EXPECT_EQ(queryText(db, "SELECT INTRO FROM SM_T_CITY WHERE ID=300"), std::nullopt);
  EXPECT_EQ(queryText(db, "SELECT THUMB_IMG FROM SM_T_CITY WHERE ID=300"), std::nullopt);
  EXPECT_EQ(queryText(db, "SELECT quote(UPDATE_DATE) FROM SM_T_UPDATE_CONNECT WHERE OBJ_ID=300"), "''");
}

TEST_F(JsonToDatabaseTest, FailedInstallLeavesTheStoreExactlyAsItWas) {
  struct Case {
    const char* label;
    std::function<void(FixturePackage&)> spoil;
    std::function<void()> before = [] {};
  };
  const Case cases[] = {
      {"no city file", [](FixturePackage& p) { p.files.erase("city_info.json"); }},
      {"city file not JSON", [](FixturePackage& p) { p.files["city_info.json"] = "{\"id\":261,"; }},
      {"city without id", [](FixturePackage& p) { p.files["city_info.json"] = R"({"name":"x","id":null})"; }},
      // A core list that cannot be read refuses the package whole.
      {"hotspot list cut short",
       [](FixturePackage& p) {
         auto& list = p.files["hotspot_info.json"];
         list.resize(list.size() / 2);
       }},
      {"hotspot list nested 100,000 deep",
       [](FixturePackage& p) {
         p.files["hotspot_info.json"] = std::string(100000, '[') + std::string(100000, ']');
       }},
      {"channel list not a list", [](FixturePackage& p) { p.files["channel.json"] = R"({"id":7})"; }},
      {"note list not JSON", [](FixturePackage& p) { p.files["note_info.json"] = "<html>oops</html>"; }},
      {"statement fails mid-way", [](FixturePackage&) {},
       [this] { testing::executeSql(db, "DROP TABLE SM_T_TRAVELSPOT"); }},
  };
  testing::executeSql(db,
                      "INSERT INTO SM_T_CITY(ID,NAME,IS_DOWNLOAD) VALUES(261,'catalogue',0);"
                      "INSERT INTO SM_T_HOTSPOT(ID,NAME) VALUES(900,'stored');");
  // A picture of the same name that was there before the install is not the
  // install's to remove.
  const fs::path images(WDRSysConfig::getImageForderPath());
  const fs::path audio(WDRSysConfig::getAudioFolderPath());
  fs::create_directories(images);
  std::ofstream(images / "i5.png") << "older icon";
  for (const auto& c : cases) {
    c.before();
    const auto before = snapshot();
    auto package = FixturePackage::demoCity();
    c.spoil(package);
    alerts.clear();
    EXPECT_EQ(install(package), 0) << c.label;
    EXPECT_EQ(snapshot(), before) << c.label;
    EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_NOTE WHERE CITY_ID=0"), 0) << c.label;
    EXPECT_EQ(alerts, std::vector<std::string>{"温馨提示|安装数据库文件失败|确定"}) << c.label;
    EXPECT_FALSE(fs::exists(folder)) << c.label;
    EXPECT_FALSE(fs::exists(packFile)) << c.label;
    // The media the failed install moved in are gone again.
    EXPECT_FALSE(fs::exists(images / "b300.jpg")) << c.label;
    EXPECT_FALSE(fs::exists(audio / "900.mp3")) << c.label;
    EXPECT_EQ(testing::readFile(images / "i5.png"), "older icon") << c.label;
  }
}

// An install writes its hotspots without the search index's per-row
// triggers and indexes them in one pass before it commits: afterwards the
// index agrees with its table (replaced names no longer found, kept and new
// ones found) and the triggers are back; a failed install keeps them too.
TEST_F(JsonToDatabaseTest, InstalledHotspotsAreFoundByKeyword) {
  // Written outside the data-access classes: still queued for the index.
  testing::executeSql(db,
                      "INSERT INTO SM_T_HOTSPOT(ID,NAME,TAG,CITY_ID) VALUES(900,'Old boat','boat',261);"
                      "INSERT INTO SM_T_HOTSPOT(ID,NAME,TAG,CITY_ID) VALUES(950,'Canal museum','',261);");
  auto search = [](const char* keyword) {
    std::vector<int> ids;
    for (const auto& h : WDRHotspotDao().searchHotspotsByCityId(261, {}, std::string(keyword)))
      ids.push_back(h.hotspotId);
    return ids;
  };
  auto triggers = [this] {
    return queryCount(db,
                      "SELECT count(*) FROM sqlite_master WHERE type='trigger' AND tbl_name='SM_T_HOTSPOT'");
  };
  ASSERT_EQ(triggers(), 4);

  testing::executeSql(db, "DROP TABLE SM_T_TRAVELSPOT");  // fails after the hotspots were written
  ASSERT_EQ(install(FixturePackage::demoCity()), 0);
  EXPECT_EQ(triggers(), 4);
  EXPECT_EQ(search("boat"), std::vector<int>{900});
  testing::createGuideTables(db);

  ASSERT_EQ(install(FixturePackage::demoCity()), 261);
  EXPECT_EQ(triggers(), 4);
  EXPECT_EQ(search("boat"), std::vector<int>{});  // 900 is "West Lake" now
  EXPECT_EQ(search("west lake"), std::vector<int>{900});
  EXPECT_EQ(search("lingyin"), std::vector<int>{901});
  EXPECT_EQ(search("canal"), std::vector<int>{950});
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_HOTSPOT_SEARCH_QUEUE"), 0);
  EXPECT_NO_THROW(testing::executeSql(
      db, "INSERT INTO SM_T_HOTSPOT_SEARCH(SM_T_HOTSPOT_SEARCH, rank) VALUES('integrity-check', 1)"));
  // Later writes are noted by the triggers again.
  testing::executeSql(db, "UPDATE SM_T_HOTSPOT SET NAME='Lingyin temple' WHERE ID=901");
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_HOTSPOT_SEARCH_QUEUE"), 1);
}

// The readings of installed hotspots (pinyin, initials) are indexed with
// them: a hotspot indexed before the install is found by its new name's
// readings only, a new one by its own.
TEST_F(JsonToDatabaseTest, InstalledHotspotsAreFoundByTheirReadings) {
  testing::executeSql(db, "INSERT INTO SM_T_HOTSPOT(ID,NAME,TAG,CITY_ID) VALUES(900,'灵隐寺',NULL,261)");
  WDRBaseDao dao;
  ASSERT_TRUE(HotspotSearchIndex::catchUp(dao));
  auto package = FixturePackage::demoCity();
  package.files["hotspot_info.json"] = R"([{"id":900,"name":"西湖"},{"id":901,"name":"断桥残雪"}])";
  ASSERT_EQ(install(package), 261);
  auto further = [](const char* keyword) {
    std::vector<int> ids;
    for (const auto& h : WDRHotspotDao().searchFurtherHotspotsByCityId(261, {}, std::string(keyword)))
      ids.push_back(h.hotspotId);
    return ids;
  };
  EXPECT_EQ(further("lys"), std::vector<int>{});
  EXPECT_EQ(further("xihu"), std::vector<int>{900});
  EXPECT_EQ(further("dqcx"), std::vector<int>{901});
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_HOTSPOT_SEARCH_QUEUE"), 0);
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_HOTSPOT_READING"),
            queryCount(db, "SELECT count(*) FROM SM_T_HOTSPOT"));
  EXPECT_EQ(queryCount(db,
                       "SELECT count(*) FROM SM_T_HOTSPOT_READING WHERE SM_T_HOTSPOT_READING MATCH "
                       "'\"lys\" *'"),
            0);
}

// Hotspot items are read member by member in one pass and indexed for the
// keyword search from the values written: the usual reading rules hold for
// items of any member order, and the index agrees with the table for names
// that need escaping, missing names, and ids written twice or out of order.
TEST_F(JsonToDatabaseTest, HotspotItemsOfAnyShapeAreStoredAndIndexedAsWritten) {
  auto package = FixturePackage::demoCity();
  package.files["hotspot_info.json"] = R"([
    {"id":902,"name":123,"level":"4","latitude":"30.5","typeId":true,"smaImg":false},
    {"name":"first","id":903,"name":"second","level":2,"level":3},
    {"extra":{"a":[1,{"b":null}]},"id":904,"name":null,"intro":"no name"},
    5,
    {"id":905,"name":"Say \"hi\" \\ and\nbye\u0001","audioPath":""},
    {"id":907,"name":"Lake seven"},
    {"id":906,"name":"old pagoda"},
    {"name":"new pagoda","id":906}])";
  ASSERT_EQ(install(package), 261);

  struct Row {
    int id;
    const char* stored;  // NAME|LEVEL|LATITUDE|HOTSPOT_TYPE_ID|SMA_IMG|AUDIO_PATH, NULL as "-"
  };
  for (const Row& row : std::initializer_list<Row>{{902, "123|4|30.5|1|0|-"},
                                                   {903, "first|2|0.0|0|-|-"},
                                                   {904, "-|0|0.0|0|-|-"},
                                                   {905, "Say \"hi\" \\ and\nbye\x01|0|0.0|0|-|-"},
                                                   {906, "new pagoda|0|0.0|0|-|-"},
                                                   {907, "Lake seven|0|0.0|0|-|-"}}) {
    EXPECT_EQ(queryText(db,
                        "SELECT ifnull(NAME,'-')||'|'||LEVEL||'|'||LATITUDE||'|'||HOTSPOT_TYPE_ID||'|'||"
                        "ifnull(SMA_IMG,'-')||'|'||ifnull(AUDIO_PATH,'-') FROM SM_T_HOTSPOT WHERE ID=" +
                            std::to_string(row.id)),
              row.stored)
        << row.id;
  }
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_HOTSPOT"), 6);
  EXPECT_NO_THROW(testing::executeSql(
      db, "INSERT INTO SM_T_HOTSPOT_SEARCH(SM_T_HOTSPOT_SEARCH, rank) VALUES('integrity-check', 1)"));
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_HOTSPOT_SEARCH_QUEUE"), 0);

  auto search = [](const char* keyword) {
    std::vector<int> ids;
    for (const auto& h : WDRHotspotDao().searchHotspotsByCityId(261, {}, std::string(keyword)))
      ids.push_back(h.hotspotId);
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  EXPECT_EQ(search("\"hi\""), std::vector<int>{905});
  EXPECT_EQ(search("\\ and"), std::vector<int>{905});
  EXPECT_EQ(search("pagoda"), std::vector<int>{906});
  EXPECT_EQ(search("old"), std::vector<int>{});
  EXPECT_EQ(search("second"), std::vector<int>{});
  EXPECT_EQ(search("12"), std::vector<int>{902});
  EXPECT_EQ(search("lake"), std::vector<int>{907});
}

// The lines' play notes are written with the package's hotspots; a hotspot
// on several lines keeps the last line's, a stored hotspot outside the
// package is updated, and a package hotspot on no line has none.
TEST_F(JsonToDatabaseTest, PlayNotesOfTheLinesReachEveryHotspotTheyName) {
  testing::executeSql(
      db,
      "INSERT INTO SM_T_HOTSPOT(ID,NAME,CITY_ID,PLAYNOTE,PLAYTIME) VALUES(901,'x',261,'stale','9h');"
      "INSERT INTO SM_T_HOTSPOT(ID,NAME,CITY_ID,PLAYNOTE,PLAYTIME) VALUES(950,'y',261,'old','8h');");
  auto package = FixturePackage::demoCity();
  package.files["hotspot_line.json"] = R"([
    {"hotspot":{"id":900},"travelLine":{"id":8},"dayOrder":1,"playNote":"first","playTime":"1h"},
    {"hotspot":{"id":950},"travelLine":{"id":8},"dayOrder":1,"playNote":"stored","playTime":"3h"},
    {"hotspot":{"id":999},"travelLine":{"id":8},"dayOrder":2,"playNote":"nowhere","playTime":"1h"},
    {"hotspot":{"id":0},"travelLine":{"id":8},"dayOrder":2,"playNote":"zero"},
    {"travelLine":{"id":8},"dayOrder":2,"playNote":"no hotspot"},
    {"hotspot":{"id":900},"travelLine":{"id":9},"dayOrder":1,"playNote":"second","playTime":null}])";
  ASSERT_EQ(install(package), 261);

  struct Row {
    int id;
    const char* play;  // PLAYNOTE|PLAYTIME, NULL as "-"
  };
  for (const Row& row : std::initializer_list<Row>{{900, "second|-"}, {901, "-|-"}, {950, "stored|3h"}}) {
    EXPECT_EQ(
        queryText(db, "SELECT ifnull(PLAYNOTE,'-')||'|'||ifnull(PLAYTIME,'-') FROM SM_T_HOTSPOT WHERE ID=" +
                          std::to_string(row.id)),
        row.play)
        << row.id;
  }
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_HOTSPOT"), 3);
}

// JSON allows a leading byte-order mark; package files written by some
// editors have one.
TEST_F(JsonToDatabaseTest, FilesStartingWithAByteOrderMarkAreRead) {
  auto package = FixturePackage::demoCity();
  for (const char* file : {"city_info.json", "hotspot_info.json", "note_info.json"})
    package.files[file] = "\xEF\xBB\xBF" + package.files[file];
  ASSERT_EQ(install(package), 261);
  EXPECT_GT(queryCount(db, "SELECT count(*) FROM SM_T_HOTSPOT"), 0);
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_NOTE"), 2);
  const auto text = (folder.parent_path() / "bom.json").string();
  std::ofstream(text, std::ios::binary) << "\xEF\xBB\xBF{\"a\":\t1}";
  EXPECT_EQ(JsonToDatabase::getJsonFromFile(text), "{\"a\":1}");
}

TEST_F(JsonToDatabaseTest, AFileThatIsNotJsonImportsNothingWhileTheOthersImport) {
  auto package = FixturePackage::demoCity();
  package.files["note_type_info.json"] = "<html>oops</html>";
  // A raw TAB inside a string is not JSON until TABs are removed.
  package.files["travel_line.json"] = "[{\"id\":8,\"lineName\":\"Two\tdays\"}]";
  // Read for its play notes before the hotspots and again for its rows.
  package.files["hotspot_line.json"] = "[{\"hotspot\":{\"id\":900}";
  platform::LogCapture log;
  ASSERT_EQ(install(package), 261);
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_NOTE_TYPE"), 0);
  EXPECT_GT(queryCount(db, "SELECT count(*) FROM SM_T_HOTSPOT"), 0);
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_NOTE"), 2);
  EXPECT_EQ(queryText(db, "SELECT line_name FROM SM_T_TRAVELLINE"), "Twodays");
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_HOTSPOTLINE"), 0);
  const auto lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find("not valid JSON, skipped: hotspot_line.json") !=
                                   std::string::npos;
                          }),
            1);
}

// Files are read one after another into the same buffer: a truncated file
// must not be completed by the bytes the longer file before it left there.
TEST_F(JsonToDatabaseTest, ATruncatedFileDoesNotBorrowTheBytesOfThePreviousFile) {
  auto package = FixturePackage::demoCity();
  const std::string list = "[{\"id\":7,\"lineName\":\"West Lake\",\"parentId\":0}]";
  package.files["travel_line.json"] = list;                                  // read just before
  package.files["travel_spot_info.json"] = list.substr(0, list.size() - 1);  // the same without its "]"
  ASSERT_EQ(install(package), 261);
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_TRAVELLINE WHERE TRAVEL_LINE_ID=7"), 1);
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM SM_T_TRAVELSPOT"), 0);
}

TEST(PackageTransactionTest, AnExceptionOrAMissingCommitRollsBack) {
  platform::testing::TestContext test;
  const auto db = (test.home() / "t.sqlite").string();
  testing::executeSql(db, "CREATE TABLE T(ID INTEGER PRIMARY KEY, V TEXT)");
  try {
    PackageTransaction tx(db);
    ASSERT_TRUE(tx.execute("INSERT INTO T(ID,V) VALUES(?,?)", {1, std::string("a")}));
    throw std::runtime_error("interrupted");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM T"), 0);

  PackageTransaction tx(db);
  EXPECT_TRUE(tx.execute("INSERT INTO T(ID,V) VALUES(?,?)", {2, std::monostate{}}));
  EXPECT_FALSE(tx.execute("INSERT INTO T(ID,V) VALUES(?,?)", {2, std::string("dup")}));
  EXPECT_FALSE(tx.commit());
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM T"), 0);
}

TEST(PackageTransactionTest, AProcessKilledMidImportLeavesNothing) {
  platform::testing::TestContext test;
  const auto db = (test.home() / "t.sqlite").string();
  testing::executeSql(db, "CREATE TABLE T(ID INTEGER PRIMARY KEY, V TEXT); INSERT INTO T VALUES(1,'kept')");
  const pid_t child = fork();
  if (child == 0) {
    PackageTransaction tx(db);
    for (int i = 2; i < 5000; ++i)
      tx.execute("INSERT INTO T(ID,V) VALUES(?,?)", {i, std::string(200, 'x')});
    tx.execute("UPDATE T SET V='changed' WHERE ID=1");
    raise(SIGKILL);  // killed before the commit
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(queryCount(db, "SELECT count(*) FROM T"), 1);
  EXPECT_EQ(queryText(db, "SELECT V FROM T"), "kept");
}

}  // namespace
}  // namespace wandora
