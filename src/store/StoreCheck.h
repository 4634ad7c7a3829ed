#pragma once

#include <string>

namespace wandora {

// Whether this program understands the store file before it writes to it.
// The layout version is kept in the file's "PRAGMA user_version": 0 for
// stores made before the version was kept (the same layout), then
// kSchemaVersion.
class StoreCheck {
 public:
  static constexpr int kSchemaVersion = 1;

  enum class Verdict {
    Usable,   // missing (made at start) or a layout this program knows
    Newer,    // made by a later version: reading or changing it could lose data
    Damaged,  // not a database, or its table definitions cannot be read
  };

  // Looks at the file without changing it; detail says what was found.
  static Verdict check(const std::string& file, std::string* detail = nullptr);

  // Records the layout version in a store this program has just prepared.
  static bool stampSchemaVersion(const std::string& file);
};

}  // namespace wandora
