#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qt {

// Map tiles kept on disk, so that a city already seen shows its map without
// a network. One file per tile address (named by a hash of it), written whole
// through a temporary file. When the folder holds more than its cap, the
// tiles used longest ago go first. Interface thread only.
class TileCache {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = 64ull * 1024 * 1024;

  TileCache(std::filesystem::path folder, std::uintmax_t maxBytes = kDefaultMaxBytes);

  // The tile's bytes, if kept; a tile read counts as used now.
  std::optional<std::string> get(const std::string& url);
  // Keeps a tile (replacing an older copy), then trims the folder to its cap.
  void put(const std::string& url, const std::string& bytes);
  // Bytes of all kept tiles.
  std::uintmax_t size() const;

 private:
  std::filesystem::path fileFor(const std::string& url) const;
  void trim();

  std::filesystem::path folder_;
  std::uintmax_t maxBytes_;
};

}  // namespace qt
