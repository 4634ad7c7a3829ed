/*
 * Runs one city's package download as a queued operation. It records the download in the city-cell
 * table, fetches the zip with resume, unpacks it, installs its files and marks the city as
 * downloaded. When main runs it creates the table access object, then the steps follow in order
 * through startDownload, downloadPack, finished and decompressZip. Each step saves the record's
 * isDownload state so the screen's poll can follow it. Progress callbacks update the same record,
 * with throttled writes, and the shared cancel token ties cancel and failed to the running
 * transfer.
 */
#include "packages/CityDownload.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <set>

#include "core/WDRSysConfig.h"
#include "packages/PackagePaths.h"
#include "packages/WDRPackService.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "store/dao/WDRCityCellDao.h"
#include "store/dao/WDRCityDao.h"

namespace wandora {

namespace {
// Binary megabyte: 1024 × 1024 bytes.
constexpr double kMegabyte = 1048576.0;
// Progress is written when the shown fraction changes, and at least this
// often while bytes arrive, so the screen's once-a-second poll sees movement
// without a database write for every network chunk.
constexpr auto kSaveInterval = std::chrono::milliseconds(250);

std::string format(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}
}  // namespace

CityDownload::CityDownload(std::int32_t id)
    : cityId(id), request(std::make_shared<platform::CancelToken>()) {}

CityDownload::~CityDownload() = default;

std::shared_ptr<platform::OperationQueue> CityDownload::applicationQueue() {
  return platform::ctx().service<platform::OperationQueue>(kApplicationQueueService);
}

std::string CityDownload::formatReceived(std::int64_t bytes) {
  // The comparison is done in floats: 1048576 bytes give "1024.0KB" and 1048577 give "1.0MB".
  if (static_cast<float>(bytes) <= static_cast<float>(kMegabyte))
    return format("%.1fKB", bytes * (1.0 / 1024));
  return format("%.1fMB", bytes / kMegabyte);
}

std::string CityDownload::formatTotal(std::int64_t bytes) {
  return format("%.1fMB", bytes / kMegabyte);
}

std::string CityDownload::formatFraction(double fraction) {
  return format("%.2f", fraction);
}

bool CityDownload::beginsWithPositiveNumber(const std::optional<std::string>& text) {
  if (!text) return false;
  long long value = 0;
  std::size_t i = 0;
  // Reads leading digits only: "12.3MB" reads 12 and gives true, "0.0MB" reads 0 and gives false,
  // and empty text gives false.
  for (; i < text->size() && std::isdigit(static_cast<unsigned char>((*text)[i])); ++i) {
    value = value * 10 + ((*text)[i] - '0');
    // Stopping once the value passes a billion keeps a long run of digits from overflowing the
    // accumulator.
    if (value > 1000000000) break;
  }
  return i > 0 && value > 0;
}

bool CityDownload::stopLeftoverDownloads() {
  // Sets every record in the downloading, unpacking or installing state to stopped, and returns
  // the result of executeSQL.
  return WDRCityCellDao().executeSQL(
      std::string("UPDATE ") + WDRCityCellDao::kTable + " SET is_download=? WHERE is_download IN (?,?,?)",
      {WDRDaoIntNumber(kStateStopped), WDRDaoIntNumber(kStateDownloading), WDRDaoIntNumber(kStateUnpacking),
       WDRDaoIntNumber(kStateInstalling)});
}

void CityDownload::cancel() {
  // Marks the operation cancelled and also cancels the token passed to the HTTP download, so a
  // running transfer stops too.
  platform::Operation::cancel();
  request->cancel();
}

void CityDownload::main() {
  // The DAO is created when the operation runs, not in the constructor.
  ccd_ = std::make_unique<WDRCityCellDao>();
  startDownload();
}

void CityDownload::save() {
  ccd_->updateTable(WDRCityCellDao::kTable, ccl);
}

void CityDownload::startDownload() {
  // One record per city, reused by every start.
  if (auto existing = ccd_->searchDownloadWithCityId(cityId)) {
    ccl = *existing;
    ccl.cityId = cityId;
    ccl.isDownload = singId;
    save();
  } else {
    ccl = WDRCityCell{};
    ccl.cityId = cityId;
    ccl.isDownload = singId;
    ccd_->insertTable(WDRCityCellDao::kTable, ccl);
  }
  // A name set before the start is kept; otherwise the pack service is asked for one.
  if (!pickName || pickName->empty())
    pickName = WDRPackService::getPackName(cityId, WDRPackService::kPackType);
  if (!pickName || pickName->empty()) {
    // Returns with the record already saved in state singId, and no transfer is started.
    platform::log().warn("{}", kNoPackNameLog);
    return;
  }
  downloadPack();
}

void CityDownload::downloadPack() {
  auto destination = PackagePaths::packageFile(*pickName);
  if (!destination) {
    failed("unusable package name: " + *pickName);
    return;
  }
  platform::DownloadRequest download;
  download.url = WDRSysConfig::getWebSite().value_or("") + "api/" + *pickName;
  download.destination = *destination;
  // With resume on, an existing partial file at the destination is continued.
  download.resume = true;
  // A page sent in place of the package (a Wi-Fi login) is not kept.
  download.expect = platform::ExpectedContent::kZip;
  // Reset so that the first progress callback of this transfer reads the total size.
  headersSeen_ = false;
  auto result = platform::http().download(
      download, [this](const platform::DownloadProgress& p) { onProgress(p); }, request);
  if (!result.ok) {
    failed(result.error.empty() ? "HTTP status " + std::to_string(result.status) : result.error);
    return;
  }
  // When no progress callback ran, the final byte count stands in for the announced size.
  if (!headersSeen_) onHeaders(result.bytes);
  finished(*destination);
}

void CityDownload::onHeaders(std::int64_t total) {
  headersSeen_ = true;
  std::optional<std::string> text;
  // A total saved by an earlier start is kept when its text begins with a positive number.
  if (auto first = ccd_->searchDownloadWithCityId(cityId)) text = first->totalBytes;
  // The whole file's size, also when the transfer continues a partial file.
  if (!beginsWithPositiveNumber(text)) {
    // A total of 5242880 bytes is written as "5.0MB".
    totalSize = std::max<std::int64_t>(total, 0);  // -1: the server announced no length
    text = formatTotal(totalSize);
  }
  ccl.totalBytes = text;
  platform::log().info("totalsize:{}", totalSize);
}

void CityDownload::onProgress(const platform::DownloadProgress& p) {
  if (!headersSeen_) onHeaders(p.total);
  currentSize = p.received;  // counts the part already on disk
  // 2621440 of 5242880 bytes shows "0.50"; an unknown total (0 or -1) shows "0.00".
  const double fraction = p.total > 0 ? static_cast<double>(p.received) / static_cast<double>(p.total) : 0.0;
  const auto shown = formatFraction(fraction);
  const auto now = std::chrono::steady_clock::now();
  // Skips the write only when the shown fraction is unchanged, less than 250 ms have passed and
  // this is not the last chunk, so the final fraction is always saved.
  if (shown == lastFraction_ && now - lastSave_ < kSaveInterval && p.received != p.total) return;
  lastFraction_ = shown;
  lastSave_ = now;
  ccl.slideValue = shown;
  ccl.isDownload = singId;
  ccl.downloadBytes = formatReceived(currentSize);
  save();
}

void CityDownload::finished(const std::string& packagePath) {
  platform::log().info("{}", kFinishedLog);
  ccl.isDownload = kStateUnpacking;
  save();
  // Unpacking follows directly, in the same call chain.
  decompressZip(packagePath);
}

namespace {

std::mutex& fullUnpacksMutex() {
  // The mutex guards every access to the set of cities below.
  static std::mutex mutex;
  return mutex;
}

// The cities whose last unpack ran out of space.
std::set<std::int32_t>& fullUnpacks() {
  static std::set<std::int32_t> cities;
  return cities;
}

void rememberUnpack(std::int32_t cityId, bool ranOutOfSpace) {
  std::lock_guard lock(fullUnpacksMutex());
  if (ranOutOfSpace)
    fullUnpacks().insert(cityId);
  else
    fullUnpacks().erase(cityId);
}

}  // namespace

bool CityDownload::unpackRanOutOfSpace(std::int32_t cityId) {
  std::lock_guard lock(fullUnpacksMutex());
  return fullUnpacks().count(cityId) > 0;
}

void CityDownload::decompressZip(const std::string& packagePath) {
  auto target = PackagePaths::unpackFolder(*pickName);
  bool ranOutOfSpace = false;
  const bool unpacked = WDRPackService::decompressZipFromOldPath(packagePath, target, &ranOutOfSpace);
  // Recorded before success is checked, so a later unpack that has enough space removes the city
  // from the set.
  rememberUnpack(cityId, ranOutOfSpace);
  if (!unpacked) {
    platform::log().error("{}", WDRPackService::kUnzipFailedLog);
    return;
  }
  ccl.isDownload = kStateInstalling;
  save();
  // A non-zero result counts as installed.
  const std::int32_t installed = WDRPackService::installFiles(*target, packagePath);
  // The city counts as downloaded only once its content is in the store.
  if (installed != 0) {
    WDRCityDao cities;
    if (auto city = cities.getCityByCityId(cityId)) {
      // Setting isDownload to 1 on the city table is separate from the state codes of the cell
      // record.
      city->isDownload = 1;
      cities.update(*city);
    }
  }
  ccl.isDownload = installed != 0 ? kStateInstalled : kStateInstallFailed;
  save();
}

void CityDownload::failed(const std::string& reason) {
  platform::log().warn("{} ({})", kFailedLog, reason);
  ccl.isDownload = kStateStopped;
  save();
  // Cancels the shared token, as cancel does, but without marking the operation itself cancelled.
  request->cancel();
}

}  // namespace wandora
