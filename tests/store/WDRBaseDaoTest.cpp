/*
 * Exercises WDRBaseDao's generic record mapping: converting camel-case field names to and from
 * underscore column names, building statement text from a record's field table, insert, update,
 * select and delete round trips, batches and transactions that commit whole or roll back, and
 * failures that are both logged and returned. The three local records hand their field tables
 * straight to the generic code. The fixture first lets StoreTest create the full data area, then
 * adds T_SAMPLE from MappedSample, so each TEST_F starts with an empty T_SAMPLE beside the
 * application's own tables. The helpers exec, count and typeOf run through their own WDRBaseDao
 * objects to plant or inspect rows.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "StoreTestSupport.h"
#include "platform/Log.h"
#include "store/dao/WDRBaseDao.h"
#include "store/dao/WDRChannelDao.h"
#include "store/records/WDRChannel.h"
#include "store/records/WDRHouse.h"

namespace wandora {

// A record of every field kind, for the generic mapping alone.
struct MappedSample {
  static constexpr const char* kClassName = "MappedSample";
  std::int32_t sampleId = 0;
  OptionalText title;
  double score = 0.0;
  // Maps to a TEXT column. The tests below show it is neither bound on insert nor set on read, so
  // it keeps 'x' after a select.
  char grade = 'x';
  // An int32 field; a stored 4294967297 (2^32 + 1) is read back as 1.
  std::int32_t bigCount = 0;
  OptionalText notStored = std::string("initial");  // a field the table lacks
  // Lists five of the six members and leaves out notStored, so the table gets no column for it.
  // The order of the entries sets the column order, and the first entry becomes the INTEGER
  // PRIMARY KEY.
  static std::span<const Field<MappedSample>> fields() {
    static const Field<MappedSample> kFields[] = {
        WDR_FIELD(MappedSample, sampleId), WDR_FIELD(MappedSample, title), WDR_FIELD(MappedSample, score),
        WDR_FIELD(MappedSample, grade), WDR_FIELD(MappedSample, bigCount)};
    return kFields;
  }
};
// The same table seen by a record that has one more field than the table.
struct WiderSample : MappedSample {
  static constexpr const char* kClassName = "WiderSample";
  // Built with field<> directly so it can name notStored; a select through this table therefore
  // finds no column for that field, and score, grade and bigCount have no field here at all.
  static std::span<const Field<WiderSample>> fields() {
    static const Field<WiderSample> kFields[] = {field<WiderSample>("sampleId", &WiderSample::sampleId),
                                                 field<WiderSample>("title", &WiderSample::title),
                                                 field<WiderSample>("notStored", &WiderSample::notStored)};
    return kFields;
  }
};
// A record with only a key and a name, as in the channel UPDATE example.
struct ShortChannel {
  static constexpr const char* kClassName = "ShortChannel";
  std::int32_t channelId = 0;
  std::int32_t parentId = 0;
  OptionalText name;
  static std::span<const Field<ShortChannel>> fields() {
    // channelId comes first and is the key, so updateSQL puts it in WHERE and the other two fields
    // in SET.
    static const Field<ShortChannel> kFields[] = {
        WDR_FIELD(ShortChannel, channelId), WDR_FIELD(ShortChannel, parentId), WDR_FIELD(ShortChannel, name)};
    return kFields;
  }
};

namespace {

using testing::StoreTest;

constexpr const char* kSample = "T_SAMPLE";

class WDRBaseDaoTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Creates T_SAMPLE from a default MappedSample; the table's shape comes from the field table,
    // not from the values in the record.
    ASSERT_TRUE(dao.createTable(kSample, MappedSample()));
  }
  WDRBaseDao dao;
};

TEST(WDRBaseDaoNames, PropertyAndColumnNamesMapBothWays) {
  struct Case {
    const char* property;
    const char* column;
    const char* back;  // column turned back into a field name
  };
  // Each upper-case letter or digit run gets an underscore before it and is lower-cased; the
  // reverse drops each underscore and upper-cases the next character. "Name" comes back as "name",
  // so a leading capital does not survive the round trip.
  const Case cases[] = {
      {"channelId", "channel_id", "channelId"},
      {"latitudeOffset", "latitude_offset", "latitudeOffset"},
      {"iconSelect", "icon_select", "iconSelect"},
      {"channelPId", "channel_p_id", "channelPId"},
      {"slide2Value", "slide_2_value", "slide2Value"},
      {"cityId", "city_id", "cityId"},
      {"Name", "name", "name"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WDRBaseDao::propertyNameToColumnName(c.property), c.column) << c.property;
    EXPECT_EQ(WDRBaseDao::columnNameToPropertyName(c.column), c.back) << c.column;
  }
  // Captures the log lines written while it is alive, so the empty-input warning can be checked.
  platform::LogCapture log;
  EXPECT_EQ(WDRBaseDao::propertyNameToColumnName(""), "");
  EXPECT_TRUE(log.contains("warning:传入'propertyNameToColumnName'方法的参数为空"));
  // Upper-case columns keep their letters; SQLite matches names without case.
  EXPECT_EQ(WDRBaseDao::columnNameToPropertyName("OBJ_ID"), "OBJID");
}

TEST(WDRBaseDaoStatements, GenericStatementTexts) {
  // The key column moves to WHERE and is bound last; SET keeps the other fields in table order.
  EXPECT_EQ(WDRBaseDao::updateSQL<ShortChannel>("SM_T_CHANNEL"),
            "UPDATE SM_T_CHANNEL SET parent_id=?,name=? where channel_id=?");
  // int32 fields become INTEGER, and the first field becomes the PRIMARY KEY.
  EXPECT_EQ(WDRBaseDao::createTableSQL<WDRHouse>("SM_T_HOUSE"),
            "CREATE TABLE IF NOT EXISTS SM_T_HOUSE (house_id INTEGER PRIMARY KEY,fav_id INTEGER,member_id "
            "INTEGER,channel_id INTEGER,is_sync INTEGER,is_valid INTEGER,obj_type INTEGER)");
  EXPECT_EQ(WDRBaseDao::insertSQL<ShortChannel>("SM_T_CHANNEL", true),
            "INSERT INTO SM_T_CHANNEL(channel_id,parent_id,name) values (?,?,?)");
  // With false the key column is left out, so the database picks the key.
  EXPECT_EQ(WDRBaseDao::insertSQL<ShortChannel>("SM_T_CHANNEL", false),
            "INSERT INTO SM_T_CHANNEL(parent_id,name) values (?,?)");
  // OptionalText and char map to TEXT, double to REAL.
  EXPECT_EQ(WDRBaseDao::createTableSQL<MappedSample>(kSample),
            "CREATE TABLE IF NOT EXISTS T_SAMPLE (sample_id INTEGER PRIMARY KEY,title TEXT,score REAL,grade "
            "TEXT,big_count INTEGER)");
}

TEST_F(WDRBaseDaoTest, UpdateWritesTheFieldsAfterTheKeyInOrder) {
  // The statement above, run against the real channel table.
  WDRChannel channel;
  channel.channelId = 9;
  channel.name = std::string("old");
  // Only channelId and name are set; parentId starts at its default.
  ASSERT_TRUE(dao.insertTable(WDRChannelDao::kTable, channel));
  ShortChannel update{9, 4, std::string("new")};
  // Runs the UPDATE built from ShortChannel, so only parent_id and name of row 9 are written.
  ASSERT_TRUE(dao.updateTable(WDRChannelDao::kTable, update));
  auto rows = dao.selectTable<WDRChannel>(WDRChannelDao::kTable);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].parentId, 4);
  EXPECT_EQ(rows[0].name, "new");
}

TEST_F(WDRBaseDaoTest, KeyZeroIsAssignedByTheDatabaseAndOtherKeysAreKept) {
  MappedSample keyed;
  keyed.sampleId = 42;
  std::int32_t key = 0;
  // A non-zero key is written as given and reported back through the pointer.
  ASSERT_TRUE(dao.insertTable(kSample, keyed, &key));
  EXPECT_EQ(key, 42);
  MappedSample unkeyed;
  // sampleId 0 means no key: the row takes the largest key plus one, 42 + 1 = 43.
  ASSERT_TRUE(dao.insertTable(kSample, unkeyed, &key));
  EXPECT_EQ(key, 43);  // the next key after the largest
  auto rows = dao.selectTable<MappedSample>(kSample, "ORDER BY sample_id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].sampleId, 42);
  EXPECT_EQ(rows[1].sampleId, 43);
}

TEST_F(WDRBaseDaoTest, TextNullEmptyAndSingleByteFields) {
  MappedSample none;
  none.sampleId = 1;
  none.grade = 'A';
  MappedSample empty;
  empty.sampleId = 2;
  empty.title = std::string("");
  // title is unset here, so it is written as SQL NULL; grade 'A' is not written at all.
  ASSERT_TRUE(dao.insertTable(kSample, none));
  ASSERT_TRUE(dao.insertTable(kSample, empty));
  EXPECT_EQ(typeOf("title", "T_SAMPLE WHERE sample_id=1"), "null");
  // An empty but present title is stored as text, not as NULL.
  EXPECT_EQ(typeOf("title", "T_SAMPLE WHERE sample_id=2"), "text");
  EXPECT_EQ(typeOf("grade", "T_SAMPLE WHERE sample_id=1"), "null");  // never bound

  // Plants a grade by plain SQL to show that reading ignores it.
  exec("UPDATE T_SAMPLE SET grade='Z' WHERE sample_id=2");
  auto rows = dao.selectTable<MappedSample>(kSample, "ORDER BY sample_id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(rows[0].title.has_value());
  EXPECT_EQ(rows[1].title, "");
  EXPECT_EQ(rows[1].grade, 'x');  // never set when reading
}

TEST_F(WDRBaseDaoTest, IntegersAreNarrowedAndUnknownColumnsIgnored) {
  // 4294967297 is 2^32 + 1; only its low 32 bits, 1, reach the int32 field.
  exec("INSERT INTO T_SAMPLE(sample_id,big_count,score) VALUES(1,4294967297,2.5)");
  auto rows = dao.selectTable<MappedSample>(kSample);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].bigCount, 1);
  EXPECT_DOUBLE_EQ(rows[0].score, 2.5);

  // Extra result columns have no field; a field without a column keeps its value.
  auto wide = dao.selectSQL<WiderSample>("SELECT *, 'junk' AS extra_column FROM T_SAMPLE");
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0].sampleId, 1);
  EXPECT_EQ(wide[0].notStored, "initial");
}

TEST_F(WDRBaseDaoTest, BatchReplacingTwiceLeavesOneRowPerKeyWithTheNewestValues) {
  std::vector<MappedSample> list(3);
  for (int i = 0; i < 3; ++i) {
    list[i].sampleId = 10 + i;
    list[i].title = "first " + std::to_string(i);
  }
  // Keys 10, 11 and 12 are written with the titles "first 0" to "first 2".
  ASSERT_TRUE(dao.batchTable(kSample, list));
  for (auto& s : list)
    s.title = "second";
  // The same keys again: the rows are replaced, not duplicated and not rejected.
  ASSERT_TRUE(dao.batchTable(kSample, list));
  EXPECT_EQ(count("T_SAMPLE"), 3);
  EXPECT_EQ(count("T_SAMPLE WHERE title='second'"), 3);
}

TEST_F(WDRBaseDaoTest, BatchBuildsTheInsertPerRecord) {
  // The first record has no key, the second has one: both keep their shape.
  std::vector<MappedSample> list(2);
  list[0].title = std::string("keyless");
  list[1].sampleId = 77;
  list[1].title = std::string("keyed");
  // The first record has key 0 and gets a database key; the second keeps 77, so the insert text is
  // built from each record in turn.
  ASSERT_TRUE(dao.batchTable(kSample, list));
  EXPECT_EQ(count("T_SAMPLE"), 2);
  EXPECT_EQ(count("T_SAMPLE WHERE sample_id=77 AND title='keyed'"), 1);
}

TEST_F(WDRBaseDaoTest, FailedBatchRollsBackEverythingAndSaysSo) {
  exec("INSERT INTO T_SAMPLE(sample_id,title) VALUES(5,'kept')");
  platform::LogCapture log;
  std::vector<WDRBatchSQL> batch;
  // The three statements run in one transaction: a delete of row 5, an insert of key 6, then a
  // second insert of key 6 that fails.
  batch.emplace_back("DELETE FROM T_SAMPLE WHERE sample_id=?", SqlParams{WDRDaoIntNumber(5)});
  batch.emplace_back("INSERT INTO T_SAMPLE(sample_id,title) VALUES(?,?)", SqlParams{WDRDaoIntNumber(6), "x"});
  batch.emplace_back("INSERT INTO T_SAMPLE(sample_id,title) VALUES(?,?)",
                     SqlParams{WDRDaoIntNumber(6), "dup"});
  // The duplicate key fails at the step; the log text shows which stage failed.
  EXPECT_FALSE(dao.batchSQl(batch));
  EXPECT_TRUE(log.contains("batchSQL Error: failed to insert into the database with message.\nError msg:"));
  // The delete and the first insert were undone with the failing one.
  EXPECT_EQ(count("T_SAMPLE WHERE sample_id=5 AND title='kept'"), 1);
  EXPECT_EQ(count("T_SAMPLE WHERE sample_id=6"), 0);

  // This time the second statement fails at prepare, and the DELETE before it is undone as well.
  batch = {WDRBatchSQL("DELETE FROM T_SAMPLE", {}), WDRBatchSQL("INSERT INTO NO_SUCH_TABLE VALUES(1)", {})};
  EXPECT_FALSE(dao.batchSQl(batch));
  EXPECT_TRUE(
      log.contains("batchSQL Error: failed to prepare statement with message:get channels.\nError msg:"));
  EXPECT_EQ(count("T_SAMPLE"), 1);
}

// Every new connection reads the write-ahead log through, so a large batch
// must not leave a long one behind; when a reader keeps it from being emptied
// the next write that finds it long empties it.
TEST_F(WDRBaseDaoTest, LargeBatchesLeaveNoLongWriteAheadLog) {
  // A missing -wal file counts as 0 bytes instead of an error.
  const auto walBytes = [] {
    std::error_code ec;
    const auto size = std::filesystem::file_size(*WDRSysConfig::getDataFile() + "-wal", ec);
    return ec ? std::uintmax_t{0} : size;
  };
  // 1500 rows of 4000-byte text, about 6 MB, well above the 4,000,000 bytes checked below.
  const auto largeBatch = [](int firstKey) {
    std::vector<WDRBatchSQL> batch;
    for (int key = firstKey; key < firstKey + 1500; ++key)
      batch.emplace_back("INSERT INTO T_SAMPLE(sample_id,title) VALUES(?,?)",
                         SqlParams{WDRDaoIntNumber(key), std::string(4000, 'x')});
    return batch;
  };

  ASSERT_TRUE(dao.batchSQl(largeBatch(1)));
  // With no open reader the log is emptied after the batch.
  EXPECT_EQ(walBytes(), 0u);

  {
    WDRBaseDao readerDao;
    // This statement stays mid-read while the next batch runs, which keeps the log from being
    // emptied.
    WDRStatement reader = readerDao.query("SELECT sample_id FROM T_SAMPLE");
    ASSERT_TRUE(reader.step());
    ASSERT_TRUE(dao.batchSQl(largeBatch(2001)));
    EXPECT_GT(walBytes(), 4'000'000u);  // kept while the reader reads
  }
  // The reader has closed; one small write finds the log long and empties it.
  exec("INSERT INTO T_SAMPLE(sample_id) VALUES(9999)");
  EXPECT_EQ(walBytes(), 0u);
  // 1500 + 1500 + 1 = 3001 rows.
  EXPECT_EQ(count("T_SAMPLE"), 3001);
}

TEST_F(WDRBaseDaoTest, TransactionSpansTablesAndKeepsNothingWhenTheBodyGivesUp) {
  auto writeBoth = [](bool giveUp) {
    // Inserts into two tables and then gives up when giveUp is set; giving up must roll back both
    // inserts.
    return [giveUp](WDRBatchRunner& runner) {
      return runner.execute("INSERT INTO T_SAMPLE(sample_id) VALUES(?)", {WDRDaoIntNumber(1)}) &&
             runner.execute("INSERT INTO SM_T_NOTE(ID) VALUES(?)", {WDRDaoIntNumber(2)}) && !giveUp;
    };
  };
  // Both inserts succeed, but the body returns false, so nothing is kept.
  EXPECT_FALSE(dao.transaction(writeBoth(true)));
  EXPECT_EQ(count("T_SAMPLE") + count("SM_T_NOTE"), 0);
  EXPECT_TRUE(dao.transaction(writeBoth(false)));
  EXPECT_EQ(count("T_SAMPLE") + count("SM_T_NOTE"), 2);
  // A failed statement refuses the rest even if the body carries on.
  EXPECT_FALSE(dao.transaction([](WDRBatchRunner& runner) {
    // Key 1 is already stored by the committed transaction above, so this insert fails.
    runner.execute("INSERT INTO T_SAMPLE(sample_id) VALUES(1)", {});
    // After one failure the runner refuses every later statement, and transaction returns false
    // even though the body returns true.
    EXPECT_FALSE(runner.execute("INSERT INTO T_SAMPLE(sample_id) VALUES(3)", {}));
    return true;
  }));
  EXPECT_EQ(count("T_SAMPLE WHERE sample_id=3"), 0);
}

TEST_F(WDRBaseDaoTest, FailuresAreLoggedAndReturned) {
  platform::LogCapture log;
  // Fails at prepare because the table does not exist.
  EXPECT_FALSE(dao.executeSQL("INSERT INTO NO_SUCH_TABLE VALUES(?)", {WDRDaoIntNumber(1)}));
  EXPECT_TRUE(
      log.contains("executeSQL Error: failed to prepare statement with message:get channels.\nError msg:"));
  exec("INSERT INTO T_SAMPLE(sample_id) VALUES(1)");
  // Prepares but fails at the step on the duplicate key 1.
  EXPECT_FALSE(dao.executeSQL("INSERT INTO T_SAMPLE(sample_id) VALUES(?)", {WDRDaoIntNumber(1)}));
  EXPECT_TRUE(log.contains("executeSQL Error: failed to excute the database with message.\nError msg:"));
  EXPECT_FALSE(dao.executeSQL("NOT SQL"));
  // The message from SQLite itself is logged too.
  EXPECT_TRUE(log.contains("error near \"NOT\": syntax error"));

  // A query that cannot be prepared gives a statement that reports not prepared and steps to
  // false.
  WDRStatement bad = dao.query("SELECT nothing FROM NO_SUCH_TABLE");
  EXPECT_FALSE(bad.prepared());
  EXPECT_FALSE(bad.step());
  EXPECT_TRUE(
      log.contains("query Error: failed to prepare statement with message:get channels.\nError msg:"));
  // A select on a missing table gives an empty list.
  EXPECT_TRUE(dao.selectTable<MappedSample>("NO_SUCH_TABLE").empty());
}

TEST_F(WDRBaseDaoTest, ParametersBindByKindAndTheNullMarkerStaysNull) {
  // The columns have no declared type, so typeof shows the storage class each bound value kept.
  exec("CREATE TABLE T_PARAMS(a, b, c, d, e)");
  const SqlBlob blob{0, 1, 2, 255};
  ASSERT_TRUE(
      dao.executeSQL("INSERT INTO T_PARAMS VALUES(?,?,?,?,?)",
                     {std::string("text"), WDRDaoIntNumber(7), WDRDaoDoubleNumber(1.5), blob, kSqlNull}));
  EXPECT_EQ(typeOf("a", "T_PARAMS"), "text");
  EXPECT_EQ(typeOf("b", "T_PARAMS"), "integer");
  EXPECT_EQ(typeOf("c", "T_PARAMS"), "real");
  EXPECT_EQ(typeOf("d", "T_PARAMS"), "blob");
  EXPECT_EQ(typeOf("e", "T_PARAMS"), "null");
  // length 4 shows that the zero byte did not cut the blob short.
  EXPECT_EQ(count("T_PARAMS WHERE length(d)=4"), 1);
}

TEST_F(WDRBaseDaoTest, ConnectionsUseTheWalJournal) {
  // Each connection is switched to the write-ahead log journal.
  WDRStatement s = dao.query("PRAGMA journal_mode");
  ASSERT_TRUE(s.step());
  EXPECT_EQ(s.textColumn(0), "wal");
}

TEST_F(WDRBaseDaoTest, DeleteRemovesTheRowOfTheKey) {
  MappedSample a;
  a.sampleId = 3;
  ASSERT_TRUE(dao.insertTable(kSample, a));
  platform::LogCapture log;
  // Only the key is used; the statement text is logged.
  ASSERT_TRUE(dao.deleteTable(kSample, a));
  EXPECT_TRUE(log.contains("delete sql:DELETE FROM T_SAMPLE WHERE sample_id=?"));
  EXPECT_EQ(count("T_SAMPLE"), 0);
}

}  // namespace
}  // namespace wandora
