#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/AudioPlayer.h"
#include "screens/common/ScreenLifetime.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ProgressView.h"
#include "ui/Slider.h"
#include "ui/View.h"

namespace wandora {

// The commentary player of the content screens: a bar with the name of what
// plays, a play/pause button, a position slider and the time played
// ("mm:ss"), or, while the file is still coming, a download bar with its
// progress. Its one-second refresh is owned by the screen's lifetime, so it
// stops with the screen. Interface thread only.
class AudioPlayerBar : public ui::View {
 public:
  static constexpr double kHeight = 50;
  static constexpr const char* kPlayImage = "hometabs_icon_d-2-n.png";
  static constexpr const char* kPauseImage = "hometabs_icon_d-2-b.png";

  AudioPlayerBar(ui::Rect frame, ScreenLifetime& lifetime);
  ~AudioPlayerBar() override;
  const char* className() const override { return "AudioPlayerBar"; }

  // Shows the name and the download bar while the file is being fetched.
  void showDownloading(const std::string& title);
  void setDownloadProgress(double fraction);
  // Opens the local file and plays it at full volume; false (and the bar
  // hidden) when the file cannot be played.
  bool play(const std::filesystem::path& file, const std::string& title);
  // Stops playback, hides the bar and rewinds; `onClosed` gets the seconds
  // listened when something was open. Nothing happens when already closed.
  void close();
  // Playing, paused or downloading: the bar is in use.
  bool isActive() const { return active_; }
  bool isPlaying() const { return player_ && player_->isPlaying(); }

  // A progress callback for a download running on a worker: each fraction
  // reaches the bar's download bar on the interface thread, while the bar and
  // its screen live.
  static std::function<void(double fraction)> progressFromWorker(const std::shared_ptr<AudioPlayerBar>& bar,
                                                                 const ScreenLifetime& lifetime);

  // After close(): seconds listened.
  std::function<void(double listenedSeconds)> onClosed;

 private:
  void togglePlay();
  void refresh();
  void stopRefresh();

  ScreenLifetime& lifetime_;
  std::shared_ptr<platform::AudioPlayer> player_;
  std::shared_ptr<ui::Label> title_, time_;
  std::shared_ptr<ui::Button> playButton_;
  std::shared_ptr<ui::Slider> slider_;
  std::shared_ptr<ui::ProgressView> download_;
  std::uint64_t refreshTimer_ = 0;
  bool active_ = false;
};

}  // namespace wandora
