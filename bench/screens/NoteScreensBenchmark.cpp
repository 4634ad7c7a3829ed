// The guide's picture screens on the headless toolkit: opening a note with 30
// pictures (to its first frame: loaded, laid out, strip filled) and paging the
// photo viewer by one page. The pictures are on the device (640 x 480 JPEG).
// Each is compared with a floor measured in the same run: decoding and
// scaling the same pictures alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppScreens.h"
#include "core/WDRImageCache.h"
#include "core/WDRSysConfig.h"
#include "platform/Bitmap.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenNames.h"
#include "screens/guide/GuideServices.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"
#include "ui/testing/Driver.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;
// Sets how many pictures are written, how many the note holds and how many pages the viewer gets.
constexpr int kPictures = 30;

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// For example, k = 3 and "m" give "bench_3_m.jpg".
std::string pictureName(int k, const char* size) { return "bench_" + std::to_string(k) + "_" + size + ".jpg"; }

// Writes the pictures into the data area's image folder.
void writePictures() {
  fs::create_directories(WDRSysConfig::getImageForderPath());
  platform::Bitmap bitmap;
  bitmap.width = 640;
  bitmap.height = 480;
  // Holds RGBA: 640 × 480 × 4 = 1,228,800 bytes.
  bitmap.rgba.resize(static_cast<std::size_t>(bitmap.width * bitmap.height * 4));
  for (int k = 0; k < kPictures; ++k) {
    // The pattern shifts with k, so each of the 30 pictures differs. Taking it modulo 251 keeps
    // every value within a byte.
    for (std::size_t i = 0; i < bitmap.rgba.size(); ++i)
      bitmap.rgba[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(k) * 31) % 251);
    // Encodes each picture once at quality 85. The same bytes are then written under both the "m"
    // and the "b" name.
    const auto bytes = platform::encodeJpeg(bitmap, 85);
    for (const char* size : {"m", "b"}) {
      std::ofstream out(fs::path(WDRSysConfig::getImageForderPath()) / pictureName(k, size), std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
}

WDRNote noteWithPictures() {
  WDRNote note;
  note.noteId = 1;
  note.title = "西湖十景图集";
  note.isMoreImg = 1;
  note.imgCount = kPictures;
  for (int k = 0; k < kPictures; ++k) {
    WDRImg image;
    image.imgId = 1000 + k;
    image.midImg = "img/" + pictureName(k, "m");
    image.bigImg = "img/" + pictureName(k, "b");
    image.description = "第" + std::to_string(k + 1) + "张";
    note.imgArray.push_back(image);
  }
  return note;
}

// What the strip needs done to its pictures, alone: decode each file and
// scale it to a slot.
double floorDecodeAndScale(int count) {
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < count; ++k) {
    // Decodes only the "m" files and scales each to 178 × 116. A file that fails to decode adds
    // its decode time but skips the scale.
    auto bitmap = platform::decodeBitmapFile(
        (fs::path(WDRSysConfig::getImageForderPath()) / pictureName(k, "m")).string());
    if (bitmap) benchmark::DoNotOptimize(WDRImageCache::transformWidth(*bitmap, 178, 116));
  }
  return msSince(start);
}

struct Screens {
  platform::testing::TestContext test;
  ui::testing::Driver driver{test};
  AppContext app;
  Screens() {
    test.reachability().setReachable(false);  // local pictures only, no comments
    registerAppScreens(app.registry());
    auto& s = app.services<GuideServices>();
    // The screens get an empty answer for any picture fetch and false for isInHouse, so they work
    // only from the files written below.
    s.fetchPicture = [](const std::string&) { return std::string(); };
    s.isInHouse = [](std::int32_t, std::int32_t) { return false; };
    // Runs on every construction, so each benchmark rewrites all 60 files.
    writePictures();
  }
};

void BM_OpenNoteWith30PicturesToFirstFrame(benchmark::State& state) {
  platform::log().set_level(spdlog::level::warn);
  Screens screens;
  const WDRNote note = noteWithPictures();
  double opened = 0, floor = 0;
  // Only SetIterationTime counts under UseManualTime. The reported time covers building the
  // screen, making it root and laying it out.
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    NoteArguments args;
    args.note = note;
    auto nav = std::make_shared<ui::NavigationController>(screens.app.registry().make(screens::kNoteMoreImg, args));
    screens.driver.window().setRootViewController(nav);
    screens.driver.window().layoutAll();
    const double ms = msSince(start);
    state.SetIterationTime(ms / 1000);
    opened += ms;
    state.PauseTiming();
    floor += floorDecodeAndScale(kPictures);
    // Lets the screen's pending work finish, then clears the root so the next pass builds the
    // screen afresh.
    screens.driver.settle();
    screens.driver.window().setRootViewController(nullptr);
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = opened / n;
  state.counters["floor_decode30_ms"] = floor / n;
  // Compares totals, not per-pass values. For example, 600 ms opened against a 300 ms floor over
  // 20 passes gives 2.0.
  state.counters["ratio"] = floor > 0 ? opened / floor : 0;
}

void BM_PagePhotoViewerByOnePage(benchmark::State& state) {
  platform::log().set_level(spdlog::level::warn);
  Screens screens;
  PhotoArguments args;
  for (int k = 0; k < kPictures; ++k)
    args.pictures.push_back(WDRSysConfig::getWebDimg().value_or("") + "img/" + pictureName(k, "b"));
  auto host = std::make_shared<ui::ViewController>();
  screens.driver.window().setRootViewController(std::make_shared<ui::NavigationController>(host));
  host->presentModalViewController(screens.app.registry().make(screens::kPhotoView, args), false);
  screens.driver.settle();
  // The cast is sound because the predicate only accepts a ScrollView with paging enabled.
  auto* pager = static_cast<ui::ScrollView*>(screens.driver.find([](ui::View& v) {
    auto* scroll = dynamic_cast<ui::ScrollView*>(&v);
    return scroll && scroll->pagingEnabled;
  }));
  if (!pager) {
    state.SkipWithError("no photo pager");
    return;
  }
  double paged = 0, floor = 0;
  int page = 0;
  for (auto _ : state) {
    // Forward through the pictures, then back to the first.
    const int next = page + 1 < kPictures ? page + 1 : 0;
    const auto start = std::chrono::steady_clock::now();
    // Scrolls by exactly one page width.
    screens.driver.scrollTo(*pager, ui::Point(next * pager->bounds().width(), 0));
    screens.driver.window().layoutAll();
    const double ms = msSince(start);
    state.SetIterationTime(ms / 1000);
    paged += ms;
    page = next;
    state.PauseTiming();
    // Always decodes and scales the first picture alone, whatever page is shown.
    floor += floorDecodeAndScale(1);
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["page_ms"] = paged / n;
  state.counters["floor_decode1_ms"] = floor / n;
  state.counters["ratio"] = floor > 0 ? paged / floor : 0;
}

// Fixed pass counts keep the file writes and setup out of any repeated sizing of the run.
BENCHMARK(BM_OpenNoteWith30PicturesToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_PagePhotoViewerByOnePage)->Unit(benchmark::kMillisecond)->Iterations(60)->UseManualTime();

}  // namespace
}  // namespace wandora

BENCHMARK_MAIN();
