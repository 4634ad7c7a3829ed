/*
 * Builds and drives the commentary bar. It has two layouts that share one view: the whole panel
 * (title, time, play/pause, slider, hide button and download bar) and a slim slider. setSlim()
 * swaps between them while keeping the lower edge fixed. play() creates the player lazily, resets
 * both sliders to the file's duration and starts a one-second refresh timer owned by the screen's
 * lifetime. close() stops and rewinds, then reports the seconds listened. The flags active_, slim_
 * and interrupted_ carry the state between the button handlers, the player's finish and
 * interruption callbacks, and the timer.
 */
#include "screens/common/AudioPlayerBar.h"

#include "pages/WDRFormatter.h"
#include "platform/Context.h"
#include "platform/Log.h"

namespace wandora {

AudioPlayerBar::AudioPlayerBar(ui::Rect frame, ScreenLifetime& lifetime)
    : ui::View(frame), lifetime_(lifetime) {
  // Semi-transparent black behind both layouts.
  setBackgroundColor(ui::Color{0, 0, 0, 0.75});
  const double width = frame.width();
  // Every width below is derived from the frame's width. For width 320, the title is 170 wide at x
  // 50, the time sits at x 225, the slider is 220 wide and the hide button sits at x 275.
  panel_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, kHeight));
  panel_->setAutoresizingMask(ui::kFlexibleWidth);
  addSubview(panel_);
  playButton_ = std::make_shared<ui::Button>(ui::Rect(5, 5, 40, 40));
  playButton_->setImage(ui::Image::named(kPlayImage));
  playButton_->setAccessibilityLabel("播放");
  playButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { togglePlay(); });
  panel_->addSubview(playButton_);
  title_ = std::make_shared<ui::Label>(ui::Rect(50, 2, width - 150, 20));
  title_->setFont(ui::Font::system(13));
  title_->setTextColor(ui::Color{1, 1, 1, 1});
  panel_->addSubview(title_);
  time_ = std::make_shared<ui::Label>(ui::Rect(width - 95, 2, 45, 20));
  time_->setFont(ui::Font::system(12));
  time_->setTextColor(ui::Color{1, 1, 1, 1});
  time_->setText("00:00");
  panel_->addSubview(time_);
  slider_ = std::make_shared<ui::Slider>(ui::Rect(50, 26, width - 100, 20));
  slider_->addTarget(ui::ControlEvent::ValueChanged, [this](ui::Control&) { seek(slider_->value()); });
  panel_->addSubview(slider_);
  hideButton_ = std::make_shared<ui::Button>(ui::Rect(width - 45, 5, 40, 40));
  hideButton_->setImage(ui::Image::named(kHideImage));
  hideButton_->setAccessibilityLabel("收起");
  hideButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { hideToSlim(); });
  panel_->addSubview(hideButton_);
  // The download bar lies over the slider's place; showDownloading() hides the slider and play()
  // hides the download bar, so they never show together.
  download_ = std::make_shared<ui::ProgressView>(ui::Rect(50, 32, width - 60, 9));
  download_->setHidden(true);
  panel_->addSubview(download_);
  // The slim bar only shows the position; a touch on it brings the whole bar
  // back.
  slimSlider_ = std::make_shared<ui::Slider>(ui::Rect(0, 0, width, kSlimHeight));
  slimSlider_->setAutoresizingMask(ui::kFlexibleWidth);
  slimSlider_->setUserInteractionEnabled(false);
  slimSlider_->setAccessibilityLabel("播放进度");
  slimSlider_->setHidden(true);
  addSubview(slimSlider_);
  setTapHandler([this] {
    if (slim_) showWhole();
  });
  // Hidden until showDownloading() or play() shows it.
  setHidden(true);
}

// The player's callbacks capture `this`. They are cleared before stopping so that nothing the
// player calls later reaches a destroyed bar.
AudioPlayerBar::~AudioPlayerBar() {
  if (player_) {
    player_->onFinished = nullptr;
    player_->onInterruption = nullptr;
    player_->stop();
  }
}

// Marks the bar active during the download. The hide button is hidden, and hideToSlim() also
// refuses while the download bar shows.
void AudioPlayerBar::showDownloading(const std::string& title) {
  setSlim(false);
  active_ = true;
  hideButton_->setHidden(true);
  title_->setText(title);
  download_->setProgress(0);
  download_->setHidden(false);
  slider_->setHidden(true);
  setHidden(false);
}

// The bar is held weakly, so a running download does not keep it alive. Each fraction is posted to
// the main loop and applied only if both the screen's alive flag and the bar still exist.
std::function<void(double)> AudioPlayerBar::progressFromWorker(const std::shared_ptr<AudioPlayerBar>& bar,
                                                               const ScreenLifetime& lifetime) {
  return [alive = lifetime.aliveFlag(), loop = platform::ctx().mainLoop,
          weak = std::weak_ptr<AudioPlayerBar>(bar)](double fraction) {
    loop->post([alive, weak, fraction] {
      auto flag = alive.lock();
      if (!flag || !*flag) return;
      if (auto shown = weak.lock()) shown->setDownloadProgress(fraction);
    });
  };
}

void AudioPlayerBar::setDownloadProgress(double fraction) {
  download_->setProgress(fraction);
}

bool AudioPlayerBar::play(const std::filesystem::path& file, const std::string& title) {
  if (!player_) {
    // Created once and reused for every later file. Its callbacks are installed only here.
    player_ = platform::makeAudioPlayer();
    player_->onFinished = [this] {
      close();
      playButton_->setImage(ui::Image::named(kPlayImage));
    };
    player_->onInterruption = [this](bool began) {
      if (began) {
        interruptionBegan();
      } else {
        interruptionEnded();
      }
    };
  }
  // Drops an interruption left over from the previous file, so its end cannot resume this one.
  interrupted_ = false;
  std::string error;
  // On failure the bar becomes inactive and hidden, and the error text is logged.
  if (!player_->open(file, &error)) {
    platform::log().error("ERROR:{}", error);
    active_ = false;
    download_->setHidden(true);
    setHidden(true);
    return false;
  }
  setSlim(false);
  active_ = true;
  title_->setText(title);
  download_->setHidden(true);
  hideButton_->setHidden(false);
  slider_->setHidden(false);
  // Both sliders span 0 to the file's duration in seconds and start at 0.
  for (auto* s : {slider_.get(), slimSlider_.get()}) {
    s->minimum = 0;
    s->maximum = player_->duration();
    s->setValue(0);
  }
  player_->setVolume(1.0);
  player_->play();
  playButton_->setImage(ui::Image::named(kPauseImage));
  setHidden(false);
  // Cancels the previous file's timer first, so a second play() does not leave two refreshes
  // running.
  stopRefresh();
  refreshTimer_ = lifetime_.every(1.0, [this] { refresh(); });
  return true;
}

void AudioPlayerBar::togglePlay() {
  if (!player_ || !player_->isOpen()) return;
  interrupted_ = false;  // the user decides now
  if (player_->isPlaying()) {
    player_->pause();
    playButton_->setImage(ui::Image::named(kPlayImage));
  } else {
    player_->play();
    playButton_->setImage(ui::Image::named(kPauseImage));
  }
}

void AudioPlayerBar::seek(double seconds) {
  if (!player_ || !player_->isOpen()) return;
  interrupted_ = false;
  player_->setCurrentTime(seconds);
  // The slim slider is updated here because the whole slider moved itself.
  slimSlider_->setValue(seconds);
  if (!player_->isPlaying()) {
    player_->play();
    playButton_->setImage(ui::Image::named(kPauseImage));
  }
}

void AudioPlayerBar::interruptionBegan() {
  // Only what was playing is taken up again afterwards: a commentary the
  // user paused stays paused.
  if (!active_ || !player_->isOpen() || interrupted_) return;
  // The system has already paused the player; the button still tells.
  const bool wasPlaying = playButton_->currentImage().resourceName == kPauseImage;
  // The slider keeps the place, because interruptionEnded() resumes from slider_->value() rather
  // than from the player.
  const double now = player_->currentTime();
  slider_->setValue(now);
  slimSlider_->setValue(now);
  player_->stop();
  playButton_->setImage(ui::Image::named(kPlayImage));
  // interrupted_ is set only when the commentary was playing, which is what lets
  // interruptionEnded() tell the two cases apart.
  interrupted_ = wasPlaying;
}

void AudioPlayerBar::interruptionEnded() {
  if (!interrupted_) return;
  // Cleared before the checks, so one interruption can resume playback at most once.
  interrupted_ = false;
  if (!active_ || !player_->isOpen()) return;
  player_->setCurrentTime(slider_->value());
  player_->play();
  playButton_->setImage(ui::Image::named(kPauseImage));
}

void AudioPlayerBar::hideToSlim() {
  // Only a playing (or paused) commentary goes on in the slim bar.
  if (!active_ || slim_ || !download_->hidden()) return;
  setSlim(true);
  if (onShownWholeChanged) onShownWholeChanged(false);
}

void AudioPlayerBar::showWhole() {
  if (!active_ || !slim_) return;
  setSlim(false);
  if (onShownWholeChanged) onShownWholeChanged(true);
}

void AudioPlayerBar::setSlim(bool slim) {
  // When the state is unchanged nothing moves, so repeated calls cannot shift the frame. Example:
  // a whole bar at y 400 (bottom 450) goes slim with height 8 at y 442.
  if (slim_ == slim) return;
  slim_ = slim;
  // The bar keeps its lower edge: whole it rises kHeight above it, slim only
  // kSlimHeight.
  auto f = frame();
  const double bottom = f.maxY();
  f.size.height = slim ? kSlimHeight : kHeight;
  f.origin.y = bottom - f.size.height;
  setFrame(f);
  panel_->setHidden(slim);
  slimSlider_->setHidden(!slim);
}

void AudioPlayerBar::refresh() {
  if (!player_) return;
  const double now = player_->currentTime();
  slider_->setValue(now);
  slimSlider_->setValue(now);
  // The time is truncated to whole seconds before formatting; for example, 75.9 s is formatted as
  // 75.
  time_->setText(WDRFormatter::timeformatFromSeconds(static_cast<int>(now)));
}

void AudioPlayerBar::stopRefresh() {
  // A timer id of 0 means no timer is running.
  if (refreshTimer_) lifetime_.cancel(refreshTimer_);
  refreshTimer_ = 0;
}

void AudioPlayerBar::close() {
  if (!active_) return;
  active_ = false;
  double listened = 0;
  if (player_ && player_->isOpen()) {
    player_->stop();
    // Read after stop() but before the rewind; this is the value onClosed receives.
    listened = player_->currentTime();
    player_->setCurrentTime(0);
  }
  slider_->setValue(0);
  slimSlider_->setValue(0);
  time_->setText("00:00");
  stopRefresh();
  download_->setHidden(true);
  // The next showing starts whole. onShownWholeChanged is not called for this.
  setSlim(false);
  setHidden(true);
  if (onClosed) onClosed(listened);
}

}  // namespace wandora
