#include "MemberDb.h"

#include <sqlite3.h>

#include <map>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "GuideServer.h"

namespace guide {
namespace {

constexpr int kHashIterations = 20000;

std::string toHex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xF];
  }
  return out;
}

const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS members(id INTEGER PRIMARY KEY AUTOINCREMENT, mobile TEXT UNIQUE,
  salt TEXT, password_hash TEXT, login_name TEXT, email TEXT, qq TEXT, member_name TEXT, shot_name TEXT,
  photo TEXT, imsi TEXT, weibo_type INTEGER, weibo_id TEXT, created TEXT);
CREATE UNIQUE INDEX IF NOT EXISTS members_weibo ON members(weibo_type, weibo_id) WHERE weibo_id IS NOT NULL;
CREATE TABLE IF NOT EXISTS favourites(id INTEGER PRIMARY KEY AUTOINCREMENT, member_id INTEGER,
  obj_id INTEGER, obj_type INTEGER, is_valid INTEGER, updated TEXT);
CREATE INDEX IF NOT EXISTS favourites_member ON favourites(member_id, updated);
CREATE TABLE IF NOT EXISTS comments(id INTEGER PRIMARY KEY AUTOINCREMENT, member_id INTEGER,
  target_id INTEGER, comment_type INTEGER, content TEXT, eva_level INTEGER, is_audit INTEGER, created TEXT);
CREATE INDEX IF NOT EXISTS comments_target ON comments(comment_type, target_id);
CREATE TABLE IF NOT EXISTS supplements(id INTEGER PRIMARY KEY AUTOINCREMENT, member_id INTEGER,
  target_id INTEGER, comment_type INTEGER, content TEXT, created TEXT);
CREATE TABLE IF NOT EXISTS personal_notes(id INTEGER PRIMARY KEY AUTOINCREMENT, member_id INTEGER,
  title TEXT, content TEXT, city_name TEXT);
CREATE TABLE IF NOT EXISTS travel_notes(id INTEGER PRIMARY KEY AUTOINCREMENT, member_id INTEGER,
  city_id INTEGER, title TEXT, content TEXT, created TEXT, UNIQUE(member_id, title));
CREATE TABLE IF NOT EXISTS activities(id INTEGER PRIMARY KEY, city_id INTEGER, title TEXT, intro TEXT,
  sub_img TEXT, prize_remark TEXT, prize_img TEXT, start_time TEXT, end_time TEXT, sponsor TEXT, content TEXT);
CREATE TABLE IF NOT EXISTS activity_spots(activity_id INTEGER, hotspot_id INTEGER, name TEXT, intro TEXT,
  latitude REAL, longitude REAL, thumb TEXT, radius_m REAL, PRIMARY KEY(activity_id, hotspot_id));
CREATE TABLE IF NOT EXISTS signins(member_id INTEGER, activity_id INTEGER, hotspot_id INTEGER, how TEXT,
  created TEXT, PRIMARY KEY(member_id, activity_id, hotspot_id));
CREATE TABLE IF NOT EXISTS prizes(member_id INTEGER, activity_id INTEGER, code TEXT, created TEXT,
  PRIMARY KEY(member_id, activity_id));
CREATE TABLE IF NOT EXISTS feedback(id INTEGER PRIMARY KEY AUTOINCREMENT, content TEXT, mail TEXT,
  type INTEGER, created TEXT);
)";

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

void bind(sqlite3_stmt* stmt, int index, const MemberDb::Value& value) {
  if (value.is_null()) {
    sqlite3_bind_null(stmt, index);
  } else if (value.is_boolean()) {
    sqlite3_bind_int(stmt, index, value.get<bool>() ? 1 : 0);
  } else if (value.is_number_integer()) {
    sqlite3_bind_int64(stmt, index, value.get<long long>());
  } else if (value.is_number()) {
    sqlite3_bind_double(stmt, index, value.get<double>());
  } else if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  } else {
    auto text = value.dump();
    sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
}

}  // namespace

MemberDb::MemberDb(const std::filesystem::path& file) {
  if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK)
    throw std::runtime_error("cannot open " + file.string());
  sqlite3_busy_timeout(db_, 5000);
  exec("PRAGMA journal_mode=WAL");
  exec(kSchema);
}

MemberDb::~MemberDb() {
  sqlite3_close(db_);
}

MemberDb& MemberDb::of(GuideServer& server) {
  static std::mutex mutex;
  static std::map<GuideServer*, std::unique_ptr<MemberDb>> databases;
  std::lock_guard lock(mutex);
  auto& db = databases[&server];
  if (!db) db = std::make_unique<MemberDb>(server.dataDir() / "members.sqlite");
  return *db;
}

void MemberDb::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error != nullptr ? error : "unknown";
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

std::vector<MemberDb::Row> MemberDb::query(const std::string& sql, const std::vector<Value>& params) {
  std::lock_guard lock(mutex_);
  std::vector<Row> rows;
  Statement s;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
  }
  for (std::size_t i = 0; i < params.size(); ++i)
    bind(s.stmt, static_cast<int>(i + 1), params[i]);
  int rc;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    Row row = Row::object();
    for (int c = 0; c < sqlite3_column_count(s.stmt); ++c) {
      const char* name = sqlite3_column_name(s.stmt, c);
      switch (sqlite3_column_type(s.stmt, c)) {
        case SQLITE_INTEGER:
          row[name] = sqlite3_column_int64(s.stmt, c);
          break;
        case SQLITE_FLOAT:
          row[name] = sqlite3_column_double(s.stmt, c);
          break;
        case SQLITE_NULL:
          row[name] = nullptr;
          break;
        default:
          row[name] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, c)),
                                  static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, c)));
      }
    }
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
  return rows;
}

std::optional<MemberDb::Row> MemberDb::first(const std::string& sql, const std::vector<Value>& params) {
  auto rows = query(sql, params);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

long long MemberDb::run(const std::string& sql, const std::vector<Value>& params) {
  std::lock_guard lock(mutex_);
  Statement s;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) return -1;
  for (std::size_t i = 0; i < params.size(); ++i)
    bind(s.stmt, static_cast<int>(i + 1), params[i]);
  if (sqlite3_step(s.stmt) != SQLITE_DONE) return -1;
  return sqlite3_last_insert_rowid(db_);
}

void MemberDb::transaction(const std::function<void()>& fn) {
  std::lock_guard lock(mutex_);
  exec("BEGIN IMMEDIATE");
  try {
    fn();
  } catch (...) {
    exec("ROLLBACK");
    throw;
  }
  exec("COMMIT");
}

std::string MemberDb::newSalt() {
  unsigned char salt[16];
  if (RAND_bytes(salt, sizeof salt) != 1) throw std::runtime_error("no random bytes for a salt");
  return toHex(salt, sizeof salt);
}

std::string MemberDb::hashPassword(const std::string& password, const std::string& saltHex) {
  unsigned char hash[32];
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(saltHex.data()), static_cast<int>(saltHex.size()),
                    kHashIterations, EVP_sha256(), sizeof hash, hash);
  return toHex(hash, sizeof hash);
}

bool MemberDb::checkPassword(const Row& member, const std::string& password) const {
  if (!member.contains("salt") || !member["salt"].is_string() || !member["password_hash"].is_string())
    return false;
  auto expected = member["password_hash"].get<std::string>();
  auto actual = hashPassword(password, member["salt"].get<std::string>());
  return expected.size() == actual.size() &&
         CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

}  // namespace guide
