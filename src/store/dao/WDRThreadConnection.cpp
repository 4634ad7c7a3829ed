#include "store/dao/WDRThreadConnection.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "store/dao/WDRBaseDao.h"
#include "store/search/NgramTokenizer.h"

namespace wandora {

namespace {

// Frames in the write-ahead log from which the connection that committed them
// copies them back into the database and empties the log when its operation
// ends (the automatic checkpoint's own threshold). Other connections would
// otherwise have to search an ever longer log on every read.
constexpr int kTruncateFrames = 1000;
// Statements kept per connection; the store uses a few dozen texts.
constexpr std::size_t kMaxCachedStatements = 128;

// Raised by closeAll(); a connection opened under an older value is reopened.
std::atomic<std::uint64_t> connectionGeneration{0};

struct CachedStatement {
  sqlite3_stmt* statement = nullptr;
  bool inUse = false;
};

struct ThreadConnection {
  sqlite3* database = nullptr;
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  std::uint64_t generation = 0;
  bool walIsLong = false;
  std::unordered_map<std::string, CachedStatement> statements;

  ~ThreadConnection() { close(); }

  void close() {
    // Statements still being read are finalized by their readers; the
    // connection stays alive (as a zombie) until they are.
    for (auto& [sql, cached] : statements) {
      if (!cached.inUse) sqlite3_finalize(cached.statement);
    }
    statements.clear();
    if (database) sqlite3_close_v2(database);
    database = nullptr;
    walIsLong = false;
  }
};

thread_local ThreadConnection current;

int noteWalLength(void* walIsLong, sqlite3*, const char*, int frames) {
  if (frames >= kTruncateFrames) *static_cast<bool*>(walIsLong) = true;
  return SQLITE_OK;
}

sqlite3* openConnection(const std::string& path) {
  registerNgramTokenizer();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    platform::log().error("error {}", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, WDRBaseDao::kBusyTimeoutMs);
  // Closing the last connection would otherwise checkpoint and remove the WAL
  // file with its syncs; checkpoints run when the log grows long instead.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The WAL journal is a property of the file: only a file without a log is
  // switched, which saves a statement on most opens.
  std::error_code ignored;
  const bool inWal = std::filesystem::exists(path + "-wal", ignored);
  // Reads map the file instead of copying each page through the connection's
  // page cache: listing a big city's content reads tens of megabytes, which a
  // small cache would copy in again on every read.
  const char* pragmas = inWal
                            ? "PRAGMA synchronous=NORMAL;PRAGMA foreign_keys=OFF;PRAGMA mmap_size=268435456;"
                            : "PRAGMA journal_mode=WAL;PRAGMA synchronous=NORMAL;PRAGMA foreign_keys=OFF;"
                              "PRAGMA mmap_size=268435456;";
  char* message = nullptr;
  if (sqlite3_exec(db, pragmas, nullptr, nullptr, &message) != SQLITE_OK) {
    // Still usable with the default journal; statements report their own failures.
    platform::log().error("error {}", message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
  }
  return db;
}

// True while the open connection still refers to the file now at path.
bool stillCurrent(const ThreadConnection& c, const std::string& path, const struct stat& info) {
  return c.database && c.path == path && c.device == info.st_dev && c.inode == info.st_ino &&
         c.generation == connectionGeneration.load(std::memory_order_acquire);
}

}  // namespace

sqlite3* WDRThreadConnection::acquire() {
  auto path = WDRSysConfig::getDataFile();
  if (!path || path->empty()) {
    platform::log().error("error {}", "no database file is configured (\"data file\")");
    return nullptr;
  }
  struct stat info {};
  const bool exists = ::stat(path->c_str(), &info) == 0;
  if (exists && stillCurrent(current, *path, info)) return current.database;

  // A different or replaced (deleted) file, or the data was cleared.
  current.close();
  const std::uint64_t generation = connectionGeneration.load(std::memory_order_acquire);
  sqlite3* db = openConnection(*path);
  if (!db) return nullptr;
  if (::stat(path->c_str(), &info) != 0) {
    platform::log().error("error {}", "the database file vanished while it was opened");
    sqlite3_close_v2(db);
    return nullptr;
  }
  current.database = db;
  current.path = *path;
  current.device = info.st_dev;
  current.inode = info.st_ino;
  current.generation = generation;
  sqlite3_wal_hook(db, noteWalLength, &current.walIsLong);
  return db;
}

void WDRThreadConnection::release(sqlite3* database) {
  if (!database || database != current.database || !current.walIsLong) return;
  current.walIsLong = false;
  // Without waiting: while another connection reads, the log stays and the
  // next commit that finds it long tries again.
  sqlite3_busy_timeout(database, 0);
  sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_busy_timeout(database, WDRBaseDao::kBusyTimeoutMs);
}

sqlite3_stmt* WDRThreadConnection::statement(sqlite3* database, const std::string& sql) {
  const bool cacheable = database == current.database;
  if (cacheable) {
    auto it = current.statements.find(sql);
    if (it != current.statements.end() && !it->second.inUse) {
      it->second.inUse = true;
      return it->second.statement;
    }
  }
  sqlite3_stmt* prepared = nullptr;
  if (sqlite3_prepare_v3(database, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &prepared, nullptr) != SQLITE_OK) {
    sqlite3_finalize(prepared);
    return nullptr;
  }
  if (cacheable && current.statements.size() < kMaxCachedStatements && !current.statements.contains(sql)) {
    current.statements.emplace(sql, CachedStatement{prepared, true});
  }
  return prepared;
}

void WDRThreadConnection::returnStatement(sqlite3* database, sqlite3_stmt* statement) {
  if (!statement) return;
  if (database == current.database) {
    for (auto& [sql, cached] : current.statements) {
      if (cached.statement == statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        cached.inUse = false;
        return;
      }
    }
  }
  sqlite3_finalize(statement);
}

void WDRThreadConnection::closeThisThread() {
  current.close();
}

void WDRThreadConnection::closeAll() {
  connectionGeneration.fetch_add(1, std::memory_order_acq_rel);
  current.close();
}

}  // namespace wandora
