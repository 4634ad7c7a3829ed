#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/testing/TestContext.h"
#include "qt/QtAudioPlayer.h"
#include "qt/QtShell.h"

namespace {

// A mono 8 kHz 16-bit WAV of `seconds` of silence; `format` 1 is plain PCM.
void writeWav(const std::string& path, double seconds, std::uint16_t format = 1) {
  const std::uint32_t rate = 8000, samples = static_cast<std::uint32_t>(rate * seconds), bytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(format);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  std::string silence(bytes, '\0');
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// Processes Qt events until `done` holds or the time-out passes.
template <typename Done>
bool waitFor(Done done, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace

TEST(QtAudioPlayerTest, ReadsTheDurationOfALocalFileAndKeepsTheVolume) {
  platform::testing::TestContext context;
  QTemporaryDir dir;
  const std::string path = dir.filePath("spot.wav").toStdString();
  writeWav(path, 2);
  qt::QtAudioPlayer player;
  std::string error;
  ASSERT_TRUE(player.open(path, &error)) << error;
  // Known from the file before Qt has loaded it, and the same afterwards.
  EXPECT_NEAR(player.duration(), 2.0, 0.05);
  ASSERT_TRUE(waitFor([&] { return player.loaded() || player.failed(); }));
  ASSERT_FALSE(player.failed()) << "a valid WAV file must load";
  EXPECT_NEAR(player.duration(), 2.0, 0.05);
  player.setVolume(0.25);
  EXPECT_NEAR(player.volume(), 0.25, 1e-6);
  player.setVolume(3.0);
  EXPECT_NEAR(player.volume(), 1.0, 1e-6);
  EXPECT_DOUBLE_EQ(player.currentTime(), 0.0);
}

// The server names every commentary ".mp3"; Ogg Vorbis, M4A and WAV under
// that name are read by their content and loaded by the media back end.
TEST(QtAudioPlayerTest, ACommentaryInAnotherFormatNamedMp3Plays) {
  platform::testing::TestContext context;
  QTemporaryDir dir;
  const std::filesystem::path spoken = WANDORA_TEST_AUDIO_DIR;
  const double length = platform::audioFileDuration(spoken / "speech.wav");
  for (const char* source : {"speech.ogg", "speech.m4a", "speech.wav"}) {
    SCOPED_TRACE(source);
    const std::string path =
        dir.filePath(QString("hotspot_1003_%1.mp3").arg(QString::fromUtf8(source))).toStdString();
    std::filesystem::copy_file(spoken / source, path);
    qt::QtAudioPlayer player;
    std::string error;
    ASSERT_TRUE(player.open(path, &error)) << error;
    EXPECT_NEAR(player.duration(), length, 0.15);
    ASSERT_TRUE(waitFor([&] { return player.loaded() || player.failed(); }));
    EXPECT_FALSE(player.failed()) << "the back end reads it by its content";
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(waitFor([&] { return player.currentTime() > 0.1 || player.failed(); }));
    EXPECT_FALSE(player.failed());
    player.stop();
  }
}

TEST(QtAudioPlayerTest, MissingOrUndecodableFileIsRefusedAndDoesNotPlay) {
  platform::testing::TestContext context;
  QTemporaryDir dir;
  const std::string text = dir.filePath("notes.mp3").toStdString();
  std::ofstream(text) << "not audio\n";
  for (const std::string& path : {std::string("/nonexistent/audio.mp3"), text}) {
    qt::QtAudioPlayer player;
    std::string error;
    EXPECT_FALSE(player.open(path, &error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_TRUE(player.failed());
    EXPECT_FALSE(player.play());
    EXPECT_DOUBLE_EQ(player.duration(), 0.0);
  }
}

TEST(QtAudioPlayerTest, TheShellMakesTheContextsPlayersWhileItLives) {
  platform::testing::TestContext context;
  {
    qt::QtShell shell;
    auto player = platform::makeAudioPlayer();
    EXPECT_NE(dynamic_cast<qt::QtAudioPlayer*>(player.get()), nullptr);
  }
  auto player = platform::makeAudioPlayer();
  EXPECT_NE(dynamic_cast<platform::HeadlessAudioPlayer*>(player.get()), nullptr);
}

TEST(QtAudioPlayerTest, PlaysToTheEndAndReportsItThroughTheMainLoop) {
  platform::testing::TestContext context;
  QTemporaryDir dir;
  const std::string path = dir.filePath("short.wav").toStdString();
  writeWav(path, 0.3);
  qt::QtAudioPlayer player;
  ASSERT_TRUE(player.open(path));
  int finished = 0;
  player.onFinished = [&] { ++finished; };
  ASSERT_TRUE(player.play());
  // The end is posted to the main loop, not called from Qt's signal.
  ASSERT_TRUE(waitFor([&] { return context.loop().hasDueWork() || player.failed(); }));
  ASSERT_FALSE(player.failed());
  EXPECT_EQ(finished, 0);
  context.loop().runPending();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(player.isPlaying());
}

TEST(QtAudioPlayerTest, StopKeepsThePositionReached) {
  platform::testing::TestContext context;
  QTemporaryDir dir;
  const std::string path = dir.filePath("long.wav").toStdString();
  writeWav(path, 2);
  qt::QtAudioPlayer player;
  ASSERT_TRUE(player.open(path));
  ASSERT_TRUE(player.play());
  ASSERT_TRUE(waitFor([&] { return player.currentTime() >= 0.1 || player.failed(); }));
  player.stop();
  const double reached = player.currentTime();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_GE(reached, 0.1);
  waitFor([&] { return player.currentTime() != reached; }, 300);  // nothing should move
  EXPECT_DOUBLE_EQ(player.currentTime(), reached);
  player.setCurrentTime(0);
  EXPECT_TRUE(waitFor([&] { return player.currentTime() == 0.0; }));
}

TEST(QtAudioPlayerTest, AFileQtCannotPlayRunsSilentlyOnTheClockToItsEnd) {
  platform::testing::TestContext context;
  QTemporaryDir dir;
  const std::string path = dir.filePath("odd.wav").toStdString();
  // A WAV whose length can be measured but whose sample format no decoder knows.
  writeWav(path, 2, 0x7777);
  qt::QtAudioPlayer player;
  ASSERT_TRUE(player.open(path));
  int finished = 0;
  player.onFinished = [&] { ++finished; };
  ASSERT_TRUE(player.play());
  ASSERT_TRUE(waitFor([&] { return player.silent(); })) << "Qt reports the file it cannot play";
  EXPECT_TRUE(player.failed());
  EXPECT_TRUE(player.isPlaying());
  EXPECT_NEAR(player.duration(), 2.0, 0.05);
  // The clock goes on from wherever Qt had got before it gave up.
  const double start = player.currentTime();
  EXPECT_LT(start, 0.1);
  context.clock().advance(0.5);
  EXPECT_NEAR(player.currentTime(), start + 0.5, 1e-6);
  player.pause();
  context.clock().advance(5);
  EXPECT_NEAR(player.currentTime(), start + 0.5, 1e-6) << "paused time stands still";
  ASSERT_TRUE(player.play());
  context.clock().advance(1.6);
  context.loop().runPending();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_NEAR(player.currentTime(), 2.0, 1e-6);
}

TEST(QtAudioPlayerTest, AnEndReportedLongBeforeTheDurationIsNotTheEnd) {
  // Seen on a machine without a sound device: Qt reports the end of a 14 s
  // commentary 4 s after it started. The commentary goes on silently, on
  // the clock, from where it really was; only its real end is reported.
  platform::testing::TestContext context;
  QTemporaryDir dir;
  const std::string path = dir.filePath("long.wav").toStdString();
  writeWav(path, 14);
  qt::QtAudioPlayer player;
  ASSERT_TRUE(player.open(path));
  int finished = 0;
  player.onFinished = [&] { ++finished; };
  ASSERT_TRUE(player.play());
  waitFor([] { return false; }, 400);
  player.mediaEnded();  // what Qt's early report leads to
  context.loop().runPending();
  EXPECT_EQ(finished, 0);
  ASSERT_TRUE(player.silent());
  EXPECT_TRUE(player.isPlaying());
  EXPECT_GT(player.currentTime(), 0.2);
  EXPECT_LT(player.currentTime(), 3.0);
  context.clock().advance(14);
  context.loop().runPending();
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(player.currentTime(), 14.0, 1e-6);
}
