#include <mpg123.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/AudioContainers.h"
#include "platform/AudioPlayer.h"
#include "platform/Clock.h"
#include "platform/Context.h"
#include "platform/MainLoop.h"
#include "platform/MediaSignature.h"

namespace platform {
namespace {

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::runtime_error notAudio(const std::filesystem::path& file, const std::string& why) {
  return std::runtime_error(file.string() + " is not a playable audio file: " + why);
}

// RIFF/WAVE: the data chunk's size over the format chunk's byte rate. A data
// size larger than the file (left unset by a streaming writer) counts up to
// the end of the file.
double wavDuration(const std::filesystem::path& file, std::ifstream& in, std::uintmax_t fileSize) {
  std::uint32_t byteRate = 0;
  std::uint64_t dataBytes = 0;
  bool haveFormat = false, haveData = false;
  std::uint64_t offset = 12;
  while (offset + 8 <= fileSize && !(haveFormat && haveData)) {
    std::array<unsigned char, 8> header{};
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(reinterpret_cast<char*>(header.data()), 8)) break;
    const std::uint64_t size = le32(header.data() + 4);
    const std::uint64_t body = offset + 8;
    if (std::memcmp(header.data(), "fmt ", 4) == 0) {
      std::array<unsigned char, 16> format{};
      if (size < 16 || !in.read(reinterpret_cast<char*>(format.data()), 16))
        throw notAudio(file, "short WAV format chunk");
      byteRate = le32(format.data() + 8);
      haveFormat = true;
    } else if (std::memcmp(header.data(), "data", 4) == 0) {
      dataBytes = std::min<std::uint64_t>(size, fileSize - body);
      haveData = true;
    }
    offset = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) throw notAudio(file, "WAV without a format chunk");
  if (!haveData) throw notAudio(file, "WAV without a data chunk");
  if (byteRate == 0) throw notAudio(file, "WAV with a zero byte rate");
  return static_cast<double>(dataBytes) / byteRate;
}

struct Mpg123Deleter {
  void operator()(mpg123_handle* handle) const {
    mpg123_close(handle);
    mpg123_delete(handle);
  }
};

// MPEG audio: libmpg123 scans every frame, so files without a length header
// (or with variable bit rate) get their exact sample count.
double mpegDuration(const std::filesystem::path& file) {
  int status = MPG123_OK;
  std::unique_ptr<mpg123_handle, Mpg123Deleter> handle(mpg123_new(nullptr, &status));
  if (!handle)
    throw std::runtime_error(std::string("cannot start the MP3 decoder: ") + mpg123_plain_strerror(status));
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  if (mpg123_open(handle.get(), file.c_str()) != MPG123_OK)
    throw notAudio(file, mpg123_strerror(handle.get()));
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
    throw notAudio(file, "no MPEG audio frame found");
  if (mpg123_scan(handle.get()) != MPG123_OK) throw notAudio(file, mpg123_strerror(handle.get()));
  const off_t samples = mpg123_length(handle.get());
  if (samples <= 0) throw notAudio(file, "no MPEG audio samples");
  return static_cast<double>(samples) / static_cast<double>(rate);
}

}  // namespace

double audioFileDuration(const std::filesystem::path& file) {
  std::error_code ec;
  const auto fileSize = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) throw std::runtime_error("cannot read " + file.string());
  // The format comes from the bytes; the name is the server's choice.
  switch (audioFormatOf(readHead(file))) {
    case AudioFormat::kWav:
      return wavDuration(file, in, fileSize);
    case AudioFormat::kOggVorbis:
      return oggVorbisDuration(file);
    case AudioFormat::kMp4:
      return mp4Duration(file);
    case AudioFormat::kAdtsAac:
      return adtsDuration(file);
    case AudioFormat::kMp3:
    case AudioFormat::kNone:
      break;
  }
  return mpegDuration(file);
}

HeadlessAudioPlayer::HeadlessAudioPlayer(std::shared_ptr<Clock> clock, std::shared_ptr<MainLoop> loop)
    : clock_(std::move(clock)), loop_(std::move(loop)) {}

HeadlessAudioPlayer::~HeadlessAudioPlayer() {
  cancelEnd();
}

bool HeadlessAudioPlayer::open(const std::filesystem::path& file, std::string* error) {
  halt();
  open_ = false;
  duration_ = 0;
  position_ = 0;
  try {
    duration_ = audioFileDuration(file);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  open_ = true;
  return true;
}

bool HeadlessAudioPlayer::play() {
  if (!open_) return false;
  if (playing_) return true;
  if (position_ >= duration_) position_ = 0;
  playing_ = true;
  startedAt_ = clock_->now();
  scheduleEnd();
  return true;
}

void HeadlessAudioPlayer::pause() {
  halt();
}

void HeadlessAudioPlayer::stop() {
  halt();
}

void HeadlessAudioPlayer::setVolume(double volume) {
  volume_ = std::clamp(volume, 0.0, 1.0);
}

double HeadlessAudioPlayer::currentTime() const {
  if (!playing_) return position_;
  return std::clamp(position_ + clock_->now() - startedAt_, 0.0, duration_);
}

void HeadlessAudioPlayer::setCurrentTime(double seconds) {
  position_ = std::clamp(seconds, 0.0, duration_);
  if (!playing_) return;
  startedAt_ = clock_->now();
  cancelEnd();
  scheduleEnd();
}

void HeadlessAudioPlayer::interrupt(bool began) {
  if (began) halt();
  if (auto interruption = onInterruption) interruption(began);
}

void HeadlessAudioPlayer::halt() {
  if (!playing_) return;
  position_ = currentTime();
  playing_ = false;
  cancelEnd();
}

void HeadlessAudioPlayer::scheduleEnd() {
  endTimer_ = loop_->addTimer(duration_ - position_, [this] {
    endTimer_ = 0;
    playing_ = false;
    position_ = duration_;
    // The callback may destroy this player; nothing of it is used afterwards.
    if (auto finished = onFinished) finished();
  });
}

void HeadlessAudioPlayer::cancelEnd() {
  if (endTimer_ != 0) loop_->cancelTimer(endTimer_);
  endTimer_ = 0;
}

std::shared_ptr<AudioPlayer> makeAudioPlayer() {
  auto context = current();
  if (context->audioPlayerFactory) return context->audioPlayerFactory();
  return std::make_shared<HeadlessAudioPlayer>(context->clock, context->mainLoop);
}

}  // namespace platform
