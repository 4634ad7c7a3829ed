// Kill campaign: runs a real write in a child process, kills it with SIGKILL
// at a random moment, and checks what is left:
//   * the database passes "PRAGMA integrity_check";
//   * the write is wholly done or not at all (a city's rows, a favourites
//     synchronisation, an upload's sent rows, a clearing of the local data,
//     a city downloaded and installed from the downloads screen);
//   * no half file sits under a final name (pictures, packages);
//   * the next run of the same operation succeeds.
// Prints tried / whole / lost per operation and fails when anything was lost.
//
//   kill_campaign [--kills N] [--seed S]
//                 [--operations import,download,favourites,statistics,clearing,
//                               download-screen]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KillHarness.h"
#include "core/WDRSysConfig.h"
#include "packages/WDRPackService.h"
#include "platform/Context.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "testing/LocalHttpServer.h"

namespace fs = std::filesystem;
using namespace wandora;
using namespace wandora::kills;

namespace {

// The city id the package declares; runImport succeeds only when installFiles returns it, and
// every count query filters on it.
constexpr int kCityId = 9001;
// Hotspot rows written into the package; a whole import leaves exactly this many rows for kCityId.
constexpr int kHotspots = 20000;
// Distinct pictures; hotspot i points at picture i % 200, so each picture is shared by 100
// hotspots.
constexpr int kPictures = 200;

// ---- the child side: one run of an operation in a fresh process ----------

int runImport(const fs::path& home, const std::string& package, int readyFd) {
  // Installs the data area first; the folder paths read below come from it.
  useDataArea(home);
  if (!WDRSysConfig::initDataBase()) return 2;
  // Each run installs from a fresh full copy of the package under the zip folder; removing it
  // first drops whatever a killed earlier run left there.
  const fs::path unpacked = fs::path(WDRSysConfig::getZipForderPath()) / "bigcity";
  fs::remove_all(unpacked);
  fs::copy(package, unpacked, fs::copy_options::recursive);
  // Signalled only after the copy, so the parent's kill moment falls within installFiles and not
  // within the test's own setup.
  signalReady(readyFd);
  // Exit 0 only when installFiles reports kCityId; any other value gives 1.
  return WDRPackService::installFiles(unpacked.string(), std::nullopt) == kCityId ? 0 : 1;
}

int runDownload(const fs::path& home, const std::string& url, int readyFd) {
  useDataArea(home);
  platform::DownloadRequest request;
  request.url = url;
  // The final name that downloadCampaign checks; the campaign expects the partial data beside it
  // as bigcity.zip.tmp.
  request.destination = fs::path(WDRSysConfig::getZipForderPath()) / "bigcity.zip";
  signalReady(readyFd);
  // The exit status carries only whether the download reported ok.
  auto result = platform::http().download(request, {}, nullptr);
  return result.ok ? 0 : 1;
}

// args holds the program path, "--child", the operation, home, argument and the ready pipe's
// descriptor; an unknown operation exits with 2.
int child(const std::vector<std::string>& args) {
  // --child <operation> <home> <argument> <ready fd>
  static const std::map<std::string, ChildEntry> entries = {
      {"import", runImport},
      {"download", runDownload},
      {"favourites", favouritesSyncChild},
      {"statistics", statisticsUploadChild},
      {"clearing", cacheClearingChild},
      {"init-store", initStoreChild},
      {"download-screen-prepare", downloadScreenPrepareChild},
      {"download-screen", downloadScreenChild},
  };
  auto entry = entries.find(args.at(2));
  if (entry == entries.end()) return 2;
  // The descriptor arrives as text because the pipe's write end survives the exec under the same
  // number.
  return entry->second(args.at(3), args.at(4), std::stoi(args.at(5)));
}

// ---- the parent side ------------------------------------------------------

// The package of a large city: 20,000 hotspots and 200 pictures.
void writeBigCity(const fs::path& folder) {
  // The city file carries kCityId; the hotspot array gets a comma before every element but the
  // first, so it reads as one JSON array.
  fs::create_directories(folder / "img");
  std::ofstream(folder / "city_info.json")
      << "{\"id\":" << kCityId << ",\"name\":\"Big City\",\"cityUpdateDate\":\"2026-12-01 10:00:00\"}";
  std::ofstream hotspots(folder / "hotspot_info.json");
  hotspots << "[";
  for (int i = 1; i <= kHotspots; ++i) {
    hotspots << (i > 1 ? "," : "") << "{\"id\":" << i << ",\"name\":\"Hotspot " << i
             << "\",\"intro\":\"A place worth a visit, number " << i
             << "\",\"latitude\":30.2,\"longitude\":120.1,\"typeId\":1,\"smaImg\":\"img/p" << (i % kPictures)
             << ".jpg\"}";
  }
  hotspots << "]";
  for (int i = 0; i < kPictures; ++i) {
    std::ofstream picture(folder / "img" / ("p" + std::to_string(i) + ".jpg"), std::ios::binary);
    // Picture i is 20000 + i bytes of one letter, so p0 is 20000 bytes of 'A' and p27 is 20027
    // bytes of 'B'; a cut copy then differs from its source.
    picture << std::string(20000 + i, static_cast<char>('A' + i % 26));
  }
}

// Pictures under their final name must be whole copies of the package's.
void checkPictures(const fs::path& home, const fs::path& package, std::vector<std::string>& problems) {
  // A missing images folder sets ec and yields no entries, so a run that never reached the
  // pictures passes; only files whose name also exists in the package are compared byte for byte.
  const fs::path images = home / "Documents" / "images";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(images, ec)) {
    const auto source = package / "img" / entry.path().filename();
    if (fs::exists(source) && readAll(entry.path()) != readAll(source))
      problems.push_back("half picture " + entry.path().filename().string());
  }
}

Tally importCampaign(const fs::path& work, int kills, std::mt19937_64& random) {
  Tally tally;
  const fs::path package = work / "bigcity";
  writeBigCity(package);
  // A clean run gives the expected counts and the time the import takes.
  const fs::path cleanHome = work / "clean-import";
  // The clean duration runs from fork to exit, while kills are timed from the ready signal, so
  // some drawn moments fall after the child has finished and those runs count as not cut.
  const auto start = std::chrono::steady_clock::now();
  auto clean = runChild("import", cleanHome, package.string(), std::nullopt);
  const auto duration =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  Database cleanDb(databaseFile(cleanHome));
  const std::string expected =
      cleanDb.text("SELECT count(*) FROM SM_T_HOTSPOT WHERE CITY_ID=" + std::to_string(kCityId));
  // Without a working clean import there is no reference count, so the campaign stops with one
  // loss.
  if (clean.status != 0 || expected != std::to_string(kHotspots)) {
    tally.problems.push_back("clean import failed (status " + std::to_string(clean.status) + ", " + expected +
                             " hotspots)");
    tally.lost = 1;
    return tally;
  }
  // Uniform kill delay in microseconds, between zero and the clean run's length.
  std::uniform_int_distribution<long long> moment(0, duration.count());
  for (int k = 0; k < kills; ++k) {
    // A fresh data area per kill, removed at the end of the iteration.
    const fs::path home = work / ("import-" + std::to_string(k));
    auto run = runChild("import", home, package.string(), std::chrono::microseconds(moment(random)));
    ++tally.tried;
    tally.cut += run.killed ? 1 : 0;
    std::vector<std::string> problems;
    {
      // The scope closes this connection before checkPictures and the next import run.
      Database db(databaseFile(home));
      if (db.text("PRAGMA integrity_check") != "ok") problems.push_back("integrity_check failed");
      const auto hotspots =
          db.text("SELECT count(*) FROM SM_T_HOTSPOT WHERE CITY_ID=" + std::to_string(kCityId));
      const auto cities = db.text("SELECT count(*) FROM SM_T_CITY WHERE ID=" + std::to_string(kCityId));
      // The city must be all there (20000 hotspots and one city row) or all missing; for example,
      // 7000 hotspots with no city row counts as a half city.
      const bool absent = hotspots == "0" && cities == "0";
      const bool whole = hotspots == expected && cities == "1";
      if (!absent && !whole)
        problems.push_back("half city: " + hotspots + " hotspots, " + cities + " city rows");
      // A run that the kill never reached must have finished the import.
      if (!run.killed && !whole) problems.push_back("finished without the city");
    }
    checkPictures(home, package, problems);
    // The same operation on the left-over data area must succeed and end with the full hotspot
    // count; pictures are checked again after it.
    auto again = runChild("import", home, package.string(), std::nullopt);
    Database after(databaseFile(home));
    if (again.status != 0 ||
        after.text("SELECT count(*) FROM SM_T_HOTSPOT WHERE CITY_ID=" + std::to_string(kCityId)) != expected)
      problems.push_back("the next import failed");
    checkPictures(home, package, problems);
    if (problems.empty()) {
      ++tally.whole;
    } else {
      ++tally.lost;
      for (auto& p : problems)
        tally.problems.push_back("import #" + std::to_string(k) + ": " + p);
    }
    fs::remove_all(home);
  }
  return tally;
}

Tally downloadCampaign(const fs::path& work, int kills, std::mt19937_64& random) {
  Tally tally;
  // A package served slowly enough to be cut anywhere, with Range and If-Range.
  std::string content;
  // The fixed seed 7 gives the same 4 MiB of bytes every time, so files can be compared with
  // content.
  std::mt19937 bytes(7);
  for (int i = 0; i < 4 * 1024 * 1024; ++i)
    content += static_cast<char>(bytes() & 0xFF);
  wandora::testing::LocalHttpServer server;
  const std::string etag = "\"bigcity-1\"";
  server.server().Get("/bigcity.zip", [&](const httplib::Request& req, httplib::Response& res) {
    // Empties the parsed ranges so that only this handler's own Range handling shapes the reply.
    const_cast<httplib::Request&>(req).ranges.clear();
    res.set_header("ETag", etag);
    std::size_t from = 0;
    const auto range = req.get_header_value("Range");
    // Resumes only for a "bytes=" Range whose If-Range matches the ETag. stoull reads the start
    // and stops at the dash, so "bytes=1048576-" yields a 206 with "bytes
    // 1048576-4194303/4194304". Anything else gets the whole body with status 200.
    if (range.rfind("bytes=", 0) == 0 && req.get_header_value("If-Range") == etag) {
      from = std::stoull(range.substr(6));
      res.status = 206;
      res.set_header("Content-Range", "bytes " + std::to_string(from) + "-" +
                                          std::to_string(content.size() - 1) + "/" +
                                          std::to_string(content.size()));
    }
    auto body = std::make_shared<std::string>(content.substr(from));
    res.set_content_provider(
        body->size(), "application/zip", [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          // Each call sends at most 64 KiB after a 2 ms pause, so 4 MiB takes at least 64 pauses
          // and a kill can land at many points of the transfer.
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return sink.write(body->data() + offset, std::min<std::size_t>(65536, body->size() - offset));
        });
  });
  const std::string url = server.url("/bigcity.zip");
  const fs::path cleanHome = work / "clean-download";
  const auto start = std::chrono::steady_clock::now();
  auto clean = runChild("download", cleanHome, url, std::nullopt);
  const auto duration =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  // The clean run must leave exactly the served bytes under the final name.
  if (clean.status != 0 || readAll(cleanHome / "Documents" / "zip" / "bigcity.zip") != content) {
    tally.lost = 1;
    tally.problems.push_back("clean download failed");
    return tally;
  }
  std::uniform_int_distribution<long long> moment(0, duration.count());
  // All cuts land in one data area: each run resumes what the last one left.
  const fs::path home = work / "download";
  const fs::path destination = home / "Documents" / "zip" / "bigcity.zip";
  for (int k = 0; k < kills; ++k) {
    // Removing only the final file keeps the .tmp partial for the next run to resume, while a
    // package finished in an earlier iteration cannot pass for this run's result.
    fs::remove(destination);
    auto run = runChild("download", home, url, std::chrono::microseconds(moment(random)));
    ++tally.tried;
    tally.cut += run.killed ? 1 : 0;
    std::vector<std::string> problems;
    // Whatever sits under the final name must be the whole package.
    if (fs::exists(destination) && readAll(destination) != content)
      problems.push_back("half package taken as whole");
    const fs::path tmp = destination.string() + ".tmp";
    // The partial file must equal the first file_size(tmp) bytes of the package.
    if (fs::exists(tmp) && content.compare(0, fs::file_size(tmp), readAll(tmp)) != 0)
      problems.push_back("the partial file is not a prefix of the package");
    if (!run.killed && run.status != 0) problems.push_back("finished with a failure");
    if (problems.empty() && !fs::exists(destination)) {
      // Every third cut is left for the next cut to resume; the others are
      // finished by a run without a kill.
      if (k % 3 != 2) {
        // This finishing run must complete the package under the final name; for k = 2, 5 and 8
        // the step is skipped and the partial file stays for the next cut.
        auto again = runChild("download", home, url, std::nullopt);
        if (again.status != 0 || readAll(destination) != content)
          problems.push_back("the next download failed");
      }
    }
    if (problems.empty()) {
      ++tally.whole;
    } else {
      ++tally.lost;
      for (auto& p : problems)
        tally.problems.push_back("download #" + std::to_string(k) + ": " + p);
    }
  }
  return tally;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  // The same binary also serves as the child, because runChild re-executes it with --child first.
  if (args.size() > 1 && args[1] == "--child") return child(args);
  int kills = 10;
  std::uint64_t seed = std::random_device{}();
  // download-screen runs only when --operations names it.
  std::string operations = "import,download,favourites,statistics,clearing";
  // Options are read as flag/value pairs; an unknown flag, or a last flag without a value, is
  // skipped.
  for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == "--kills")
      kills = std::stoi(args[i + 1]);
    else if (args[i] == "--seed")
      seed = std::stoull(args[i + 1]);
    else if (args[i] == "--operations")
      operations = args[i + 1];
  }
  std::mt19937_64 random(seed);
  // mkdtemp replaces the X's in place with a unique suffix and creates the folder.
  char folder[] = "/tmp/wandora-kills-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 2;
  const fs::path work = folder;
  // The seed is printed so that a run can be repeated with --seed.
  std::cout << "kill campaign: " << kills << " kills per operation, seed " << seed << std::endl;
  const std::map<std::string, std::function<Tally(const fs::path&, int, std::mt19937_64&)>> campaigns = {
      {"import", importCampaign},
      {"download", downloadCampaign},
      {"favourites", favouritesSyncCampaign},
      {"statistics", statisticsUploadCampaign},
      {"clearing", cacheClearingCampaign},
      {"download-screen", downloadScreenCampaign}};
  int lost = 0;
  std::stringstream wanted(operations);
  // Operations run in the order listed; an unknown name ends the program with 2 before any later
  // campaign runs.
  for (std::string name; std::getline(wanted, name, ',');) {
    auto it = campaigns.find(name);
    if (it == campaigns.end()) {
      std::cerr << "unknown operation " << name << "\n";
      return 2;
    }
    // All campaigns draw from one generator, so a seed reproduces the kill moments only for the
    // same operation list and kill count.
    const auto tally = it->second(work, kills, random);
    std::cout << name << ": tried " << tally.tried << ", whole " << tally.whole << ", lost " << tally.lost
              << " (" << tally.cut << " cut mid-run)" << std::endl;
    for (const auto& problem : tally.problems)
      std::cout << "  " << problem << "\n";
    lost += tally.lost;
  }
  std::error_code ec;
  fs::remove_all(work, ec);
  // Exit 1 when any run of any campaign was lost.
  return lost == 0 ? 0 : 1;
}
