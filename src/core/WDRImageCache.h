#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/HttpClient.h"

namespace wandora {

// A picture as the cache hands it out: a file of the image folder or a
// picture among the resources. Empty means no picture.
struct CachedPicture {
  std::string file;
  std::string resourceName;

  bool empty() const { return file.empty() && resourceName.empty(); }
  static CachedPicture resource(std::string name) { return CachedPicture{{}, std::move(name)}; }
  static CachedPicture inFile(std::string path) { return CachedPicture{std::move(path), {}}; }
  bool operator==(const CachedPicture&) const = default;
};

// The picture cache: every picture of the image server is a file in the
// image folder named after its address; the file is the cache and is never
// refreshed. Downloads go into "*.tmp" and are renamed only when complete and
// a decodable picture, so neither a half-written picture nor a page the
// network sent in its place (a Wi-Fi login) is taken for a cached one; the
// next request resumes a partial file. A cached file that is no picture is
// removed when it is about to be shown, so it is fetched again.
class WDRImageCache {
 public:
  static constexpr const char* kNoneImage = "img_none.jpg";
  static constexpr const char* kNoneListImage = "img_none_list.jpg";

  enum class Key { Ordinary, Microblog };

  // Synchronous look-up of a relative path on the image server; may block
  // for a download, so call it off the interface thread where possible.
  static CachedPicture imageWithURL(const std::optional<std::string>& path,
                                    const std::optional<std::string>& defaultImgName);

  // What an image view should do for a full address.
  struct Plan {
    enum class Action { ShowCached, ShowOffline, Download, KeepPlaceholder } action;
    CachedPicture picture;  // ShowCached / ShowOffline
    std::string file;       // cache file (all actions but ShowOffline)
  };
  static Plan plan(const std::string& url, Key key);

  // One caller's wait for a download; empty when it waits for none.
  struct DownloadHandle {
    std::string file;
    std::uint64_t waiter = 0;
    explicit operator bool() const { return waiter != 0; }
  };

  // The picture (empty on failure) and why there is none (kNone when there is).
  using Completion = std::function<void(const CachedPicture&, platform::DownloadFailure)>;

  // Downloads the address into its cache file on a worker; the completion
  // runs on the interface thread with the cached picture (empty on failure).
  // While a download of the same cache file runs, no second one starts: the
  // completion joins the running one.
  static DownloadHandle download(const std::string& url, Key key,
                                 std::function<void(const CachedPicture&)> completion);
  static DownloadHandle download(const std::string& url, Key key, Completion completion);
  // On the interface thread: the caller stops waiting and its completion is
  // never called; the others waiting for the file are still told. When nobody
  // waits any more the transfer stops, and the next request for the file
  // starts a new one (which continues the part it left).
  static void cancel(const DownloadHandle& handle);

  // Cache file of an address under the key.
  static std::optional<std::string> cacheFile(const std::string& url, Key key);
  // The file as a picture when it exists and holds a readable picture.
  static CachedPicture readPicture(const std::string& file);
  // A full http(s) address with a host and no characters an address cannot hold.
  static bool isValidURL(const std::string& url);

  // A copy no larger than 320 x 320 (the picture itself when it fits).
  static platform::Bitmap customImg(const platform::Bitmap& picture);
  // The picture redrawn at exactly width x height pixels.
  static platform::Bitmap transformWidth(const platform::Bitmap& picture, int width, int height);
};

}  // namespace wandora
