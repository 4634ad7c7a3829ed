#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "JsonSqlite.h"

namespace guide {

class GuideServer;

// The member side of the guide server in its own SQLite file: members (with
// salted password hashes, never the password), favourites with sync dates,
// comments with an audit flag, supplements, personal guides, travel notes,
// activities with their check-in spots, sign-ins and prizes, and feedback.
class MemberDb {
 public:
  explicit MemberDb(const std::filesystem::path& file);
  MemberDb(const MemberDb&) = delete;
  MemberDb& operator=(const MemberDb&) = delete;

  // The member database of a server ("members.sqlite" in its data folder),
  // opened on first use.
  static MemberDb& of(GuideServer& server);

  using Value = nlohmann::json;  // null, integer, real or text
  using Row = nlohmann::json;    // object: column name -> value

  // Runs one statement with bound values; the rows it produced.
  std::vector<Row> query(const std::string& sql, const std::vector<Value>& params = {});
  std::optional<Row> first(const std::string& sql, const std::vector<Value>& params = {});
  // Runs one statement; the rowid of an insert, or -1 when it failed.
  long long run(const std::string& sql, const std::vector<Value>& params = {});
  void transaction(const std::function<void()>& fn);

  // Password hashing: PBKDF2-HMAC-SHA256 with a random 16-byte salt.
  static std::string newSalt();
  static std::string hashPassword(const std::string& password, const std::string& saltHex);
  bool checkPassword(const Row& member, const std::string& password) const;

 private:
  JsonSqlite db_;
};

}  // namespace guide
