#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

class QMediaPlayer;
class QAudioOutput;

namespace qt {

// A local audio file played through QMediaPlayer: play, stop, volume,
// current time and duration in seconds. (The platform audio interface the
// screens use is defined with the audio subsystem; this is the Qt side it
// will wrap.)
class QtAudioPlayer : public QObject {
 public:
  explicit QtAudioPlayer(const std::string& path);
  ~QtAudioPlayer() override;

  bool play();
  void pause();
  void stop();
  bool isPlaying() const;
  double volume() const;
  void setVolume(double volume);
  double currentTime() const;
  void setCurrentTime(double seconds);
  // 0 until the media is loaded.
  double duration() const;
  // Whether the file could not be opened or decoded.
  bool failed() const { return failed_; }

  std::function<void()> onFinished;
  std::function<void()> onLoaded;

 private:
  QMediaPlayer* player_;
  QAudioOutput* output_;
  bool failed_ = false;
};

}  // namespace qt
