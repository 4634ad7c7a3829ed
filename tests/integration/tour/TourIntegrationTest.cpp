// The tours of the app, played by the real program in an offscreen window
// against the demo guide server, as `scripts/run` plays them without a display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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

class TourIntegrationTest : public ::testing::Test {
 protected:
  TourIntegrationTest() {
    char folder[] = "/tmp/wandora-tour-XXXXXX";
    if (mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp");
    root_ = folder;
    fs::create_directories(root_ / "home");
    // No update reminder over the screens being shown.
    std::ofstream(root_ / "home" / "preferences.json") << R"({"update_preference": false})";
  }
  ~TourIntegrationTest() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Plays a tour; the exit status of the program, its output in `log`.
  int play(const std::string& tour, std::string& log) {
    const std::string command =
        "QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 " + quoted(WANDORA_APP) + " --home " +
        quoted((root_ / "home").string()) + " --config " + quoted("Web API=" + server_.api()) + " --config " +
        quoted("Web site=" + server_.site()) + " --config " + quoted("Web dimg=" + server_.dimg()) +
        " --tour " + tour + " --screenshots " + quoted(shots().string()) + " > " +
        quoted((root_ / "log.txt").string()) + " 2>&1";
    const int status = std::system(command.c_str());
    log = readAll(root_ / "log.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path shots() const { return root_ / "shots"; }

  testing::GuideServerProcess server_;
  fs::path root_;
};

TEST_F(TourIntegrationTest, FirstVisitChoosesACityThroughTheScreensAndPicturesEachStep) {
  std::string log;
  ASSERT_EQ(play("first-visit", log), 0) << log;
  const auto cities = readAll(shots() / "city-selection.png");
  const auto home = readAll(shots() / "home.png");
  ASSERT_GT(cities.size(), 1000u) << "a picture of the city selection";
  ASSERT_GT(home.size(), 1000u) << "a picture of the home screen";
  EXPECT_EQ(cities.substr(1, 3), "PNG");
  EXPECT_NE(cities, home) << "two different screens";
  // The city was chosen through the screens: the data area remembers it.
  EXPECT_TRUE(fs::exists(root_ / "home" / "Documents"));
}

TEST_F(TourIntegrationTest, ATourThatCannotGoOnStopsWithItsStepAndReason) {
  std::ofstream(root_ / "broken.tour") << "wait idle\nexpect WDRSelectCityController\ntap \"不存在的城市\"\n";
  std::string log;
  EXPECT_EQ(play(quoted((root_ / "broken.tour").string()), log), 1);
  EXPECT_NE(log.find("line 3: tap \"不存在的城市\": no view on screen"), std::string::npos) << log;
}

}  // namespace
}  // namespace wandora
