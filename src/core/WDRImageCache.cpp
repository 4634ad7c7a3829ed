#include "core/WDRImageCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "platform/Log.h"

namespace wandora {
namespace {

std::optional<std::string> keyFile(const std::string& address, WDRImageCache::Key key) {
  return key == WDRImageCache::Key::Microblog ? WDRSysConfig::getWbImagePath(address)
                                              : WDRSysConfig::getImagePath(address);
}

bool fileExists(const std::string& file) {
  std::error_code ec;
  return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

// A cached file that is no picture (a login page kept by an older version,
// an empty file left by a full disk) is removed, so it is fetched again
// instead of staying broken for good. True when a usable file remains.
bool keepCachedPicture(const std::string& file) {
  if (!fileExists(file)) return false;
  auto why = platform::unexpectedContent(file, platform::ExpectedContent::kPicture,
                                         platform::ContentCheck::kSignature);
  if (!why) return true;
  std::error_code ec;
  std::filesystem::remove(file, ec);
  platform::log().warn("cached picture removed, it is {}: {}", *why, file);
  return false;
}

bool downloadInto(const std::string& url, const std::string& file) {
  platform::DownloadRequest request;
  request.url = url;
  request.destination = file;
  request.resume = true;
  request.expect = platform::ExpectedContent::kPicture;
  auto result = platform::http().download(request, nullptr, std::make_shared<platform::CancelToken>());
  if (!result.ok) platform::log().info("image download failed: {} {}", url, result.error);
  return result.ok;
}

// The downloads running for the image views, by cache file: one transfer per
// file, and every view that asked for the file while it ran, and still waits,
// is told when it ends.
struct RunningDownload {
  std::uint64_t transfer = 0;
  std::shared_ptr<platform::CancelToken> token;
  // By waiter id, so in the order they asked.
  std::map<std::uint64_t, WDRImageCache::Completion> waiting;
};

std::mutex runningMutex;
std::uint64_t lastId = 0;  // waiters and transfers, under runningMutex
std::map<std::string, RunningDownload>& running() {
  static std::map<std::string, RunningDownload> downloads;
  return downloads;
}

}  // namespace

bool WDRImageCache::isValidURL(const std::string& url) {
  std::size_t hostStart = 0;
  if (url.rfind("http://", 0) == 0) {
    hostStart = 7;
  } else if (url.rfind("https://", 0) == 0) {
    hostStart = 8;
  } else {
    return false;
  }
  if (hostStart >= url.size() || url[hostStart] == '/') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
           c == '{' || c == '|' || c == '}';
  });
}

std::optional<std::string> WDRImageCache::cacheFile(const std::string& url, Key key) {
  return keyFile(url, key);
}

CachedPicture WDRImageCache::readPicture(const std::string& file) {
  if (!fileExists(file) || !platform::bitmapFileSize(file)) return {};
  return CachedPicture::inFile(file);
}

CachedPicture WDRImageCache::imageWithURL(const std::optional<std::string>& path,
                                          const std::optional<std::string>& defaultImgName) {
  if (!path) return CachedPicture::resource(kNoneImage);
  auto file = WDRSysConfig::getImagePath(path);
  if (file && keepCachedPicture(*file)) return readPicture(*file);
  if (!WDRSysConfig::isNetworkReachable()) return CachedPicture::resource(kNoneImage);
  CachedPicture answer = defaultImgName ? CachedPicture::resource(*defaultImgName) : CachedPicture{};
  const std::string url = WDRSysConfig::getWebDimg().value_or("") + *path;
  if (!file || file->empty() || !isValidURL(url)) return answer;
  downloadInto(url, *file);
  if (!fileExists(*file)) return answer;
  return readPicture(*file);
}

WDRImageCache::Plan WDRImageCache::plan(const std::string& url, Key key) {
  auto file = keyFile(url, key).value_or("");
  if (keepCachedPicture(file)) return {Plan::Action::ShowCached, readPicture(file), file};
  if (!WDRSysConfig::isNetworkReachable()) {
    return {Plan::Action::ShowOffline,
            CachedPicture::resource(key == Key::Microblog ? kNoneListImage : kNoneImage), file};
  }
  if (file.empty() || !isValidURL(url)) return {Plan::Action::KeepPlaceholder, {}, file};
  return {Plan::Action::Download, {}, file};
}

WDRImageCache::DownloadHandle WDRImageCache::download(const std::string& url, Key key,
                                                      std::function<void(const CachedPicture&)> completion) {
  return download(url, key,
                  Completion([completion = std::move(completion)](const CachedPicture& picture,
                                                                  platform::DownloadFailure) {
                    if (completion) completion(picture);
                  }));
}

WDRImageCache::DownloadHandle WDRImageCache::download(const std::string& url, Key key,
                                                      Completion completion) {
  auto file = keyFile(url, key).value_or("");
  std::lock_guard lock(runningMutex);
  const DownloadHandle handle{file, ++lastId};
  if (auto it = running().find(file); it != running().end()) {
    it->second.waiting.emplace(handle.waiter, std::move(completion));
    return handle;
  }
  const std::uint64_t transfer = ++lastId;
  platform::DownloadRequest request;
  request.url = url;
  request.destination = file;
  request.resume = true;
  request.expect = platform::ExpectedContent::kPicture;
  platform::DownloadCallbacks callbacks;
  callbacks.completion = [file, url, transfer](const platform::DownloadResult& result) {
    if (!result.ok && !result.cancelled)
      platform::log().info("image download failed: {} {}", url, result.error);
    std::map<std::uint64_t, Completion> waiting;
    {
      std::lock_guard lock(runningMutex);
      // A transfer everybody gave up on left the map when the last one did;
      // the entry may now be a newer transfer of the same file.
      auto it = running().find(file);
      if (it == running().end() || it->second.transfer != transfer) return;
      waiting = std::move(it->second.waiting);
      running().erase(it);
    }
    const CachedPicture picture = result.ok ? readPicture(file) : CachedPicture{};
    const auto failure = result.ok ? platform::DownloadFailure::kNone
                         : result.failure == platform::DownloadFailure::kNone
                             ? platform::DownloadFailure::kNetwork
                             : result.failure;
    for (const auto& [waiter, tell] : waiting) {
      if (tell) tell(picture, failure);
    }
  };
  auto& entry = running()[file];
  entry.transfer = transfer;
  entry.waiting.emplace(handle.waiter, std::move(completion));
  auto& context = platform::ctx();
  // The completion is posted to the interface thread, so it cannot run
  // before the entry is complete even though the lock is held here.
  entry.token = platform::http().startDownload(request, std::move(callbacks), platform::Delivery::kMainLoop,
                                               *context.workers, *context.mainLoop);
  return handle;
}

void WDRImageCache::cancel(const DownloadHandle& handle) {
  if (!handle) return;
  std::lock_guard lock(runningMutex);
  auto it = running().find(handle.file);
  if (it == running().end() || it->second.waiting.erase(handle.waiter) == 0) return;
  if (!it->second.waiting.empty()) return;
  // Nobody waits any more. The entry goes at once, so a request that comes
  // before the transfer noticed the cancel starts a new one instead of
  // joining this; the download client lets the new one write the file only
  // after this one let go of it.
  it->second.token->cancel();
  running().erase(it);
}

platform::Bitmap WDRImageCache::customImg(const platform::Bitmap& picture) {
  const int w = picture.width, h = picture.height;
  if ((w <= 320 && h <= 320) || w == 0 || h == 0) return picture;
  const double scale = std::min(320.0 / w, 320.0 / h);
  return platform::resizeBitmap(picture, static_cast<int>(std::lround(w * scale)),
                                static_cast<int>(std::lround(h * scale)));
}

platform::Bitmap WDRImageCache::transformWidth(const platform::Bitmap& picture, int width, int height) {
  return platform::resizeBitmap(picture, width, height);
}

}  // namespace wandora
