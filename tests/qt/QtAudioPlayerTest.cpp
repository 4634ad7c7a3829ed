#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdint>
#include <fstream>

#include "qt/QtAudioPlayer.h"

namespace {

// A mono 8 kHz 16-bit WAV of `seconds` of silence.
void writeWav(const std::string& path, int seconds) {
  const std::uint32_t rate = 8000, samples = rate * static_cast<std::uint32_t>(seconds), bytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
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

}  // namespace

TEST(QtAudioPlayerTest, ReadsTheDurationOfALocalFileAndKeepsTheVolume) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("spot.wav").toStdString();
  writeWav(path, 2);
  qt::QtAudioPlayer player(path);
  QElapsedTimer timer;
  timer.start();
  while (player.duration() <= 0 && !player.failed() && timer.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_FALSE(player.failed()) << "a valid WAV file must load";
  EXPECT_NEAR(player.duration(), 2.0, 0.05);
  player.setVolume(0.25);
  EXPECT_NEAR(player.volume(), 0.25, 1e-6);
  EXPECT_DOUBLE_EQ(player.currentTime(), 0.0);
}

TEST(QtAudioPlayerTest, MissingFileFailsAndDoesNotPlay) {
  qt::QtAudioPlayer player("/nonexistent/audio.mp3");
  QElapsedTimer timer;
  timer.start();
  while (!player.failed() && timer.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(player.failed());
  EXPECT_FALSE(player.play());
}
