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

bool downloadInto(const std::string& url, const std::string& file) {
  platform::DownloadRequest request;
  request.url = url;
  request.destination = file;
  request.resume = true;
  auto result = platform::http().download(request, nullptr, std::make_shared<platform::CancelToken>());
  if (!result.ok) platform::log().info("image download failed: {} {}", url, result.error);
  return result.ok;
}

// The downloads running for the image views, by cache file: one transfer per
// file, and every view that asked for the file while it ran is told when it
// ends.
struct RunningDownload {
  std::shared_ptr<platform::CancelToken> token;
  std::vector<std::function<void(const CachedPicture&)>> waiting;
};

std::mutex runningMutex;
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
  if (file && fileExists(*file)) return readPicture(*file);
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
  if (fileExists(file)) return {Plan::Action::ShowCached, readPicture(file), file};
  if (!WDRSysConfig::isNetworkReachable()) {
    return {Plan::Action::ShowOffline,
            CachedPicture::resource(key == Key::Microblog ? kNoneListImage : kNoneImage), file};
  }
  if (file.empty() || !isValidURL(url)) return {Plan::Action::KeepPlaceholder, {}, file};
  return {Plan::Action::Download, {}, file};
}

std::shared_ptr<platform::CancelToken> WDRImageCache::download(
    const std::string& url, Key key, std::function<void(const CachedPicture&)> completion) {
  auto file = keyFile(url, key).value_or("");
  {
    std::lock_guard lock(runningMutex);
    auto it = running().find(file);
    if (it != running().end()) {
      it->second.waiting.push_back(std::move(completion));
      return it->second.token;
    }
  }
  platform::DownloadRequest request;
  request.url = url;
  request.destination = file;
  request.resume = true;
  platform::DownloadCallbacks callbacks;
  callbacks.completion = [file, url](const platform::DownloadResult& result) {
    if (!result.ok) platform::log().info("image download failed: {} {}", url, result.error);
    std::vector<std::function<void(const CachedPicture&)>> waiting;
    {
      std::lock_guard lock(runningMutex);
      auto it = running().find(file);
      if (it != running().end()) {
        waiting = std::move(it->second.waiting);
        running().erase(it);
      }
    }
    const CachedPicture picture = result.ok ? readPicture(file) : CachedPicture{};
    for (const auto& tell : waiting) {
      if (tell) tell(picture);
    }
  };
  std::lock_guard lock(runningMutex);
  auto& entry = running()[file];
  entry.waiting.push_back(std::move(completion));
  auto& context = platform::ctx();
  // The completion is posted to the interface thread, so it cannot run
  // before the entry is complete even though the lock is held here.
  entry.token = platform::http().startDownload(request, std::move(callbacks), platform::Delivery::kMainLoop,
                                               *context.workers, *context.mainLoop);
  return entry.token;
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
