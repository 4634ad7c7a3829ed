#include "screens/shell/WDRLoadAppOperation.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "core/WDRSysConfig.h"
#include "packages/CityDownload.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "screens/shell/ShellServices.h"
#include "server/WDRAppCache.h"
#include "server/microblog/WDRMicroblogTokens.h"

namespace wandora {
namespace {

constexpr const char* kMicroblogNameKeys[] = {"SINA_WEIBO_KEY", "QQ_WEIBO_KEY", "WY_WEIBO_KEY"};

void createFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
}

}  // namespace

// Where the worker waits for a status word to be handled.
struct WDRLoadAppOperation::Handover {
  std::mutex mutex;
  std::condition_variable changed;
  std::uint64_t handled = 0;
  bool cancelled = false;
};

WDRLoadAppOperation::WDRLoadAppOperation(ShellServices services, Action action)
    : services_(std::move(services)), action_(std::move(action)), handover_(std::make_shared<Handover>()) {}

void WDRLoadAppOperation::cancel() {
  platform::Operation::cancel();
  std::lock_guard lock(handover_->mutex);
  handover_->cancelled = true;
  handover_->changed.notify_all();
}

void WDRLoadAppOperation::report(const std::string& status) {
  static std::atomic<std::uint64_t> counter{0};
  const std::uint64_t ticket = ++counter;
  auto handover = handover_;
  {
    std::lock_guard lock(handover->mutex);
    if (handover->cancelled) return;
  }
  platform::ctx().mainLoop->post([handover, action = action_, status, ticket] {
    {
      std::lock_guard lock(handover->mutex);
      if (handover->cancelled) return;
    }
    if (action) action(status);
    std::lock_guard lock(handover->mutex);
    handover->handled = ticket;
    handover->changed.notify_all();
  });
  std::unique_lock lock(handover->mutex);
  handover->changed.wait(lock, [&] { return handover->cancelled || handover->handled >= ticket; });
}

void WDRLoadAppOperation::start() {
  try {
    createFolder(WDRSysConfig::getAudioFolderPath());
    createFolder(WDRSysConfig::getImageForderPath());
    createFolder(WDRSysConfig::getZipForderPath());
    isConnected_ = WDRSysConfig::isNetworkReachable();
    // Every table is created when missing, also in an existing database
    // file, so a table added by a later version is never absent.
    if (WDRSysConfig::getDataFile()) {
      WDRSysConfig::initDataBase();
      CityDownload::stopLeftoverDownloads();
    }
    // Microblog tokens that older versions kept in the preferences move to
    // the key store once.
    WDRMicroblogTokens::migrateLegacyPreferences();
    WDRAppCache::initStoreCache();
    auto& services = services_;
    if (isConnected_ && services.getNewsWithLastTime) services.getNewsWithLastTime(newsLastTime());

    if (auto stored = WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreCityIdKey)) {
      std::int64_t cityId = 0;
      try {
        cityId = std::stoll(*stored);
      } catch (...) {
      }
      // A stored city nobody knows (neither the server nor the store) counts
      // as no city at all: the user chooses again.
      if (WDRAppCache::changeCurrentCity(static_cast<std::int32_t>(cityId))) {
        if (isConnected_) {
          services.requestChannelList(static_cast<std::int32_t>(cityId), 0);
          report(kUpdateCache);
          report(kFinish);
        } else {
          for (const char* key : kMicroblogNameKeys)
            WDRAppCache::deleteStoreCache(key);
          report(kNoNetwork);
        }
        return;
      }
      platform::log().info("stored city {} is unknown; asking for a city", *stored);
      WDRAppCache::deleteStoreCache(WDRAppCache::kStoreCityIdKey);
    }
    auto packPath = WDRSysConfig::getPackPath();
    if (packPath && !packPath->empty()) {
      report(kUnpackStatus);
      loadPackInfo();
      return;
    }
    report(isConnected_ ? kChooseStatus : kNoNetwork);
  } catch (const std::exception& e) {
    platform::log().error("ERROR:{}", e.what());
    // Never leave the portal spinning: go on as without a city.
    report(isConnected_ ? kChooseStatus : kNoNetwork);
  }
}

void WDRLoadAppOperation::loadPackInfo() {
  const std::string packPath = WDRSysConfig::getPackPath().value_or("");
  // The package is unpacked into the data area's zip folder (the resources
  // may be read-only), into a folder named after the package file.
  std::string name = std::filesystem::path(packPath).filename().string();
  if (name.size() > 4) name = name.substr(0, name.size() - 4);
  const std::string folder = (std::filesystem::path(WDRSysConfig::getZipForderPath()) / name).string();
  auto& services = services_;
  std::string outcome;
  if (!services.decompressZip(packPath, folder)) {
    platform::log().error("seed package could not be unpacked: {}", packPath);
    outcome = kUnpackFailStatus;
  } else {
    report(kUnpackInstallStatus);
    std::int32_t cityId = services.installFiles(folder);
    if (cityId != 0) {
      WDRAppCache::changeCurrentCity(cityId);
      outcome = kUnpackSuccessStatus;
    } else {
      outcome = kUnpackFailStatus;
    }
  }
  report(isConnected_ ? outcome : std::string(kNoNetwork));
}

}  // namespace wandora
