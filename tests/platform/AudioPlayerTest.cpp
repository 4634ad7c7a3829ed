#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AudioPlayer.h"
#include "platform/testing/TestContext.h"

namespace platform {
namespace {

const std::filesystem::path kSpokenDir = WANDORA_TEST_AUDIO_DIR;

struct WavLayout {
  std::uint32_t rate = 8000;
  double seconds = 2.0;
  bool sizesUnset = false;     // a streaming writer's 0xFFFFFFFF sizes
  bool oddChunkFirst = false;  // an odd-sized chunk (padded) before "fmt "
};

// A mono 16-bit WAV of silence.
void writeWav(const std::filesystem::path& path, const WavLayout& layout) {
  const auto bytes = static_cast<std::uint32_t>(layout.rate * layout.seconds) * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(layout.sizesUnset ? 0xFFFFFFFFu : 36 + bytes);
  out.write("WAVE", 4);
  if (layout.oddChunkFirst) {
    out.write("LIST", 4);
    u32(3);
    out.write("abc\0", 4);
  }
  out.write("fmt ", 4);
  u32(16);
  u16(1);
  u16(1);
  u32(layout.rate);
  u32(layout.rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(layout.sizesUnset ? 0xFFFFFFFFu : bytes);
  const std::string silence(bytes, '\0');
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class AudioPlayerTest : public ::testing::Test {
 protected:
  // A headless player on a two-second WAV.
  std::shared_ptr<AudioPlayer> openTwoSeconds() {
    const auto path = test.home() / "two.wav";
    writeWav(path, {});
    auto player = makeAudioPlayer();
    std::string error;
    EXPECT_TRUE(player->open(path, &error)) << error;
    return player;
  }
  void advance(double seconds) { test.loop().advance(test.clock(), seconds); }

  testing::TestContext test;
};

TEST_F(AudioPlayerTest, WavDurationComesFromTheHeader) {
  struct Case {
    const char* name;
    WavLayout layout;
    double expected;
  };
  const std::vector<Case> cases = {
      {"plain", {}, 2.0},
      {"sizes left unset", {8000, 1.5, true, false}, 1.5},
      {"padded chunk before the format", {22050, 0.5, false, true}, 0.5},
  };
  for (const auto& c : cases) {
    const auto path = test.home() / "case.wav";
    writeWav(path, c.layout);
    EXPECT_NEAR(audioFileDuration(path), c.expected, 1e-9) << c.name;
  }
}

TEST_F(AudioPlayerTest, Mp3DurationMatchesTheSpeechItWasEncodedFrom) {
  const double wav = audioFileDuration(kSpokenDir / "speech.wav");
  ASSERT_GT(wav, 1.0);
  auto player = makeAudioPlayer();
  std::string error;
  ASSERT_TRUE(player->open(kSpokenDir / "speech.mp3", &error)) << error;
  // The decoded length also holds the encoder's delay and the padding of the
  // last frame (the encoder writes no gapless tag here): a few frames at most.
  EXPECT_GE(player->duration(), wav);
  EXPECT_LT(player->duration(), wav + 0.1);

  bool finished = false;
  player->onFinished = [&] { finished = true; };
  ASSERT_TRUE(player->play());
  advance(player->duration() - 0.1);
  EXPECT_FALSE(finished);
  EXPECT_NEAR(player->currentTime(), player->duration() - 0.1, 1e-6);
  advance(0.2);
  EXPECT_TRUE(finished);
}

// The server names every commentary ".mp3"; what it holds decides how it is read.
TEST_F(AudioPlayerTest, ACommentaryIsReadByItsContentWhateverItsName) {
  const double wav = audioFileDuration(kSpokenDir / "speech.wav");
  for (const char* source : {"speech.ogg", "speech.m4a", "speech.aac", "speech.wav", "speech.mp3"}) {
    SCOPED_TRACE(source);
    const auto named = test.home() / "hotspot_1003.mp3";
    std::filesystem::copy_file(kSpokenDir / source, named, std::filesystem::copy_options::overwrite_existing);
    auto player = makeAudioPlayer();
    std::string error;
    ASSERT_TRUE(player->open(named, &error)) << error;
    // Encoders add a little at the start and pad the last block.
    EXPECT_GE(player->duration(), wav - 0.01);
    EXPECT_LT(player->duration(), wav + 0.15);
    bool finished = false;
    player->onFinished = [&] { finished = true; };
    ASSERT_TRUE(player->play());
    advance(player->duration() + 0.1);
    EXPECT_TRUE(finished);
  }
  // Cut in half, the containers with their length at the end are refused.
  for (const char* source : {"speech.ogg", "speech.m4a"}) {
    SCOPED_TRACE(source);
    std::ifstream in(kSpokenDir / source, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const auto cut = test.home() / "cut.mp3";
    std::ofstream(cut, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    EXPECT_THROW(audioFileDuration(cut), std::runtime_error);
  }
}

TEST_F(AudioPlayerTest, TimeFollowsTheClockOnlyWhilePlaying) {
  auto player = openTwoSeconds();
  EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
  EXPECT_FALSE(player->isPlaying());
  advance(1.0);
  EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);

  ASSERT_TRUE(player->play());
  EXPECT_TRUE(player->isPlaying());
  advance(0.5);
  EXPECT_NEAR(player->currentTime(), 0.5, 1e-9);

  player->pause();
  EXPECT_FALSE(player->isPlaying());
  advance(1.0);
  EXPECT_NEAR(player->currentTime(), 0.5, 1e-9);

  player->play();
  advance(0.25);
  EXPECT_NEAR(player->currentTime(), 0.75, 1e-9);

  // Stopping keeps the position for the listening record; rewinding is explicit.
  player->stop();
  advance(1.0);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NEAR(player->currentTime(), 0.75, 1e-9);
  player->setCurrentTime(0);
  EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
  player->setCurrentTime(7.0);
  EXPECT_DOUBLE_EQ(player->currentTime(), 2.0);
  player->setCurrentTime(-1.0);
  EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
}

TEST_F(AudioPlayerTest, VolumeIsClampedToTheUnitRange) {
  auto player = openTwoSeconds();
  EXPECT_DOUBLE_EQ(player->volume(), 1.0);
  for (auto [set, expected] : std::vector<std::pair<double, double>>{{0.25, 0.25}, {1.5, 1.0}, {-0.5, 0.0}}) {
    player->setVolume(set);
    EXPECT_DOUBLE_EQ(player->volume(), expected) << set;
  }
}

TEST_F(AudioPlayerTest, FinishedFiresOnceWhenTheClockPassesTheEnd) {
  auto player = openTwoSeconds();
  int finished = 0;
  double timeAtFinish = -1;
  player->onFinished = [&] {
    ++finished;
    timeAtFinish = player->currentTime();
    EXPECT_TRUE(test.loop().isInterfaceThread());
  };
  player->play();
  advance(1.99);
  EXPECT_EQ(finished, 0);
  advance(0.02);
  EXPECT_EQ(finished, 1);
  EXPECT_DOUBLE_EQ(timeAtFinish, 2.0);
  EXPECT_FALSE(player->isPlaying());
  advance(5.0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(test.loop().timerCount(), 0u);

  // Playing again after the end starts from the beginning.
  player->play();
  advance(0.5);
  EXPECT_NEAR(player->currentTime(), 0.5, 1e-9);
}

TEST_F(AudioPlayerTest, PauseStopAndSeekMoveTheEnd) {
  auto player = openTwoSeconds();
  int finished = 0;
  player->onFinished = [&] { ++finished; };

  player->play();
  advance(1.0);
  player->pause();
  advance(5.0);
  EXPECT_EQ(finished, 0);
  player->play();
  advance(0.9);
  EXPECT_EQ(finished, 0);
  player->stop();
  advance(5.0);
  EXPECT_EQ(finished, 0);

  // A seek while playing reschedules the end from the new position.
  player->setCurrentTime(0.0);
  player->play();
  advance(0.5);
  player->setCurrentTime(1.8);
  advance(0.15);
  EXPECT_EQ(finished, 0);
  advance(0.1);
  EXPECT_EQ(finished, 1);
}

TEST_F(AudioPlayerTest, PlayerMayBeDroppedFromItsOwnFinishedCallbackOrWhilePlaying) {
  auto player = openTwoSeconds();
  bool finished = false;
  player->onFinished = [&] {
    finished = true;
    player.reset();
  };
  player->play();
  advance(3.0);
  EXPECT_TRUE(finished);
  EXPECT_EQ(player, nullptr);

  auto other = openTwoSeconds();
  other->play();
  EXPECT_EQ(test.loop().timerCount(), 1u);
  other.reset();
  EXPECT_EQ(test.loop().timerCount(), 0u);
  advance(3.0);
}

TEST_F(AudioPlayerTest, UnreadableOrUndecodableFilesAreRefused) {
  const auto dir = test.home();
  {
    std::ofstream(dir / "notes.mp3") << "These are not the sounds you are looking for.\n";
    std::ofstream(dir / "empty.mp3");
    std::ofstream(dir / "header-only.wav", std::ios::binary).write("RIFF\x04\0\0\0WAVE", 12);
  }
  std::ifstream speech(kSpokenDir / "speech.mp3", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(speech)), {});
  std::ofstream(dir / "cut.mp3", std::ios::binary).write(bytes.data(), 100);

  auto player = openTwoSeconds();
  player->play();
  for (const char* name : {"missing.mp3", "notes.mp3", "empty.mp3", "header-only.wav", "cut.mp3"}) {
    std::string error;
    EXPECT_FALSE(player->open(dir / name, &error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_FALSE(player->isOpen()) << name;
    EXPECT_FALSE(player->isPlaying()) << name;
    EXPECT_DOUBLE_EQ(player->duration(), 0.0) << name;
    EXPECT_FALSE(player->play()) << name;
  }
  EXPECT_THROW(audioFileDuration(dir / "notes.mp3"), std::runtime_error);
}

TEST_F(AudioPlayerTest, TheContextsFactoryMakesThePlayers) {
  int made = 0;
  test.context().audioPlayerFactory = [&]() -> std::shared_ptr<AudioPlayer> {
    ++made;
    return std::make_shared<HeadlessAudioPlayer>(test.context().clock, test.context().mainLoop);
  };
  auto player = makeAudioPlayer();
  EXPECT_EQ(made, 1);
  ASSERT_NE(player, nullptr);
}

}  // namespace
}  // namespace platform
