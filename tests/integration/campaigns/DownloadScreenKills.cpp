// Kills while a city is downloaded and installed from the app's own downloads
// screen. The child runs the whole app headless against the reference guide
// server, through the driver as a finger would: the member tab, the download
// centre, the city's start button; it waits until the city is installed. Its
// package comes from a parent's server that sends it slowly (so a kill lands
// anywhere in the transfer), with an ETag, Range and If-Range.
//
// Kills land at a random moment of the transfer, or during the unpack and
// install. A restart in the same data area must find the download stopped
// and offering to resume (not "downloading"), resume the partial file from
// where it was cut, and reach exactly the install of a run without kills:
// the city's rows and the media files the same, byte for byte.
#include <httplib.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "KillHarness.h"
#include "app/AppScreens.h"
#include "core/WDRSysConfig.h"
#include "integration/GuideServerProcess.h"
#include "packages/CityDownload.h"
#include "platform/Log.h"
#include "platform/SystemServices.h"
#include "platform/testing/TestContext.h"
#include "screens/common/AppContext.h"
#include "screens/shell/wandora_iphoneAppDelegate.h"
#include "server/WDRAppCache.h"
#include "store/dao/WDRCityCellDao.h"
#include "store/dao/WDRCityDao.h"
#include "testing/LocalHttpServer.h"
#include "ui/TextField.h"
#include "ui/testing/Driver.h"

namespace wandora::kills {
namespace {

// 杭州 of the demo data: the largest package (with audio), so a cut lands
// with part of it on disk.
constexpr int kCity = 261;
constexpr const char* kCityName = "杭州";
constexpr const char* kPackage = "hangzhou.zip";
constexpr int kFirstTabTag = 22222;
constexpr int kMemberTab = 3;
// The transfer is cut into this many slices, each sent after a pause.
constexpr int kSlices = 60;
constexpr auto kSlicePause = std::chrono::milliseconds(15);

// Exit codes of the child, so the parent can tell what went wrong.
constexpr int kLeftDownloading = 4;  // a record still "downloading" after the restart
constexpr int kNotResumable = 5;     // the row offers no start button
constexpr int kNotInstalled = 6;

// The city's content as a dump that leaves out times and the rows the
// application writes for itself (news, statistics, store values).
const std::vector<std::string> kContent = {"SELECT ID,NAME,IS_DOWNLOAD FROM SM_T_CITY ORDER BY ID",
                                           "SM_T_HOTSPOT",
                                           "SM_T_HOTSPOT_TYPE",
                                           "SM_T_NOTE",
                                           "SM_T_NOTE_TYPE",
                                           "SM_T_IMG",
                                           "SM_T_ACTIVITY",
                                           "SM_T_ACTIVITYHOTSPOT",
                                           "SM_T_TRAVELLINE",
                                           "SM_T_HOTSPOTLINE",
                                           "SM_T_TRAVELSPOT",
                                           "SM_T_TRAVELSPOTSPOT",
                                           "SM_T_CITYCELL"};

// ---- the child: the app, driven as a user would ---------------------------

// The whole app in this process on the data area `home`, against the guide
// addresses "api site dimg".
class App {
 public:
  App(const fs::path& home, const std::string& addresses) {
    std::istringstream words(addresses);
    std::string api, site, dimg;
    words >> api >> site >> dimg;
    platform::closeLog();  // quiet: many runs
    registerAppScreens(appContext_.registry());
    auto& c = test_.context();
    // The test context's own folder goes at once: a killed run leaves none.
    std::error_code ec;
    fs::remove(c.home, ec);
    ownHome_ = c.home;
    c.home = home;
    c.preferences = std::make_shared<platform::JsonFilePreferences>(home / "preferences.json");
    c.configOverrides[WDRSysConfig::kWebApiKey] = api;
    c.configOverrides[WDRSysConfig::kWebSiteKey] = site;
    c.configOverrides[WDRSysConfig::kWebDimgKey] = dimg;
    c.services["processExit"] = std::make_shared<platform::RecordingProcessExit>();
    c.services["urlOpener"] = std::make_shared<platform::RecordingUrlOpener>();
    app_ = std::make_unique<wandora_iphoneAppDelegate>(appContext_);
    app_->didFinishLaunching();
    step();
    while (driver_.alert())
      driver_.pressAlertButton(0);  // the newer-version reminder
  }
  ~App() {
    step();
    app_.reset();
    // The data area belongs to the parent: the test context removes its
    // own (gone) folder instead.
    test_.context().home = ownHome_;
  }

  void step() {
    driver_.settle();
    driver_.advance(1.0);
    driver_.settle();
  }
  bool tapLabelled(const std::string& label) {
    auto* view = driver_.findByAccessibilityLabel(label);
    if (view == nullptr || view->hidden()) return false;
    driver_.tap(*view);
    step();
    return true;
  }
  void fill(const std::string& caption, const std::string& text) {
    if (auto* field = dynamic_cast<ui::TextField*>(driver_.findByAccessibilityLabel(caption)))
      driver_.type(*field, text);
  }
  void openMemberTab() {
    driver_.tapTag(kFirstTabTag + kMemberTab);
    step();
  }
  // Waits for the work the last tap queued (the download and install).
  bool settle() { return test_.settle(std::chrono::seconds(120)); }

  platform::testing::TestContext test_;
  ui::testing::Driver driver_{test_};
  AppContext appContext_;
  std::unique_ptr<wandora_iphoneAppDelegate> app_;
  fs::path ownHome_;
};

bool installed() {
  auto record = WDRCityCellDao().searchDownloadWithCityId(kCity);
  auto city = WDRCityDao().getCity(kCity);
  return record && record->isDownload == CityDownload::kStateInstalled && city && city->isDownload == 1;
}

}  // namespace

// A first start: the user chooses 北京 and registers, so the download centre
// opens without a login.
int downloadScreenPrepareChild(const fs::path& home, const std::string& addresses, int readyFd) {
  fs::create_directories(home);
  signalReady(readyFd);
  App app(home, addresses);
  app.driver_.tapText("北京");
  app.step();
  app.openMemberTab();
  if (!app.tapLabelled("我的收藏")) return 2;
  app.driver_.pressAlertButton("登录");
  app.step();
  app.driver_.tapText("注册");
  app.step();
  app.fill("手机号码", "13655557777");
  app.fill("密码", "kills1");
  app.fill("确认密码", "kills1");
  app.driver_.tapText("注册");
  app.step();
  if (app.driver_.alert()) app.driver_.pressAlertButton(0);
  app.step();
  return WDRAppCache::getIsLogin() ? 0 : 2;
}

// A start of the app that downloads the city from the downloads screen, or
// resumes what an earlier run left; ends once the city is installed.
int downloadScreenChild(const fs::path& home, const std::string& addresses, int readyFd) {
  App app(home, addresses);
  // The start-up has run: no download is running, so none may read as one.
  if (auto record = WDRCityCellDao().searchDownloadWithCityId(kCity)) {
    const auto state = record->isDownload;
    if (state == CityDownload::kStateDownloading || state == CityDownload::kStateUnpacking ||
        state == CityDownload::kStateInstalling)
      return kLeftDownloading;
  }
  app.openMemberTab();
  if (!app.tapLabelled("下载中心")) return 2;
  signalReady(readyFd);
  if (installed()) return 0;  // the last run was cut after the install
  if (!app.tapLabelled(std::string("下载") + kCityName)) return kNotResumable;
  app.settle();
  app.driver_.advance(1.0);
  return installed() ? 0 : kNotInstalled;
}

namespace {

// ---- the parent -----------------------------------------------------------

// Sends the package files of the guide server slowly, with an ETag, and
// continues them from a Range under a matching If-Range; every other request
// goes on to the guide server. Keeps where each package answer started.
class SlowPackages {
 public:
  explicit SlowPackages(const testing::GuideServerProcess& guide) : guide_(guide) {
    std::string host = guide.base();
    host.pop_back();
    server_.server().Get(".*", [this, host](const httplib::Request& req, httplib::Response& res) {
      if (req.path.size() > 4 && req.path.substr(req.path.size() - 4) == ".zip") {
        sendPackage(req, res);
        return;
      }
      httplib::Client client(host);
      if (auto answer = client.Get(req.path, req.params, httplib::Headers{})) {
        res.status = answer->status;
        res.set_content(answer->body, answer->get_header_value("Content-Type"));
      } else {
        res.status = 502;
      }
    });
  }
  // The guide server's addresses with this server as the web site.
  std::string addresses() const { return guide_.api() + " " + server_.url("/site/") + " " + guide_.dimg(); }
  std::vector<std::size_t> starts() {
    std::lock_guard lock(mutex_);
    return starts_;
  }
  void forget() {
    std::lock_guard lock(mutex_);
    starts_.clear();
  }
  const std::string& package() {
    if (package_.empty()) package_ = readAll(guide_.packageFile(kPackage));
    return package_;
  }

 private:
  void sendPackage(const httplib::Request& req, httplib::Response& res) {
    const_cast<httplib::Request&>(req).ranges.clear();
    const std::string& content = package();
    const std::string etag = "\"" + std::string(kPackage) + "-1\"";
    res.set_header("ETag", etag);
    std::size_t from = 0;
    const auto range = req.get_header_value("Range");
    if (range.rfind("bytes=", 0) == 0 && req.get_header_value("If-Range") == etag) {
      from = std::stoull(range.substr(6));
      if (from >= content.size()) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(content.size()));
        return;
      }
      res.status = 206;
      res.set_header("Content-Range", "bytes " + std::to_string(from) + "-" +
                                          std::to_string(content.size() - 1) + "/" +
                                          std::to_string(content.size()));
    }
    {
      std::lock_guard lock(mutex_);
      starts_.push_back(from);
    }
    const std::size_t slice = content.size() / kSlices + 1;
    res.set_content_provider(
        content.size() - from, "application/zip",
        [&content, from, slice](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          std::this_thread::sleep_for(kSlicePause);
          const std::size_t at = from + offset;
          return sink.write(content.data() + at, std::min(slice, content.size() - at));
        });
  }

  const testing::GuideServerProcess& guide_;
  testing::LocalHttpServer server_;
  std::string package_;
  std::mutex mutex_;
  std::vector<std::size_t> starts_;
};

// The city's content; the media paths it holds name the data area, which
// differs from run to run.
std::string contentOf(const Database& db, const fs::path& home) {
  std::string rows = db.rows(kContent);
  const std::string area = home.string();
  for (auto at = rows.find(area); at != std::string::npos; at = rows.find(area, at))
    rows.replace(at, area.size(), "<data area>");
  return rows;
}

// Every file under the data area's images and audio folders, by name.
std::map<std::string, std::string> media(const fs::path& home) {
  std::map<std::string, std::string> files;
  for (const char* folder : {"images", "audio"}) {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(home / "Documents" / folder, ec)) {
      if (entry.is_regular_file())
        files[fs::relative(entry.path(), home / "Documents").string()] = readAll(entry.path());
    }
  }
  return files;
}

// The names in a folder, sorted.
std::vector<std::string> listing(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// No half file under a final name: every media file is the clean run's, and
// the package, when it sits under its name, is whole.
void checkFinalNames(const fs::path& home, const std::map<std::string, std::string>& cleanMedia,
                     const std::string& package, std::vector<std::string>& problems) {
  for (const auto& [name, bytes] : media(home)) {
    auto clean = cleanMedia.find(name);
    if (clean != cleanMedia.end() && clean->second != bytes) problems.push_back("half media file " + name);
  }
  const fs::path final = home / "Documents" / "zip" / kPackage;
  if (fs::exists(final) && readAll(final) != package) problems.push_back("half package under its name");
  const fs::path part = final.string() + ".tmp";
  if (fs::exists(part) && package.compare(0, fs::file_size(part), readAll(part)) != 0)
    problems.push_back("the partial package is not a prefix of the package");
}

std::string childFailure(const ChildRun& run) {
  switch (run.status) {
    case kLeftDownloading:
      return "after the restart the download still read as running";
    case kNotResumable:
      return "after the restart the row offered no start";
    case kNotInstalled:
      return "the run ended without the city installed";
    default:
      return "the run failed with status " + std::to_string(run.status);
  }
}

// The state of the city's download record, read while the child writes it.
int recordState(const Database& db) {
  const auto text = db.text("SELECT is_download FROM SM_T_CITYCELL WHERE city_id=" + std::to_string(kCity));
  return std::atoi(text.c_str());  // 0 without a record
}

// What a cut left, for the report of a failed restart: the download record,
// the city's mark and the zip folder.
std::string whatIsLeft(const fs::path& home) {
  const Database db(databaseFile(home));
  std::string text = "record " + std::to_string(recordState(db)) + ", city mark " +
                     db.text("SELECT IS_DOWNLOAD FROM SM_T_CITY WHERE ID=" + std::to_string(kCity)) +
                     ", zip [";
  for (const auto& name : listing(home / "Documents" / "zip"))
    text += " " + name;
  return text + " ]";
}

}  // namespace

Tally downloadScreenCampaign(const fs::path& work, int kills, std::mt19937_64& random) {
  Tally tally;
  testing::GuideServerProcess guide;
  SlowPackages packages(guide);
  const std::string addresses = packages.addresses();
  const std::string& package = packages.package();

  const fs::path prepared = work / "screen-prepared";
  const auto prepare = runChild("download-screen-prepare", prepared, addresses, std::nullopt);
  const fs::path clean = work / "screen-clean";
  copyHome(prepared, clean);
  const auto cleanRun = runChild("download-screen", clean, addresses, std::nullopt);
  const std::string expected = contentOf(Database(databaseFile(clean)), clean);
  const auto cleanMedia = media(clean);
  const auto cleanPackages = listing(clean / "Documents" / "zip");
  if (prepare.status != 0 || cleanRun.status != 0 || package.empty() || cleanMedia.empty()) {
    tally.lost = 1;
    tally.problems.push_back("download-screen: the clean run failed (" + childFailure(cleanRun) + ")");
    return tally;
  }

  // From the tap on the start button to the city installed.
  std::uniform_int_distribution<long long> moment(0, cleanRun.afterReady.count());
  std::uniform_int_distribution<int> afterInstallStarts(0, 40);
  fs::path home;
  for (int k = 0; k < kills; ++k) {
    // A data area is used until the city is installed in it: a run cut
    // every third time is left for the next cut to resume.
    if (home.empty()) {
      home = work / ("screen-" + std::to_string(k));
      copyHome(prepared, home);
    }
    packages.forget();
    // Every other kill waits for the unpack and install, the others land
    // anywhere in the run.
    ChildRun run;
    if (k % 2 == 1) {
      const Database watched(databaseFile(home));
      run =
          runChild("download-screen", home, addresses, std::chrono::milliseconds(afterInstallStarts(random)),
                   [&] { return recordState(watched) >= CityDownload::kStateUnpacking; });
    } else {
      run = runChild("download-screen", home, addresses, std::chrono::microseconds(moment(random)));
    }
    ++tally.tried;
    tally.cut += run.killed ? 1 : 0;
    std::vector<std::string> problems;
    if (!run.killed && run.status != 0) problems.push_back(childFailure(run));
    {
      Database db(databaseFile(home));
      const auto integrity = db.text("PRAGMA integrity_check");
      if (integrity != "ok") problems.push_back("integrity_check: " + integrity);
    }
    checkFinalNames(home, cleanMedia, package, problems);
    if (run.killed && k % 3 == 2 && problems.empty()) {
      tally.count("download-screen", k, problems);
      continue;
    }
    // A part kept with its validator must be continued, not fetched again.
    const fs::path packageFile = home / "Documents" / "zip" / kPackage;
    const fs::path part = packageFile.string() + ".tmp";
    const bool validated = fs::exists(platform::validatorFile(packageFile));
    const std::size_t cutAt = validated && fs::exists(part) ? fs::file_size(part) : 0;
    packages.forget();
    const std::string left = whatIsLeft(home);
    const auto again = runChild("download-screen", home, addresses, std::nullopt);
    if (again.killed || again.status != 0)
      problems.push_back("the restart: " + childFailure(again) + " (the cut left " + left + ")");
    const auto starts = packages.starts();
    if (cutAt > 0 && (starts.empty() || starts.front() != cutAt))
      problems.push_back("the restart did not resume the partial package at " + std::to_string(cutAt));
    {
      Database db(databaseFile(home));
      if (db.text("PRAGMA integrity_check") != "ok") problems.push_back("integrity_check after the restart");
      if (contentOf(db, home) != expected) problems.push_back("the install differs from a clean one");
    }
    if (media(home) != cleanMedia) problems.push_back("the media files differ from a clean install");
    if (listing(home / "Documents" / "zip") != cleanPackages)
      problems.push_back("the zip folder holds more than after a clean install");
    checkFinalNames(home, cleanMedia, package, problems);
    tally.count("download-screen", k, problems);
    fs::remove_all(home);
    home.clear();
  }
  return tally;
}

}  // namespace wandora::kills
