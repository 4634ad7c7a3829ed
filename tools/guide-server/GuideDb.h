#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace guide {

// The server's own data file: every object is one row of `items`, keyed by
// kind and id, with the city and parent it belongs to, the time it last
// changed and its JSON body in the shape the client reads.
class GuideDb {
 public:
  explicit GuideDb(const std::filesystem::path& file);
  ~GuideDb();
  GuideDb(const GuideDb&) = delete;
  GuideDb& operator=(const GuideDb&) = delete;

  struct Row {
    int id = 0;
    int cityId = 0;
    int parentId = 0;
    std::string updated;
    nlohmann::json body;
  };

  void put(const std::string& kind, const Row& row);
  std::optional<Row> get(const std::string& kind, int id);
  // Rows of a kind in insertion order; each filter applies when given.
  std::vector<Row> list(const std::string& kind, std::optional<int> cityId = std::nullopt,
                        std::optional<int> parentId = std::nullopt,
                        const std::optional<std::string>& updatedAfter = std::nullopt);
  bool empty();

  // Generated pictures of the "Web dimg" area, made on first request.
  struct Picture {
    int width = 0;
    int height = 0;
    unsigned seed = 0;
  };
  void registerPicture(const std::string& path, const Picture& picture);
  std::optional<Picture> picture(const std::string& path);
  // Runs fn inside one transaction.
  void transaction(const std::function<void()>& fn);

 private:
  void exec(const char* sql);
  sqlite3* db_ = nullptr;
  std::recursive_mutex mutex_;
};

}  // namespace guide
