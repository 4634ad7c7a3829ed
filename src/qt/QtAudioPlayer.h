#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/AudioPlayer.h"

class QMediaPlayer;
class QAudioOutput;

namespace platform {
class MainLoop;
}

namespace qt {

// The audio player of the desktop shell: a local file played through
// QMediaPlayer. The file is checked and measured when opened (so a bad file is
// refused at once and the duration is known before Qt has loaded it); the end
// of playback reaches onFinished through the context's main loop.
//
// When Qt cannot play a file that was measured fine (no media back end, no
// sound device, a codec it lacks), the player goes on without sound: it keeps
// time on the context's clock from the position reached, so the player bar
// runs and the end still comes, and the spoken guide is not stuck waiting.
// An end of media that Qt reports long before the file's duration has passed
// in real time (a back end without an output device races through the file)
// is such a failure too, not the end: only a real end reaches onFinished.
class QtAudioPlayer : public QObject, public platform::AudioPlayer {
 public:
  QtAudioPlayer();
  ~QtAudioPlayer() override;

  bool open(const std::filesystem::path& file, std::string* error = nullptr) override;
  bool play() override;
  void pause() override;
  void stop() override;
  bool isPlaying() const override;
  double volume() const override;
  void setVolume(double volume) override;
  double currentTime() const override;
  void setCurrentTime(double seconds) override;
  double duration() const override;

  // Whether Qt could not load or decode the open file (found after open()).
  bool failed() const { return failed_; }
  // Whether the open file plays without sound, timed by the clock.
  bool silent() const { return silent_ != nullptr; }
  // Whether Qt has loaded the open file (its own duration is then known).
  bool loaded() const;

  // Qt reports the end of the media: a real end when the time played comes
  // within kEndTolerance seconds (or kEndToleranceShare of the duration) of
  // the duration, otherwise the rest plays silently on the clock.
  void mediaEnded();
  static constexpr double kEndTolerance = 1.0;
  static constexpr double kEndToleranceShare = 0.1;

 private:
  void goSilent(const std::string& why, std::optional<double> from = std::nullopt);
  // Playback stops (paused or stopped): where it came to is kept.
  void endRun();
  // Where playback has come to, in seconds.
  double playedTo() const;

  QMediaPlayer* player_;
  QAudioOutput* output_;
  std::shared_ptr<platform::MainLoop> loop_;
  std::filesystem::path file_;
  double fileDuration_ = 0;
  double volume_ = 1.0;
  bool failed_ = false;
  bool wantPlaying_ = false;
  std::unique_ptr<platform::HeadlessAudioPlayer> silent_;
  // Real time since Qt was last asked to play (invalid while it does not),
  // and the position it played from (or plays from next).
  QElapsedTimer runClock_;
  double runFrom_ = 0;
};

}  // namespace qt
