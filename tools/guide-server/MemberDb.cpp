/*
 * Keeps a guide server's member data in one SQLite file through JsonSqlite, passing query, run and
 * transaction calls on unchanged. of() hands out one database per server and opens its file on
 * first use. The schema is created with IF NOT EXISTS, so reopening a folder keeps its data.
 * Passwords are stored only as a PBKDF2-HMAC-SHA256 hash with a random per-member salt, and
 * checkPassword recomputes that hash and compares the hex strings in constant time.
 */
#include "MemberDb.h"

#include <map>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "GuideServer.h"

namespace guide {
namespace {

// The PBKDF2 iteration count. Changing it makes every stored hash stop matching.
constexpr int kHashIterations = 20000;

// Writes two lowercase hex digits per byte, high nibble first. 0xA3 gives "a3", so 16 salt bytes
// give 32 characters and the 32-byte hash gives 64.
std::string toHex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xF];
  }
  return out;
}

// The partial unique index allows at most one member per (weibo_type, weibo_id) pair and leaves
// members without a weibo_id unconstrained. The primary keys of signins and prizes allow one
// sign-in per member, activity and spot, and one prize per member and activity. Mobile numbers are
// unique, and so are each member's travel note titles.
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

}  // namespace

MemberDb::MemberDb(const std::filesystem::path& file) : db_(file, kSchema) {}

MemberDb& MemberDb::of(GuideServer& server) {
  static std::mutex mutex;
  // One database per server object, kept until the program ends. The mutex makes sure that first
  // use from several threads opens the file only once.
  static std::map<GuideServer*, std::unique_ptr<MemberDb>> databases;
  std::lock_guard lock(mutex);
  auto& db = databases[&server];
  if (!db) db = std::make_unique<MemberDb>(server.dataDir() / "members.sqlite");
  return *db;
}

std::vector<MemberDb::Row> MemberDb::query(const std::string& sql, const std::vector<Value>& params) {
  return db_.query(sql, params);
}

std::optional<MemberDb::Row> MemberDb::first(const std::string& sql, const std::vector<Value>& params) {
  // Every row is fetched and only the first is kept.
  auto rows = query(sql, params);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

long long MemberDb::run(const std::string& sql, const std::vector<Value>& params) {
  return db_.run(sql, params);
}

void MemberDb::transaction(const std::function<void()>& fn) {
  db_.transaction(fn);
}

std::string MemberDb::newSalt() {
  unsigned char salt[16];
  // RAND_bytes returns 1 only on success, and any failure throws rather than producing a salt from
  // unfilled bytes.
  if (RAND_bytes(salt, sizeof salt) != 1) throw std::runtime_error("no random bytes for a salt");
  return toHex(salt, sizeof salt);
}

std::string MemberDb::hashPassword(const std::string& password, const std::string& saltHex) {
  unsigned char hash[32];
  // PBKDF2 gets the hex text itself as the salt, all 32 characters, not the 16 bytes it encodes.
  // The stored salt must be passed back unchanged for a hash to match.
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(saltHex.data()), static_cast<int>(saltHex.size()),
                    kHashIterations, EVP_sha256(), sizeof hash, hash);
  return toHex(hash, sizeof hash);
}

bool MemberDb::checkPassword(const Row& member, const std::string& password) const {
  // A member row without a string salt or a string hash never matches any password.
  if (!member.contains("salt") || !member["salt"].is_string() || !member["password_hash"].is_string())
    return false;
  auto expected = member["password_hash"].get<std::string>();
  auto actual = hashPassword(password, member["salt"].get<std::string>());
  // CRYPTO_memcmp takes the same time wherever the strings differ, so the comparison does not
  // reveal how many leading characters matched.
  return expected.size() == actual.size() &&
         CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

}  // namespace guide
