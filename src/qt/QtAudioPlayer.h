#pragma once

#include <QObject>
#include <filesystem>
#include <memory>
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

 private:
  void goSilent(const std::string& why);

  QMediaPlayer* player_;
  QAudioOutput* output_;
  std::shared_ptr<platform::MainLoop> loop_;
  std::filesystem::path file_;
  double fileDuration_ = 0;
  double volume_ = 1.0;
  bool failed_ = false;
  bool wantPlaying_ = false;
  std::unique_ptr<platform::HeadlessAudioPlayer> silent_;
};

}  // namespace qt
