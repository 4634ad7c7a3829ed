/*
 * Drives the city download end to end against a guide server process started once for the whole
 * suite and, for answers that server never gives, a small local package host. Each test starts
 * CityDownload items on the application queue and waits for the test context to settle. It then
 * checks the download record, the city's mark, the hotspot rows counted straight from the SQLite
 * data file, and what is left in the zip folder. RecordingHttp sits between the download and the
 * real curl client, so tests can compare the first progress report, the resume flag and the
 * finished bytes with the server's package. Server faults are switched on per test through admin
 * posts and cleared again in SetUp.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "core/WDRSysConfig.h"
#include "integration/GuideServerProcess.h"
#include "packages/CityDownload.h"
#include "packages/WDRPackService.h"
#include "packages/ZipArchive.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "store/dao/WDRCityCellDao.h"
#include "store/dao/WDRCityDao.h"
#include "testing/LocalHttpServer.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Forwards to the real client and keeps what the download manager saw: the
// first progress report of each download and a copy of each finished file.
class RecordingHttp final : public platform::HttpClient {
 public:
  platform::HttpResponse send(const platform::HttpRequest& r) override { return real_.send(r); }
  platform::HttpResponse postMultipart(const std::string& url,
                                       const std::vector<platform::MultipartPart>& parts,
                                       double timeout) override {
    return real_.postMultipart(url, parts, timeout);
  }
  platform::DownloadResult download(const platform::DownloadRequest& request,
                                    const std::function<void(const platform::DownloadProgress&)>& progress,
                                    const std::shared_ptr<platform::CancelToken>& cancel) override {
    // `first` belongs to this one download call, so each call records only its own first report,
    // even when several cities download at the same time.
    bool first = true;
    auto result = real_.download(
        request,
        [&](const platform::DownloadProgress& p) {
          if (first) {
            std::lock_guard lock(mutex);
            firstProgress.push_back(p);
            first = false;
          }
          progress(p);
        },
        cancel);
    // Results and finished copies are taken under the same mutex, because downloads of different
    // cities can finish at the same time on different workers.
    std::lock_guard lock(mutex);
    results.push_back(result);
    // Only a successful result adds a copy, so the size of `finished` counts completed transfers.
    // The copy is read before the result is handed back, so it holds the downloaded file as it
    // stood at that moment.
    if (result.ok) finished.push_back(readAll(request.destination));
    return result;
  }

  std::mutex mutex;
  std::vector<platform::DownloadProgress> firstProgress;
  std::vector<platform::DownloadResult> results;
  std::vector<std::string> finished;

 private:
  platform::CurlHttpClient real_;
};

class CityDownloadIntegrationTest : public ::testing::Test {
 protected:
  // One server process serves every test in the suite; each test resets only its faults and its
  // own config overrides.
  static void SetUpTestSuite() { server = new testing::GuideServerProcess(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    // The server outlives each test, so faults switched on by an earlier test would otherwise
    // still be active.
    clearFaults();
    // Tests that use a PackageHost call useServer again to point the config at that host instead.
    useServer(server->api(), server->site());
    test.context().http = http;
    ASSERT_TRUE(WDRSysConfig::initDataBase());
    // Registered under CityDownload's application queue key, so the items start() adds run on the
    // context's workers.
    queue = std::make_shared<platform::OperationQueue>(test.context().workers);
    test.context().services[CityDownload::kApplicationQueueService] = queue;
    // Cities 261 and 101 get a row with mark 2, which the tests read as still downloadable until
    // an install sets it to 1. City 4242 gets no row.
    for (int id : {261, 101}) {
      WDRCity city;
      city.cityId = id;
      city.cityName = "catalogue";
      city.isDownload = 2;  // the downloads screen marks a city it starts
      WDRCityDao().insert(city);
    }
    // Alerts are collected instead of shown so tests can count them. TearDown removes the
    // presenter because it captures this fixture.
    WDRPackService::setAlertPresenter([this](const std::string&, const std::string& message,
                                             const std::string&) { alerts.push_back(message); });
  }
  void TearDown() override {
    // Cancelling and settling before the fixture goes away keeps a leftover item from running on
    // into the next test.
    queue->cancelAll();
    test.settle();
    WDRPackService::setAlertPresenter(nullptr);
  }

  void useServer(const std::string& api, const std::string& site) {
    test.context().configOverrides[WDRSysConfig::kWebApiKey] = api;
    test.context().configOverrides[WDRSysConfig::kWebSiteKey] = site;
  }

  // Puts the item in the downloading state before it is queued, as the downloads screen does, and
  // returns it so a test can cancel its request.
  std::shared_ptr<CityDownload> start(std::int32_t cityId) {
    auto download = CityDownload::initWithCityId(cityId);
    download->singId = CityDownload::kStateDownloading;
    CityDownload::applicationQueue()->addOperation(download);
    return download;
  }
  void run(std::int32_t cityId) {
    start(cityId);
    // Waits up to 60 seconds for all queued work to finish; a timeout fails the test here.
    ASSERT_TRUE(test.settle(std::chrono::seconds(60)));
  }

  WDRCityCell cell(std::int32_t cityId) {
    // A city with no download record gives a default cell, so the assertions compare against
    // default values instead of failing on an empty optional.
    return WDRCityCellDao().searchDownloadWithCityId(cityId).value_or(WDRCityCell{});
  }
  // Dereferences the city row, so it is only for cities SetUp inserted (261 and 101).
  std::int32_t cityMark(std::int32_t cityId) { return WDRCityDao().getCityByCityId(cityId)->isDownload; }
  fs::path zipFolder() { return WDRSysConfig::getZipForderPath(); }
  // Counts hotspot rows over its own connection to the data file, apart from the DAOs under test.
  // A step that returns no row counts as zero.
  std::size_t hotspots(std::int32_t cityId) {
    sqlite3* db = nullptr;
    sqlite3_open(WDRSysConfig::getDataFile()->c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM SM_T_HOTSPOT WHERE CITY_ID=?", -1, &statement, nullptr);
    sqlite3_bind_int(statement, 1, cityId);
    std::size_t count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
  }

  // Switches a server fault on ("drop:1000@hangzhou.zip") or all of them off.
  static void fault(const std::string& spec) { admin("/admin/fault", "spec=" + spec); }
  static void clearFaults() { admin("/admin/clear", ""); }
  static void admin(const std::string& path, const std::string& body) {
    std::string host = server->base();
    host.pop_back();  // the client takes "http://host:port" without a path
    httplib::Client client(host);
    auto result = client.Post(path, body, "application/x-www-form-urlencoded");
    // Throws, so a fault switch that did not take effect stops the test instead of going
    // unnoticed.
    if (!result || result->status != 200) throw std::runtime_error("admin call failed: " + path);
  }

  static testing::GuideServerProcess* server;
  platform::testing::TestContext test;
  std::shared_ptr<RecordingHttp> http = std::make_shared<RecordingHttp>();
  std::shared_ptr<platform::OperationQueue> queue;
  std::vector<std::string> alerts;
};

testing::GuideServerProcess* CityDownloadIntegrationTest::server = nullptr;

TEST_F(CityDownloadIntegrationTest, DownloadUnpacksInstallsAndMarksTheCity) {
  // A size text that does not begin with a positive whole number is replaced.
  WDRCityCell stale;
  stale.cityId = 261;
  // "0.8MB" does not begin with a positive whole number, so after the run totalBytes must equal
  // formatTotal of the real package size.
  stale.totalBytes = "0.8MB";
  stale.isDownload = CityDownload::kStateStopped;
  WDRCityCellDao().insertTable(WDRCityCellDao::kTable, stale);
  // The capture must exist before the run so the run's log lines are kept.
  platform::LogCapture log;
  run(261);

  const auto record = cell(261);
  EXPECT_EQ(record.isDownload, CityDownload::kStateInstalled);
  const auto size = fs::file_size(server->packageFile("hangzhou.zip"));
  EXPECT_EQ(record.totalBytes, CityDownload::formatTotal(static_cast<std::int64_t>(size)));
  // A finished transfer is recorded as a two-decimal fraction of the total.
  EXPECT_EQ(record.slideValue, "1.00");
  EXPECT_EQ(record.downloadBytes, CityDownload::formatReceived(static_cast<std::int64_t>(size)));
  EXPECT_EQ(cityMark(261), 1);
  EXPECT_EQ(hotspots(261), 50u);
  EXPECT_TRUE(log.contains("请求结束"));
  EXPECT_TRUE(log.contains("totalsize:" + std::to_string(size)));
  ASSERT_EQ(http->finished.size(), 1u);
  EXPECT_EQ(http->finished[0], readAll(server->packageFile("hangzhou.zip")));
  // Package, temporary file and unpacked folder are gone; media moved.
  EXPECT_TRUE(fs::is_empty(zipFolder()));
  EXPECT_TRUE(fs::exists(fs::path(WDRSysConfig::getAudioFolderPath()) / "hotspot_1002.mp3"));
  // Exactly one installed record for 261: the stale stopped record is expected to be updated in
  // place, not joined by a second one.
  EXPECT_EQ(WDRCityCellDao().searchDownLoadWithCityId(261, CityDownload::kStateInstalled).size(), 1u);
  EXPECT_TRUE(alerts.empty());
}

TEST_F(CityDownloadIntegrationTest, DroppedConnectionsResumeFromTheTemporaryFile) {
  const auto expected = readAll(server->packageFile("hangzhou.zip"));
  const auto tmp = zipFolder() / "hangzhou.zip.tmp";
  std::int64_t onDisk = 0;
  // Each attempt is cut after a further `drop` bytes, and each resume appends to the temporary
  // file, so its size grows to 1000, then 201000, then 701000 bytes.
  for (std::int64_t drop : {1000, 200000, 500000}) {
    // Clearing first leaves only this attempt's fault active.
    clearFaults();
    fault("drop:" + std::to_string(drop) + "@hangzhou.zip");
    platform::LogCapture log;
    run(261);
    EXPECT_EQ(cell(261).isDownload, CityDownload::kStateStopped) << drop;
    EXPECT_TRUE(log.contains("线程被停掉了，。。。")) << drop;
    onDisk += drop;
    ASSERT_TRUE(fs::exists(tmp)) << drop;
    EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(tmp)), onDisk) << drop;
    EXPECT_EQ(cityMark(261), 2) << drop;  // still downloadable
  }
  clearFaults();
  run(261);
  EXPECT_EQ(cell(261).isDownload, CityDownload::kStateInstalled);
  ASSERT_FALSE(http->firstProgress.empty());
  // The progress of the last attempt starts at the part already on disk.
  const auto first = http->firstProgress.back();
  // Strictly greater: the first report of the resumed transfer counts the bytes already on disk
  // plus newly received ones.
  EXPECT_GT(first.received, onDisk);
  // total is the size of the whole package, not only of the remaining range.
  EXPECT_EQ(first.total, static_cast<std::int64_t>(expected.size()));
  ASSERT_FALSE(http->results.empty());
  EXPECT_TRUE(http->results.back().resumed);
  // Only the last attempt succeeds, so exactly one finished copy exists and it must match the
  // package byte for byte.
  ASSERT_EQ(http->finished.size(), 1u);
  EXPECT_TRUE(http->finished[0] == expected);
  EXPECT_EQ(hotspots(261), 50u);
}

TEST_F(CityDownloadIntegrationTest, AnErrorPageIsNeverSavedOrInstalled) {
  fault("http500@hangzhou.zip");
  run(261);
  EXPECT_EQ(cell(261).isDownload, CityDownload::kStateStopped);
  EXPECT_FALSE(fs::exists(zipFolder() / "hangzhou.zip"));
  // A temporary file may stay behind for a later resume, but it must hold none of the error page.
  if (fs::exists(zipFolder() / "hangzhou.zip.tmp")) {
    EXPECT_EQ(readAll(zipFolder() / "hangzhou.zip.tmp").find("<html>"), std::string::npos);
  }
  EXPECT_EQ(hotspots(261), 0u);
  EXPECT_EQ(cityMark(261), 2);
}

TEST_F(CityDownloadIntegrationTest, NoPackageNameLeavesTheRecordDownloadingAndFetchesNothing) {
  platform::LogCapture log;
  run(4242);  // the server knows no such city: "name" is null
  EXPECT_EQ(cell(4242).isDownload, CityDownload::kStateDownloading);
  EXPECT_TRUE(log.contains("获取包名失败"));
  // When nothing was fetched, the zip folder may not even have been created.
  EXPECT_TRUE(!fs::exists(zipFolder()) || fs::is_empty(zipFolder()));
}

TEST_F(CityDownloadIntegrationTest, TwoCitiesDownloadAtOnceIndependently) {
  // Delaying the pack!down answers keeps the two items in flight at the same time.
  fault("delay:200@pack!down");
  start(261);
  start(101);
  ASSERT_TRUE(test.settle(std::chrono::seconds(60)));
  EXPECT_EQ(cell(261).isDownload, CityDownload::kStateInstalled);
  EXPECT_EQ(cell(101).isDownload, CityDownload::kStateInstalled);
  // beijing.zip is city 101's package, with 5 hotspots against 261's 50, so mixing the two cities
  // up would show in the counts.
  EXPECT_EQ(cell(101).totalBytes, CityDownload::formatTotal(static_cast<std::int64_t>(
                                      fs::file_size(server->packageFile("beijing.zip")))));
  EXPECT_EQ(cityMark(261), 1);
  EXPECT_EQ(cityMark(101), 1);
  EXPECT_EQ(hotspots(261), 50u);
  EXPECT_EQ(hotspots(101), 5u);
}

// The ETag PackageHost sends on every package answer. Saved as the validator of a partial file, it
// makes that file resumable against this host.
constexpr const char* kHostEtag = "\"host-1\"";

// A server of our own for answers the guide server never gives.
class PackageHost {
 public:
  explicit PackageHost(std::string package, bool honourRange = true, int chunkDelayMs = 0)
      : package_(std::move(package)) {
    // Every name lookup answers host.zip, whatever city is asked for, so downloads from this host
    // land as host.zip and host.zip.tmp in the zip folder.
    http_.server().Post(R"(/api/pack!down\.action)", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"name":"host.zip"})", "application/json");
    });
    http_.server().Get("/site/api/host.zip", [this, honourRange, chunkDelayMs](const httplib::Request& req,
                                                                               httplib::Response& res) {
      // Counts package GETs; it is atomic because the handler runs on the server's threads.
      ++gets;
      res.set_header("ETag", kHostEtag);
      // Ranges are answered here, not by the library.
      const_cast<httplib::Request&>(req).ranges.clear();
      std::size_t from = 0;
      const auto range = req.get_header_value("Range");
      // Only the start of the range is read: stoull stops at the dash, so "bytes=5000-" starts at
      // 5000. With honourRange false, the whole file is sent even when a Range header is present.
      if (honourRange && range.rfind("bytes=", 0) == 0) {
        from = std::stoull(range.substr(6));
        res.status = 206;
        res.set_header("Content-Range", "bytes " + std::to_string(from) + "-" +
                                            std::to_string(package_.size() - 1) + "/" +
                                            std::to_string(package_.size()));
      }
      // Shared with the provider so the body outlives this handler while it is streamed.
      auto body = std::make_shared<std::string>(package_.substr(from));
      res.set_content_provider(
          body->size(), "application/zip",
          [body, chunkDelayMs](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (chunkDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(chunkDelayMs));
            // Sends at most 4096 bytes per call, each after the optional delay. A 5 ms delay
            // therefore stretches a package over many calls and gives the cancel tests time to act
            // mid-transfer.
            const auto n = std::min<std::size_t>(4096, body->size() - offset);
            return sink.write(body->data() + offset, n);
          });
    });
  }
  std::string api() const { return http_.url("/api/"); }
  std::string site() const { return http_.url("/site/"); }
  std::atomic<int> gets{0};

 private:
  std::string package_;
  testing::LocalHttpServer http_;
};

TEST_F(CityDownloadIntegrationTest, AWholeFileAnswerToARangeRequestStartsTheFileAgain) {
  const auto good = readAll(server->packageFile("beijing.zip"));
  PackageHost host(good, /*honourRange=*/false);
  useServer(host.api(), host.site());
  fs::create_directories(zipFolder());
  // The first 5000 bytes of the real package, plus the host's own ETag as its validator:
  // everything a resume would need.
  std::ofstream(zipFolder() / "host.zip.tmp", std::ios::binary) << good.substr(0, 5000);
  std::ofstream(platform::validatorFile(zipFolder() / "host.zip"), std::ios::binary) << kHostEtag << "\n";
  run(101);
  EXPECT_EQ(cell(101).isDownload, CityDownload::kStateInstalled);
  ASSERT_EQ(http->finished.size(), 1u);
  EXPECT_TRUE(http->finished[0] == good);
  // The host ignores Range and answers 200 with the whole file, so the client must write it from
  // the start instead of appending. The finished copy then equals the package and the result is
  // not marked resumed.
  EXPECT_FALSE(http->results[0].resumed);
  EXPECT_EQ(hotspots(101), 5u);
}

TEST_F(CityDownloadIntegrationTest, InstallFailuresSetTheirStatesAndKeepTheCityDownloadable) {
  struct Case {
    const char* label;
    std::string package;
    std::int32_t state;
    bool packageStays;
    std::size_t alerts;
  };
  // A package whose city has no id: unpacks, then the import fails.
  const auto dir = test.home() / "noid";
  fs::create_directories(dir);
  std::ofstream(dir / "city_info.json") << R"({"name":"no id"})";
  std::ofstream(dir / "hotspot_info.json") << R"([{"id":1,"name":"orphan"}])";
  ASSERT_TRUE(ZipArchive::create(dir, test.home() / "noid.zip").ok);
  const Case cases[] = {
      // A page in place of the package (a captive portal) is a failed
      // download: nothing is kept and the city can be downloaded again.
      {"not a zip", "<html>not a package</html>", CityDownload::kStateStopped, false, 0},
      {"no city id", readAll(test.home() / "noid.zip"), CityDownload::kStateInstallFailed, false, 1},
  };
  for (const auto& c : cases) {
    PackageHost host(c.package);
    useServer(host.api(), host.site());
    alerts.clear();
    platform::LogCapture log;
    run(101);
    // Pending loop tasks run before the checks, so anything posted to the loop, such as an alert,
    // is counted.
    test.loop().runPending();
    EXPECT_EQ(cell(101).isDownload, c.state) << c.label;
    EXPECT_EQ(cityMark(101), 2) << c.label;
    // hotspots(0) catches rows that would have been imported under id 0 from the package whose
    // city has no id.
    EXPECT_EQ(hotspots(101) + hotspots(0), 0u) << c.label;
    EXPECT_EQ(fs::exists(zipFolder() / "host.zip"), c.packageStays) << c.label;
    EXPECT_FALSE(fs::exists(zipFolder() / "host")) << c.label;
    EXPECT_EQ(alerts.size(), c.alerts) << c.label;
    if (c.state == CityDownload::kStateUnpacking) {
      EXPECT_TRUE(log.contains("解压路径不存在，解压失败"));
    }
    // Removed so the next case starts without a package file.
    fs::remove(zipFolder() / "host.zip");
  }
}

TEST_F(CityDownloadIntegrationTest, CancelKeepsThePartialFileAndTheNextStartResumes) {
  const auto good = readAll(server->packageFile("hangzhou.zip"));
  PackageHost host(good, true, /*chunkDelayMs=*/5);
  useServer(host.api(), host.site());
  auto download = start(261);
  const auto tmp = zipFolder() / "host.zip.tmp";
  // Polls every 5 ms, for up to about 10 seconds, until more than 100000 bytes are on disk, so the
  // cancel lands in the middle of the transfer.
  for (int i = 0; i < 2000 && !(fs::exists(tmp) && fs::file_size(tmp) > 100000); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // What the downloads screen does: find the city's item in the queue, cancel its request.
  for (const auto& op : CityDownload::applicationQueue()->operations()) {
    auto item = std::dynamic_pointer_cast<CityDownload>(op);
    if (item && item->cityId == 261) {
      item->request->cancel();
      break;
    }
  }
  ASSERT_TRUE(test.settle(std::chrono::seconds(60)));
  EXPECT_EQ(cell(261).isDownload, CityDownload::kStateStopped);
  ASSERT_TRUE(fs::exists(tmp));
  const auto partial = static_cast<std::int64_t>(fs::file_size(tmp));
  EXPECT_GT(partial, 100000);
  // The partial file sits between the two bounds: the cancel came after the polled threshold and
  // before the end of the package.
  EXPECT_LT(partial, static_cast<std::int64_t>(good.size()));

  run(261);
  EXPECT_EQ(cell(261).isDownload, CityDownload::kStateInstalled);
  // At least the partial size: the resumed transfer's first report already includes what was on
  // disk.
  EXPECT_GE(http->firstProgress.back().received, partial);
  EXPECT_TRUE(http->results.back().resumed);
  EXPECT_TRUE(http->finished.back() == good);
}

// A run killed during the transfer leaves its record "downloading" with no
// work item behind it. The next start stops it, so the screen offers to
// resume, and resuming continues the partial file under its validator to the
// same bytes as the server's package.
TEST_F(CityDownloadIntegrationTest, ADownloadLeftRunningByAKilledRunIsStoppedAtStartAndResumes) {
  const auto good = readAll(server->packageFile("hangzhou.zip"));
  PackageHost host(good, true, /*chunkDelayMs=*/5);
  useServer(host.api(), host.site());
  auto download = start(261);
  const auto tmp = zipFolder() / "host.zip.tmp";
  for (int i = 0; i < 2000 && !(fs::exists(tmp) && fs::file_size(tmp) > 100000); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The item is cancelled directly to leave a partial file; its records are then rewritten below
  // to what a killed run would leave.
  download->request->cancel();
  ASSERT_TRUE(test.settle(std::chrono::seconds(60)));
  ASSERT_TRUE(fs::exists(tmp));
  const auto partial = static_cast<std::int64_t>(fs::file_size(tmp));
  // What a kill leaves: the record as the transfer last wrote it, in every
  // state a run can be in when it ends; another city's record stays as it is.
  for (std::int32_t state :
       {CityDownload::kStateDownloading, CityDownload::kStateUnpacking, CityDownload::kStateInstalling}) {
    SCOPED_TRACE(state);
    WDRCityCell left = cell(261);
    left.isDownload = state;
    ASSERT_TRUE(WDRCityCellDao().updateTable(WDRCityCellDao::kTable, left));
    // Another city's installed record, which stopLeftoverDownloads must leave as it is.
    WDRCityCell installed;
    installed.cityId = 101;
    installed.isDownload = CityDownload::kStateInstalled;
    WDRCityCellDao().insertTable(WDRCityCellDao::kTable, installed);
    ASSERT_TRUE(CityDownload::stopLeftoverDownloads());
    EXPECT_EQ(cell(261).isDownload, CityDownload::kStateStopped);
    EXPECT_EQ(cell(101).isDownload, CityDownload::kStateInstalled);
    // Stopping only changes records; the partial file keeps its exact size for the resume below.
    EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(tmp)), partial) << "the partial file is kept";
  }

  run(261);
  EXPECT_EQ(cell(261).isDownload, CityDownload::kStateInstalled);
  EXPECT_TRUE(http->results.back().resumed);
  EXPECT_GE(http->firstProgress.back().received, partial);
  EXPECT_TRUE(http->finished.back() == good) << "byte for byte the server's package";
  EXPECT_GT(hotspots(261), 0u);
}

// A folder that cannot be written or a disk that is full: the download stops
// (the user is told by the downloads screen), nothing half is installed or
// taken for a whole package, and once the disk is usable again the next start
// installs the city.
TEST_F(CityDownloadIntegrationTest, AnUnwritableFolderOrAFullDiskInstallsNothingAndTheNextStartWorks) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&folder)> spoil, repair;
  };
  const std::vector<Case> cases = {
      {"the package folder is a file",
       [](const fs::path& folder) {
         // A plain file takes the folder's place, so neither the package nor its temporary file
         // can be created.
         fs::remove_all(folder);
         std::ofstream(folder) << "not a folder";
       },
       [](const fs::path& folder) {
         fs::remove(folder);
         fs::create_directories(folder);
       }},
      {"the disk is full",
       [](const fs::path& folder) {
         fs::create_directories(folder);
         // Writes to /dev/full fail for lack of space, so the temporary file's name leads to a
         // full disk.
         fs::create_symlink("/dev/full", folder / "hangzhou.zip.tmp");
       },
       [](const fs::path& folder) { fs::remove(folder / "hangzhou.zip.tmp"); }},
  };
  // Checked before any case spoils the folder, so a skip leaves the folder untouched.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = zipFolder();
    c.spoil(folder);
    run(261);
    EXPECT_NE(cell(261).isDownload, CityDownload::kStateInstalled);
    EXPECT_NE(cityMark(261), 1) << "the city is not marked downloaded";
    EXPECT_EQ(hotspots(261), 0u) << "nothing of the city is installed";
    // Nothing under the final name may be a regular file after a failed write.
    EXPECT_FALSE(fs::is_regular_file(folder / "hangzhou.zip")) << "no half package under the final name";
    c.repair(folder);
  }
  // After both repairs a plain run installs the city; the failed runs left no finished copy, so
  // exactly one is expected.
  run(261);
  EXPECT_EQ(cell(261).isDownload, CityDownload::kStateInstalled);
  EXPECT_EQ(cityMark(261), 1);
  EXPECT_EQ(hotspots(261), 50u);
  ASSERT_EQ(http->finished.size(), 1u);
  EXPECT_TRUE(http->finished[0] == readAll(server->packageFile("hangzhou.zip"))) << "byte for byte";
}

}  // namespace
}  // namespace wandora
