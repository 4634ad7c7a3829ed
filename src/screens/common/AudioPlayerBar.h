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
// plays, a play/pause button, a position slider, the time played ("mm:ss")
// and a button that puts the bar away, or, while the file is still coming, a
// download bar with its progress. Put away, the bar shrinks to a slim
// progress bar along its lower edge while the commentary goes on; touching
// that brings the bar back. A system interruption (a call) stops the
// commentary where it was; when it ends, playback goes on from the slider's
// place. Its one-second refresh is owned by the screen's
// lifetime, so it stops with the screen. Interface thread only.
class AudioPlayerBar : public ui::View {
 public:
  static constexpr double kHeight = 50;
  static constexpr const char* kPlayImage = "hometabs_icon_d-2-n.png";
  static constexpr const char* kPauseImage = "hometabs_icon_d-2-b.png";
  static constexpr const char* kHideImage = "hometabs_icon_d-3-b.png";
  static constexpr double kSlimHeight = 8;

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
  // Playing, paused or downloading: the bar is in use (whole or slim).
  bool isActive() const { return active_; }
  bool isPlaying() const { return player_ && player_->isPlaying(); }
  // In use and shown whole: the content above it gives it kHeight points.
  bool isShownWhole() const { return active_ && !slim_; }
  // Puts the playing bar away to the slim progress bar, and brings it back.
  void hideToSlim();
  void showWhole();

  // A progress callback for a download running on a worker: each fraction
  // reaches the bar's download bar on the interface thread, while the bar and
  // its screen live.
  static std::function<void(double fraction)> progressFromWorker(const std::shared_ptr<AudioPlayerBar>& bar,
                                                                 const ScreenLifetime& lifetime);

  // After close(): seconds listened.
  std::function<void(double listenedSeconds)> onClosed;
  // After hideToSlim() (false) and showWhole() (true): the screen gives the
  // bar's room back to its content or takes it again. Opening a file, a
  // download and close() show the bar whole again without this call; the
  // screen lays itself out for those.
  std::function<void(bool shownWhole)> onShownWholeChanged;

 private:
  void togglePlay();
  // Moves to a place on the slider and plays from there.
  void seek(double seconds);
  void refresh();
  void stopRefresh();
  void setSlim(bool slim);
  void interruptionBegan();
  void interruptionEnded();

  ScreenLifetime& lifetime_;
  std::shared_ptr<platform::AudioPlayer> player_;
  std::shared_ptr<ui::View> panel_;  // everything of the whole bar
  std::shared_ptr<ui::Label> title_, time_;
  std::shared_ptr<ui::Button> playButton_, hideButton_;
  std::shared_ptr<ui::Slider> slider_, slimSlider_;
  std::shared_ptr<ui::ProgressView> download_;
  std::uint64_t refreshTimer_ = 0;
  bool active_ = false;
  bool slim_ = false;
  bool interrupted_ = false;  // an interruption stopped what was playing
};

}  // namespace wandora
