// The start-up check of the picture and commentary folders: every file's
// signature and header read, the ones that are no picture or audio removed.
// A big city's media: 3,000 pictures (JPEG thumbnails of about 10 KB) and 300
// commentaries, 20 of each left as a Wi-Fi login page. The floor is opening
// each file and reading its first 64 bytes, which any check by content needs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "core/MediaSweep.h"
#include "core/WDRSysConfig.h"
#include "platform/Bitmap.h"
#include "platform/MediaSignature.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

// Counts of the files written to each folder; main prints their sum as the size of the sweep.
constexpr int kPictures = 3000;
constexpr int kCommentaries = 300;
// How many files of each folder poison() overwrites with kLoginPage; the indexes it picks (i * 7
// for pictures, i * 3 for audio, so at most 133 and 57) stay below both counts, so no extra files
// appear.
constexpr int kPoisoned = 20;
const std::string kLoginPage = "<html><head><title>WLAN Login</title></head><body>登录</body></html>";

// Builds one 160 by 120 picture of random RGBA bytes (160 * 120 * 4 = 76,800 bytes) and encodes
// it; the caller's fixed seed makes the bytes the same on every run.
std::string jpegThumbnail(std::mt19937& rng) {
  platform::Bitmap bitmap;
  bitmap.width = 160;
  bitmap.height = 120;
  bitmap.rgba.resize(160 * 120 * 4);
  std::uniform_int_distribution<int> level(0, 255);
  for (auto& b : bitmap.rgba)
    b = static_cast<std::uint8_t>(level(rng));
  const auto bytes = platform::encodeJpeg(bitmap, 60);
  return {bytes.begin(), bytes.end()};
}

// Replaces the whole file; the temporary stream is flushed and closed at the end of the statement,
// so the file is complete before the next write.
void write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The media folders both benchmarks share, filled with valid pictures and audio when constructed.
struct MediaArea {
  // Declared before the paths so it is constructed first, before the constructor body asks
  // WDRSysConfig for the folders; main removes its home at the end.
  platform::testing::TestContext test;
  fs::path images, audio;

  MediaArea() {
    images = WDRSysConfig::getImageForderPath();
    audio = WDRSysConfig::getAudioFolderPath();
    fs::create_directories(images);
    fs::create_directories(audio);
    std::mt19937 rng(7);
    // Encoded once and written under every picture name, so all 3,000 files hold the same bytes.
    const std::string jpeg = jpegThumbnail(rng);
    for (int i = 0; i < kPictures; ++i)
      write(images / ("hotspot_" + std::to_string(i) + ".jpg"), jpeg);
    // A 10-byte header followed by 50,000 filler bytes; the length is passed explicitly because
    // the header holds NUL bytes, at which a plain literal would stop.
    std::string mp3 = std::string("ID3\x04\0\0\0\0\0\x10", 10) + std::string(50000, '\x55');
    for (int i = 0; i < kCommentaries; ++i)
      write(audio / ("hotspot_" + std::to_string(i) + ".mp3"), mp3);
  }
  // Rewrites the same 40 names on every call, so each timed iteration starts with the same set of
  // login-page files, whatever the previous sweep did to them.
  void poison() {
    for (int i = 0; i < kPoisoned; ++i) {
      write(images / ("hotspot_" + std::to_string(i * 7) + ".jpg"), kLoginPage);
      write(audio / ("hotspot_" + std::to_string(i * 3) + ".mp3"), kLoginPage);
    }
  }
};

// Wall times of each iteration in milliseconds, kept apart from the library's figures so main can
// take medians and their ratio.
std::vector<double> gSweepMs, gFloorMs;

// Sorts a copy; for an even count it returns the upper of the two middle values (four values give
// index 2), and 0 for no values, which main reads as not run.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Built on the first call and kept for the whole process, so the files are written once, before
// the first timed loop, and both benchmarks read the same area.
MediaArea& area() {
  static MediaArea media;
  return media;
}

void BM_StartSweep(benchmark::State& state) {
  auto& media = area();
  MediaSweepFigures figures;
  for (auto _ : state) {
    // Restoring the login pages is kept out of the library's timing.
    state.PauseTiming();
    media.poison();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    // Only the last iteration's figures survive the loop and feed the counters below.
    figures = sweepMediaFolders(std::chrono::hours(1));
    gSweepMs.push_back(msSince(start));
    benchmark::DoNotOptimize(figures);
  }
  state.counters["checked"] = figures.checked;
  state.counters["removed"] = figures.removed;
  // An iteration-invariant rate multiplies the checked count by the iterations and divides by the
  // elapsed time, which gives files per second.
  state.counters["files/s"] =
      benchmark::Counter(figures.checked, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StartSweep)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the first bytes of every file, nothing decided or removed.
void BM_ReadEveryHead(benchmark::State& state) {
  auto& media = area();
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    media.poison();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    // Reads both folders in turn, audio first; the byte total is kept across iterations only so
    // the reads cannot be optimised away.
    for (const auto& folder : {media.audio, media.images})
      for (const auto& entry : fs::directory_iterator(folder))
        bytes += platform::readHead(entry.path()).size();
    gFloorMs.push_back(msSince(start));
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadEveryHead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace wandora

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double sweep = wandora::median(wandora::gSweepMs), floor = wandora::median(wandora::gFloorMs);
  // Prints only when both benchmarks produced times; a filter that skips either leaves its median
  // at 0.
  if (sweep > 0 && floor > 0)
    std::printf("media sweep of %d files: %.1f ms, floor (first bytes of each) %.1f ms, ratio %.2f\n",
                wandora::kPictures + wandora::kCommentaries, sweep, floor, sweep / floor);
  // Deletes the data area, and with it both media folders, after all benchmarks have run.
  wandora::fs::remove_all(wandora::area().test.home());
  return 0;
}
