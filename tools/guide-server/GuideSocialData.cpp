/*
 * Stores the social and reporting records the guide server collects: gambits and joins to them,
 * statuses and their pictures, launch records, content views, device tokens, news, and what the
 * emulated services received. Everything goes through db_, built from the file and kSchema. Writes
 * pass positional parameters as JSON values, query() returns rows as JSON objects keyed by column
 * name, and blobs go through insertBlob and blobs. Readers sort by each table's AUTOINCREMENT
 * column to return insertion order, and methods that count and then write or page hold db_'s mutex
 * across both steps.
 */
#include "GuideSocialData.h"

#include <stdexcept>

namespace guide {
namespace {

// IF NOT EXISTS keeps existing data. gambits holds one row per kind and object_id, where object_id
// 0 is the kind's default; emulated_follows keeps each service and id pair once.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS gambits(kind INTEGER, object_id INTEGER, id INTEGER, title TEXT,
  share_content TEXT, before_md TEXT, PRIMARY KEY(kind, object_id));
CREATE TABLE IF NOT EXISTS joins(seq INTEGER PRIMARY KEY AUTOINCREMENT, gambit_id INTEGER, weibo_id TEXT,
  weibo_type INTEGER, share_content TEXT);
CREATE TABLE IF NOT EXISTS statuses(seq INTEGER PRIMARY KEY AUTOINCREMENT, city_id INTEGER, body TEXT);
CREATE TABLE IF NOT EXISTS status_pictures(number INTEGER PRIMARY KEY AUTOINCREMENT, bytes BLOB);
CREATE TABLE IF NOT EXISTS launches(seq INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT);
CREATE TABLE IF NOT EXISTS content_views(seq INTEGER PRIMARY KEY AUTOINCREMENT, row TEXT);
CREATE TABLE IF NOT EXISTS device_tokens(seq INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT);
CREATE TABLE IF NOT EXISTS emulated_published(seq INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT,
  account_id TEXT, text TEXT, with_picture INTEGER);
CREATE TABLE IF NOT EXISTS emulated_follows(service TEXT, followed_id TEXT, PRIMARY KEY(service, followed_id));
CREATE TABLE IF NOT EXISTS emulated_uploads(number INTEGER PRIMARY KEY AUTOINCREMENT, bytes BLOB);
CREATE TABLE IF NOT EXISTS news(seq INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, content TEXT,
  create_date TEXT);
)";

// A NULL or non-text value reads as an empty string.
std::string text(const nlohmann::json& row, const char* column) {
  return row[column].is_string() ? row[column].get<std::string>() : std::string();
}

}  // namespace

GuideSocialData::GuideSocialData(const std::filesystem::path& file) : db_(file, kSchema) {}

std::vector<GuideSocialData::Row> GuideSocialData::query(const std::string& sql,
                                                         const std::vector<nlohmann::json>& params) {
  return db_.query(sql, params);
}

// Same as query() with the rows dropped, for statements that return none.
void GuideSocialData::run(const std::string& sql, const std::vector<nlohmann::json>& params) {
  query(sql, params);
}

// OR REPLACE keeps one gambit per kind and object_id; object_id 0 sets the default for the kind.
void GuideSocialData::putGambit(int kind, std::int64_t objectId, const Gambit& gambit) {
  run("INSERT OR REPLACE INTO gambits(kind, object_id, id, title, share_content, before_md) "
      "VALUES(?, ?, ?, ?, ?, ?)",
      {kind, objectId, gambit.id, gambit.title, gambit.shareContent, gambit.beforeMd});
}

namespace {
// The id must be a number, or get throws; text columns fall back to empty strings.
GuideSocialData::Gambit gambitOf(const nlohmann::json& row) {
  return {row["id"].get<std::int64_t>(), text(row, "title"), text(row, "share_content"),
          text(row, "before_md")};
}
}  // namespace

// Example: kind 2 and object 42 with rows for objects 42 and 0 picks 42 by the descending order;
// with only the 0 row that one is returned; with neither, nullopt.
std::optional<GuideSocialData::Gambit> GuideSocialData::gambitFor(int kind, std::int64_t objectId) {
  // The object's own topic first, then the kind's topic for any object.
  auto rows =
      query("SELECT * FROM gambits WHERE kind = ? AND object_id IN (?, 0) ORDER BY object_id DESC LIMIT 1",
            {kind, objectId});
  if (rows.empty()) return std::nullopt;
  return gambitOf(rows.front());
}

std::optional<GuideSocialData::Gambit> GuideSocialData::gambitById(std::int64_t id) {
  // id is not part of the key, so several rows can share it; LIMIT 1 returns one of them.
  auto rows = query("SELECT * FROM gambits WHERE id = ? LIMIT 1", {id});
  if (rows.empty()) return std::nullopt;
  return gambitOf(rows.front());
}

void GuideSocialData::addJoin(const Join& join) {
  run("INSERT INTO joins(gambit_id, weibo_id, weibo_type, share_content) VALUES(?, ?, ?, ?)",
      {join.gambitId, join.weiboId, join.weiboType, join.shareContent});
}

std::vector<GuideSocialData::Join> GuideSocialData::joins() {
  std::vector<Join> out;
  // gambit_id and weibo_type must be numbers, or get throws.
  for (const auto& row : query("SELECT * FROM joins ORDER BY seq"))
    out.push_back({row["gambit_id"].get<std::int64_t>(), text(row, "weibo_id"),
                   static_cast<int>(row["weibo_type"].get<std::int64_t>()), text(row, "share_content")});
  return out;
}

void GuideSocialData::addStatus(const Status& status) {
  // A status with no city is stored with a NULL city_id, which statusPage() shows for every city.
  run("INSERT INTO statuses(city_id, body) VALUES(?, ?)",
      {status.cityId ? nlohmann::json(*status.cityId) : nlohmann::json(nullptr), status.json.dump()});
}

void GuideSocialData::addMemberStatus(const std::function<nlohmann::json(std::int64_t)>& make) {
  // Held from the count to the insert, so two calls taking it cannot hand make the same number.
  // Example: with 3 statuses stored, make gets 4.
  std::lock_guard lock(db_.mutex());
  auto count = query("SELECT COUNT(*) AS n FROM statuses").front()["n"].get<std::int64_t>();
  addStatus({make(count + 1), std::nullopt});
}

std::vector<GuideSocialData::Status> GuideSocialData::statuses() {
  std::vector<Status> out;
  for (const auto& row : query("SELECT * FROM statuses ORDER BY seq")) {
    Status status{nlohmann::json::parse(text(row, "body")), std::nullopt};
    // city_id is set only when it holds an integer.
    if (row["city_id"].is_number_integer()) status.cityId = row["city_id"].get<std::int64_t>();
    out.push_back(std::move(status));
  }
  return out;
}

GuideSocialData::Page GuideSocialData::statusPage(std::int64_t cityId, int page) {
  // Held across the count and the page query, so a status added in between cannot make totalPage
  // disagree with the rows.
  std::lock_guard lock(db_.mutex());
  Page out;
  auto total = query("SELECT COUNT(*) AS n FROM statuses WHERE city_id IS NULL OR city_id = ?", {cityId})
                   .front()["n"]
                   .get<std::int64_t>();
  // Rounds up: with pageSize 10, 21 matching statuses give 3 pages and none give 0.
  out.totalPage = static_cast<int>((total + pageSize - 1) / pageSize);
  // Newest first; page counts from 1, so page 2 with pageSize 10 skips the 10 newest.
  auto rows = query(
      "SELECT body FROM statuses WHERE city_id IS NULL OR city_id = ? ORDER BY seq DESC LIMIT ? OFFSET ?",
      {cityId, pageSize, static_cast<std::int64_t>(page - 1) * pageSize});
  for (const auto& row : rows)
    out.list.push_back(nlohmann::json::parse(text(row, "body")));
  return out;
}

std::int64_t GuideSocialData::addStatusPicture(const std::string& bytes) {
  return db_.insertBlob("INSERT INTO status_pictures(bytes) VALUES(?)", bytes);
}

std::optional<std::string> GuideSocialData::statusPicture(std::int64_t number) {
  // AUTOINCREMENT numbers start at 1, so zero or less cannot match.
  if (number <= 0) return std::nullopt;
  // The number is written into the SQL text because blobs() takes only a statement; as a positive
  // integer it adds only digits.
  auto sql = "SELECT bytes FROM status_pictures WHERE number = " + std::to_string(number);
  auto found = db_.blobs(sql.c_str());
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::vector<std::string> GuideSocialData::statusPictures() {
  return db_.blobs("SELECT bytes FROM status_pictures ORDER BY number");
}

void GuideSocialData::addEmulatedPublished(const PublishedStatus& status) {
  // Stored as 1 or 0; emulatedPublished() reads any nonzero integer as true and NULL as false.
  run("INSERT INTO emulated_published(service, account_id, text, with_picture) VALUES(?, ?, ?, ?)",
      {status.service, status.accountId, status.text, status.withPicture ? 1 : 0});
}

std::vector<PublishedStatus> GuideSocialData::emulatedPublished() {
  std::vector<PublishedStatus> out;
  for (const auto& row : query("SELECT * FROM emulated_published ORDER BY seq"))
    out.push_back({text(row, "service"), text(row, "account_id"), text(row, "text"),
                   row["with_picture"].is_number_integer() && row["with_picture"].get<std::int64_t>() != 0});
  return out;
}

void GuideSocialData::addEmulatedFollow(const std::string& service, const std::string& id) {
  // OR IGNORE keeps the first row for a repeated service and id, so a second follow adds nothing.
  run("INSERT OR IGNORE INTO emulated_follows(service, followed_id) VALUES(?, ?)", {service, id});
}

std::set<std::pair<std::string, std::string>> GuideSocialData::emulatedFollows() {
  std::set<std::pair<std::string, std::string>> out;
  // No ORDER BY: the std::set sorts the pairs by service, then id.
  for (const auto& row : query("SELECT * FROM emulated_follows"))
    out.insert({text(row, "service"), text(row, "followed_id")});
  return out;
}

void GuideSocialData::addEmulatedUpload(const std::string& bytes) {
  db_.insertBlob("INSERT INTO emulated_uploads(bytes) VALUES(?)", bytes);
}

std::vector<std::string> GuideSocialData::emulatedUploads() {
  return db_.blobs("SELECT bytes FROM emulated_uploads ORDER BY number");
}

void GuideSocialData::addLaunch(const std::map<std::string, std::string>& record) {
  // The map is stored as one JSON object text; launches() parses it back into a map of strings.
  run("INSERT INTO launches(record) VALUES(?)", {nlohmann::json(record).dump()});
}

std::vector<std::map<std::string, std::string>> GuideSocialData::launches() {
  std::vector<std::map<std::string, std::string>> out;
  for (const auto& row : query("SELECT record FROM launches ORDER BY seq"))
    out.push_back(nlohmann::json::parse(text(row, "record")).get<std::map<std::string, std::string>>());
  return out;
}

void GuideSocialData::addContentViews(const nlohmann::json& rows) {
  // All rows are written inside one db_ transaction; an array adds one row per element and null
  // adds none.
  db_.transaction([&] {
    for (const auto& row : rows)
      run("INSERT INTO content_views(row) VALUES(?)", {row.dump()});
  });
}

std::vector<nlohmann::json> GuideSocialData::contentViews() {
  std::vector<nlohmann::json> out;
  for (const auto& row : query("SELECT row FROM content_views ORDER BY seq"))
    out.push_back(nlohmann::json::parse(text(row, "row")));
  return out;
}

void GuideSocialData::addDeviceToken(const std::string& token) {
  // Tokens are not deduplicated; deviceTokens() returns repeats in insertion order.
  run("INSERT INTO device_tokens(token) VALUES(?)", {token});
}

std::vector<std::string> GuideSocialData::deviceTokens() {
  std::vector<std::string> out;
  for (const auto& row : query("SELECT token FROM device_tokens ORDER BY seq"))
    out.push_back(text(row, "token"));
  return out;
}

void GuideSocialData::addNews(const News& item) {
  run("INSERT INTO news(title, content, create_date) VALUES(?, ?, ?)",
      {item.title, item.content, item.createDate});
}

std::vector<GuideSocialData::News> GuideSocialData::news() {
  std::vector<News> out;
  for (const auto& row : query("SELECT * FROM news ORDER BY seq"))
    out.push_back({text(row, "title"), text(row, "content"), text(row, "create_date")});
  return out;
}

}  // namespace guide
