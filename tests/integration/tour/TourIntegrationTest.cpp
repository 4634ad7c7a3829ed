// The tours of the app, played by the real program in an offscreen window
// against the demo guide server configured as `scripts/run` configures it,
// each from a fresh data area with nothing written into it first.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "integration/GuideServerProcess.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string quoted(const std::string& text) {
  return "'" + text + "'";
}

// The names of the tours shipped in resources/tours.
std::vector<std::string> shippedTours() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(WANDORA_TOURS_DIR))
    if (entry.path().extension() == ".tour") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The pictures a tour takes: the names of its `shot` steps.
std::vector<std::string> shotsOf(const std::string& tour) {
  std::vector<std::string> shots;
  std::istringstream in(readAll(fs::path(WANDORA_TOURS_DIR) / (tour + ".tour")));
  std::string verb, name;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    if (words >> verb >> name && verb == "shot") shots.push_back(name);
  }
  return shots;
}

class TourRun {
 public:
  TourRun() {
    char folder[] = "/tmp/wandora-tour-XXXXXX";
    if (mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp");
    root_ = folder;
  }
  ~TourRun() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Plays a tour against the server with every address scripts/run gives
  // (the guide server's three, the three microblog services' and the map
  // provider's); the exit status of the program, its output in `log`.
  int play(const testing::GuideServerProcess& server, const std::string& tour, std::string& log) {
    std::map<std::string, std::string> config = server.clientConfig();
    config["Map provider"] = server.base().substr(0, server.base().size() - 1);
    std::string command = "QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 " + quoted(WANDORA_APP) +
                          " --home " + quoted((root_ / "home").string());
    for (const auto& [key, value] : config)
      command += " --config " + quoted(key + "=" + value);
    command += " --tour " + tour + " --screenshots " + quoted(shots().string()) + " > " +
               quoted((root_ / "log.txt").string()) + " 2>&1";
    const int status = std::system(command.c_str());
    log = readAll(root_ / "log.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path home() const { return root_ / "home"; }
  fs::path shots() const { return root_ / "shots"; }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

class ShippedTour : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedTour, PlaysFromAFreshDataAreaAgainstTheDemoServerAsScriptsRunConfiguresIt) {
  // A server of its own: tours register members and sign in at activities.
  testing::GuideServerProcess server;
  TourRun run;
  ASSERT_FALSE(fs::exists(run.home())) << "nothing is written into the data area first";
  std::string log;
  ASSERT_EQ(run.play(server, GetParam(), log), 0) << log;
  EXPECT_EQ(log.find("without an accessibility name"), std::string::npos)
      << "every button showing only a picture has a name:\n"
      << log;
  for (const auto& shot : shotsOf(GetParam())) {
    const auto picture = readAll(run.shots() / (shot + ".png"));
    ASSERT_GT(picture.size(), 1000u) << shot;
    EXPECT_EQ(picture.substr(1, 3), "PNG") << shot;
  }
  // The app chose its city through the screens: the data area holds its store.
  EXPECT_TRUE(fs::exists(run.home() / "Documents"));
}

INSTANTIATE_TEST_SUITE_P(Tours, ShippedTour, ::testing::ValuesIn(shippedTours()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(TourFailure, ATourThatCannotGoOnStopsWithItsStepAndTheNearestTexts) {
  testing::GuideServerProcess server;
  TourRun run;
  std::ofstream(run.root() / "broken.tour") << "wait idle\nexpect WDRSelectCityController\ntap \"杭洲\"\n";
  std::string log;
  EXPECT_EQ(run.play(server, quoted((run.root() / "broken.tour").string()), log), 1);
  EXPECT_NE(log.find("line 3: tap \"杭洲\": no view on screen: text \"杭洲\" (nearest: \"杭州\""),
            std::string::npos)
      << log;
}

}  // namespace
}  // namespace wandora
