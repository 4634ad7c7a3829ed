/*
 * Keeps map tiles as files in one folder, each named by a 64-bit FNV-1a hash of its address plus
 * ".tile". put writes a temporary file, checks its size, renames it into place and then trims. get
 * reads the whole file and updates its write time, which trim takes as the tile's last use. trim
 * removes the least recently used tiles until the ".tile" files fit the cap.
 */
#include "qt/TileCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace qt {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSuffix = ".tile";

// FNV-1a, 64 bits: a stable file name for an address (std::hash may change
// between builds, which would orphan the kept tiles).
std::string nameOf(const std::string& url) {
  // This is the FNV-1a starting value; each byte is XORed in and then multiplied by the FNV prime.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : url) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  std::ostringstream name;
  // The hash is written in hex without padding, so names can differ in length.
  name << std::hex << hash << kSuffix;
  return name.str();
}

}  // namespace

TileCache::TileCache(fs::path folder, std::uintmax_t maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {}

fs::path TileCache::fileFor(const std::string& url) const {
  return folder_ / nameOf(url);
}

std::optional<std::string> TileCache::get(const std::string& url) {
  const fs::path file = fileFor(url);
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::error_code ec;
  // Updating the write time marks the tile as used for trim's ordering. A failure is ignored, and
  // the bytes are returned anyway.
  fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
  return bytes;
}

void TileCache::put(const std::string& url, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path file = fileFor(url);
  fs::path part = file;
  // The name ends in ".tmp", not ".tile", so size() and trim() never count a half-written file.
  part += ".tmp";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The last bytes reach the file when it is closed; on a full disk that
    // is where the write fails, and a short tile must not be kept.
    out.close();
    // A size mismatch or a failed size query also drops the temporary file, leaving any older copy
    // of the tile untouched.
    if (out.fail() || fs::file_size(part, ec) != bytes.size() || ec) {
      fs::remove(part, ec);
      return;
    }
  }
  // The rename replaces an existing tile of the same name. If it fails, the temporary file is
  // removed and no trim runs.
  fs::rename(part, file, ec);
  if (ec) {
    fs::remove(part, ec);
    return;
  }
  trim();
}

std::uintmax_t TileCache::size() const {
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec))
    if (entry.path().extension() == kSuffix) total += entry.file_size(ec);
  return total;
}

void TileCache::trim() {
  struct Kept {
    fs::path file;
    fs::file_time_type used;
    std::uintmax_t bytes;
  };
  std::vector<Kept> kept;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    if (entry.path().extension() != kSuffix) continue;
    Kept k{entry.path(), entry.last_write_time(ec), entry.file_size(ec)};
    total += k.bytes;
    kept.push_back(std::move(k));
  }
  // Nothing is sorted or removed while the total is at or under the cap.
  if (total <= maxBytes_) return;
  // Oldest write time comes first. With a cap of 100 and tiles of 60 (oldest), 50 and 30, the
  // total is 140; removing the 60 leaves 80 and stops.
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  for (const auto& k : kept) {
    if (total <= maxBytes_) break;
    // A tile that cannot be removed stays counted, so the loop moves on to the next oldest.
    if (fs::remove(k.file, ec)) total -= k.bytes;
  }
}

}  // namespace qt
