// wandora-guide-server: the reference guide server on loopback.
//
//   wandora-guide-server [--port N] [--host ADDR] [--data DIR] [--demo] [--advertise-version V] [--fault
//   SPEC]...
//   (--help lists every option)
//
// The newest client version it reports is the app's own, so a client built
// from the same tree is not offered an update; --advertise-version offers V.
//
// Once listening it prints its three base addresses ("Web API: ...",
// "Web site: ...", "Web dimg: ...") so scripts and tests can find it.

#include <pthread.h>
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "DemoQrCodes.h"
#include "GuideServer.h"
#include "MemberSeeder.h"
#include "Seeder.h"
#include "modules/Modules.h"
#include "platform/InstallPaths.h"

namespace {

namespace fs = std::filesystem;

const char* const kProgram = "wandora-guide-server";

// The demo data set: installed beside the program (share/wandora/guide-demo),
// else the build tree's (the source folder and the commentary made at build
// time).
struct DemoFolders {
  fs::path data;
  fs::path audio;
};

DemoFolders defaultDemoFolders() {
  const auto installed = platform::installedDataFolder() / "guide-demo";
  std::error_code ec;
  if (fs::is_regular_file(installed / "cities.json", ec) || !platform::runsFromBuildTree())
    return {installed, installed / "audio"};
  return {WANDORA_GUIDE_DEMO_DIR, WANDORA_GUIDE_DEMO_AUDIO_DIR};
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8600;
  std::string host = "127.0.0.1";
  std::string data;
  bool demo = false;
  const auto demoFolders = defaultDemoFolders();
  std::string demoDir = demoFolders.data.string();
  std::string audioDir = demoFolders.audio.string();
  std::vector<std::string> faultSpecs;
  std::string advertisedVersion;

  CLI::App cli{
      "The reference guide server on loopback. Once listening it prints its three base addresses\n"
      "(\"Web API: ...\", \"Web site: ...\", \"Web dimg: ...\").",
      kProgram};
  cli.set_version_flag("--version", std::string(kProgram) + " " + WANDORA_VERSION);
  cli.add_option("--port", port, "port to listen on; 0 takes a free one")
      ->type_name("N")
      ->check(CLI::Range(0, 65535).description(""))
      ->capture_default_str();
  cli.add_option("--host", host, "address to listen on")->type_name("ADDR")->capture_default_str();
  cli.add_option("--data", data, "data folder (default: a new folder in /tmp)")->type_name("DIR");
  cli.add_flag("--demo", demo, "seed the demo data set (cities, sights, members)");
  cli.add_option("--demo-dir", demoDir, "the demo data set's folder")
      ->type_name("DIR")
      ->capture_default_str();
  cli.add_option("--audio-dir", audioDir, "the demo's spoken commentary (MP3 files)")
      ->type_name("DIR")
      ->capture_default_str();
  cli.add_option("--advertise-version", advertisedVersion,
                 "the newest client version to report (default: the app's own)")
      ->type_name("VERSION");
  cli.add_option(
         "--fault", faultSpecs,
         "answer with a fault (repeatable): delay=MS, http500, badjson, nulllists, drop=BYTES, empty,\n"
         "huge=BYTES, redirect[@PATH], portal[@PATH]")
      ->type_name("SPEC")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->expected(1)
      ->allow_extra_args(false)
      ->check(CLI::Validator(
          [](std::string& spec) {
            return guide::Fault::parse(spec) ? std::string() : "not a fault: " + spec;
          },
          ""));
  // A switch given twice keeps its last value, as it always has.
  for (auto* option : cli.get_options()) {
    if (option->get_multi_option_policy() == CLI::MultiOptionPolicy::Throw)
      option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(e);
    std::cerr << kProgram << ": " << e.what() << " (" << kProgram << " --help lists the options)\n";
    return 2;
  }
  std::vector<guide::Fault> faults;
  for (const auto& spec : faultSpecs)
    faults.push_back(*guide::Fault::parse(spec));
  if (demo && !fs::is_regular_file(fs::path(demoDir) / "cities.json")) {
    std::cerr << kProgram << ": no demo data in " << demoDir << "\n";
    return 1;
  }

  if (data.empty()) {
    char pattern[] = "/tmp/wandora-guide-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      std::cerr << "cannot create a data folder\n";
      return 1;
    }
    data = pattern;
  }

  // Signals are taken by a waiting thread that stops the server.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  try {
    guide::GuideServer server(data);
    server.setAdvertisedVersion(advertisedVersion);
    if (demo) {
      guide::seedDemo(server, demoDir, audioDir);
      guide::seedMemberDemo(server);
    } else if (server.db().empty())
      std::cerr << "note: the data file is empty; start with --demo for the demo data\n";
    guide::registerAllModules(server);
    for (const auto& fault : faults)
      server.faults().add(fault);
    if (server.bind(host, port) < 0) {
      std::cerr << "cannot listen on " << host << ":" << port << "\n";
      return 1;
    }
    std::cout << "Web API: " << server.apiUrl() << "\n"
              << "Web site: " << server.siteUrl() << "\n"
              << "Web dimg: " << server.dimgUrl() << std::endl;
    // The codes of the demo's sign-in points carry the site's address, so
    // they are drawn once it is known.
    if (demo) std::cout << "QR codes: " << guide::writeDemoQrCodes(server).string() << std::endl;
    std::thread([&server, signals]() {
      int received = 0;
      sigwait(&signals, &received);
      server.stop();
    }).detach();
    server.listen();
  } catch (const std::exception& e) {
    std::cerr << "wandora-guide-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
