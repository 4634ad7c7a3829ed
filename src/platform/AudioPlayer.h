#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Clock;
class MainLoop;

// Plays one local audio file (MP3, Ogg Vorbis, MP4/M4A, AAC or WAV, told by
// its content) for the commentary players. Used on
// the interface thread; times are in seconds.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  // Opens a file in place of the current one (which stops). False when the
  // file cannot be read or decoded; `error` then says why and nothing plays.
  virtual bool open(const std::filesystem::path& file, std::string* error = nullptr) = 0;
  bool isOpen() const { return open_; }

  // Starts or resumes playback from currentTime(); from the start when the
  // position is at the end. False when no file is open.
  virtual bool play() = 0;
  virtual void pause() = 0;
  // Ends playback. The position is kept, so the time listened can still be
  // read; callers rewind with setCurrentTime(0).
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;

  // 0 (silent) to 1 (full); values outside are clamped.
  virtual double volume() const = 0;
  virtual void setVolume(double volume) = 0;

  // The playback position, clamped to 0..duration() when set.
  virtual double currentTime() const = 0;
  virtual void setCurrentTime(double seconds) = 0;
  // Length of the open file; 0 when none is open.
  virtual double duration() const = 0;

  // Called on the interface thread (through the main loop) when playback
  // reaches the end of the file. currentTime() then equals duration().
  std::function<void()> onFinished;
  // Called on the interface thread when the system takes the sound output
  // away (true; playback has then been paused by the system) and when it
  // gives it back (false; the player stays paused until play()). Desktop
  // systems announce no interruptions; the headless player can be told one.
  std::function<void(bool began)> onInterruption;

 protected:
  bool open_ = false;
};

// A player without sound output: the position follows the given clock while
// playing, and the end is announced by a main-loop timer. The duration comes
// from the file (libmpg123 for MP3, the headers of the other formats).
class HeadlessAudioPlayer final : public AudioPlayer {
 public:
  HeadlessAudioPlayer(std::shared_ptr<Clock> clock, std::shared_ptr<MainLoop> loop);
  ~HeadlessAudioPlayer() override;
  HeadlessAudioPlayer(const HeadlessAudioPlayer&) = delete;
  HeadlessAudioPlayer& operator=(const HeadlessAudioPlayer&) = delete;

  bool open(const std::filesystem::path& file, std::string* error = nullptr) override;
  bool play() override;
  void pause() override;
  void stop() override;
  bool isPlaying() const override { return playing_; }
  double volume() const override { return volume_; }
  void setVolume(double volume) override;
  double currentTime() const override;
  void setCurrentTime(double seconds) override;
  double duration() const override { return duration_; }

  // Behaves as when the system takes the sound output away (a call comes in)
  // and gives it back: pauses on `began` and tells onInterruption.
  void interrupt(bool began);

 private:
  void halt();
  void scheduleEnd();
  void cancelEnd();

  std::shared_ptr<Clock> clock_;
  std::shared_ptr<MainLoop> loop_;
  double duration_ = 0;
  double volume_ = 1.0;
  bool playing_ = false;
  double position_ = 0;         // while paused, or where the current run started
  double startedAt_ = 0;        // clock time at which the current run started
  std::uint64_t endTimer_ = 0;  // main-loop timer announcing the end; 0 when none
};

// Length in seconds of an MP3, Ogg Vorbis, MP4/M4A, AAC (ADTS) or WAV file,
// recognised by its content whatever its name. Throws std::runtime_error
// when the file cannot be read or is none of these.
double audioFileDuration(const std::filesystem::path& file);

// A new player from the current context's factory; a HeadlessAudioPlayer on
// the context's clock and main loop when the context sets none.
std::shared_ptr<AudioPlayer> makeAudioPlayer();

}  // namespace platform
