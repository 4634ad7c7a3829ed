// wandora-guide-server: the reference guide server on loopback.
//
//   wandora-guide-server [--port N] [--data DIR] [--demo] [--advertise-version V] [--fault SPEC]...
//
// The newest client version it reports is the app's own, so a client built
// from the same tree is not offered an update; --advertise-version offers V.
//
// Once listening it prints its three base addresses ("Web API: ...",
// "Web site: ...", "Web dimg: ...") so scripts and tests can find it.

#include <pthread.h>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "DemoQrCodes.h"
#include "GuideServer.h"
#include "MemberSeeder.h"
#include "Seeder.h"
#include "modules/Modules.h"

namespace {

void usage() {
  std::cerr << "usage: wandora-guide-server [--port N] [--host ADDR] [--data DIR] [--demo] [--demo-dir DIR]\n"
               "                            [--advertise-version VERSION]\n"
               "                            [--fault "
               "delay=MS|http500|badjson|nulllists|drop=BYTES|empty|huge=BYTES|redirect|portal[@PATH]]...\n";
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8600;
  std::string host = "127.0.0.1";
  std::string data;
  bool demo = false;
  std::string demoDir = WANDORA_GUIDE_DEMO_DIR;
  std::string audioDir = WANDORA_GUIDE_DEMO_AUDIO_DIR;
  std::vector<guide::Fault> faults;
  std::string advertisedVersion;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--port")
      port = std::atoi(value().c_str());
    else if (arg == "--host")
      host = value();
    else if (arg == "--data")
      data = value();
    else if (arg == "--demo")
      demo = true;
    else if (arg == "--demo-dir")
      demoDir = value();
    else if (arg == "--audio-dir")
      audioDir = value();
    else if (arg == "--advertise-version")
      advertisedVersion = value();
    else if (arg == "--fault") {
      auto fault = guide::Fault::parse(value());
      if (!fault) {
        usage();
        return 2;
      }
      faults.push_back(*fault);
    } else {
      usage();
      return 2;
    }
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
