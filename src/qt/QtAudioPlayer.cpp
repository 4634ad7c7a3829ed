#include "qt/QtAudioPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <stdexcept>

#include "platform/Context.h"
#include "platform/Log.h"

namespace qt {

QtAudioPlayer::QtAudioPlayer() : loop_(platform::ctx().mainLoop) {
  player_ = new QMediaPlayer(this);
  output_ = new QAudioOutput(this);
  player_->setAudioOutput(output_);
  QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, this,
                   [this](QMediaPlayer::MediaStatus status) {
                     if (status == QMediaPlayer::InvalidMedia) {
                       failed_ = true;
                       goSilent("the media back end cannot read it");
                       return;
                     }
                     if (status == QMediaPlayer::EndOfMedia) mediaEnded();
                   });
  QObject::connect(player_, &QMediaPlayer::errorOccurred, this,
                   [this](QMediaPlayer::Error error, const QString& text) {
                     if (error == QMediaPlayer::NoError) return;
                     failed_ = true;
                     goSilent(text.toStdString());
                   });
}

QtAudioPlayer::~QtAudioPlayer() {
  player_->stop();
}

double QtAudioPlayer::playedTo() const {
  // While Qt plays, the time that really passed since the run began; Qt's
  // own position can run ahead of the sound (a back end without an output
  // device decodes as fast as it can).
  if (runClock_.isValid()) return std::clamp(runFrom_ + runClock_.elapsed() / 1000.0, 0.0, fileDuration_);
  return runFrom_;
}

void QtAudioPlayer::mediaEnded() {
  if (silent_ || !open_) return;
  const double reached = playedTo();
  const double left = fileDuration_ - reached;
  if (left > std::max(kEndTolerance, kEndToleranceShare * fileDuration_)) {
    // Qt says the end came, yet most of the commentary has not been heard:
    // it cannot really play this file here. The rest plays on the clock.
    failed_ = true;
    goSilent("the end was reported " + std::to_string(left) + " s early", reached);
    return;
  }
  runClock_.invalidate();
  runFrom_ = fileDuration_;
  // Delivered from the main loop, like every other event the screens get;
  // the player may be gone by then.
  QPointer<QtAudioPlayer> self(this);
  loop_->post([self] {
    if (!self || !self->onFinished) return;
    auto finished = self->onFinished;
    finished();
  });
}

void QtAudioPlayer::goSilent(const std::string& why, std::optional<double> from) {
  if (!open_ || silent_) return;
  const double reached = from ? *from : playedTo();
  runClock_.invalidate();
  player_->stop();
  auto silent = std::make_unique<platform::HeadlessAudioPlayer>(platform::ctx().clock, loop_);
  std::string error;
  if (!silent->open(file_, &error)) {
    platform::log().error("ERROR:{}", error);
    return;
  }
  platform::log().warn("no sound for {} ({}); it plays silently", file_.string(), why);
  silent->setVolume(volume_);
  silent->setCurrentTime(reached);
  // The end timer of the silent player already runs on the main loop.
  silent->onFinished = [this] {
    if (auto finished = onFinished) finished();
  };
  silent_ = std::move(silent);
  if (wantPlaying_) silent_->play();
}

bool QtAudioPlayer::open(const std::filesystem::path& file, std::string* error) {
  player_->stop();
  silent_.reset();
  runClock_.invalidate();
  runFrom_ = 0;
  open_ = false;
  failed_ = false;
  wantPlaying_ = false;
  fileDuration_ = 0;
  file_ = file;
  try {
    fileDuration_ = platform::audioFileDuration(file);
  } catch (const std::exception& e) {
    failed_ = true;
    player_->setSource(QUrl());
    if (error) *error = e.what();
    return false;
  }
  open_ = true;
  player_->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  return true;
}

bool QtAudioPlayer::play() {
  if (!open_) return false;
  wantPlaying_ = true;
  if (silent_) return silent_->play();
  if (!runClock_.isValid()) {
    // From the end, playback starts over.
    if (runFrom_ >= fileDuration_) runFrom_ = 0;
    runClock_.start();
  }
  player_->play();
  return true;
}

void QtAudioPlayer::endRun() {
  runFrom_ = playedTo();
  runClock_.invalidate();
}

void QtAudioPlayer::pause() {
  wantPlaying_ = false;
  endRun();
  if (silent_)
    silent_->pause();
  else
    player_->pause();
}

void QtAudioPlayer::stop() {
  wantPlaying_ = false;
  endRun();
  if (silent_) {
    silent_->stop();
    return;
  }
  // QMediaPlayer::stop() rewinds; the position must survive a stop.
  if (isPlaying()) player_->pause();
}

bool QtAudioPlayer::isPlaying() const {
  if (silent_) return silent_->isPlaying();
  return player_->playbackState() == QMediaPlayer::PlayingState;
}

bool QtAudioPlayer::loaded() const {
  switch (player_->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::EndOfMedia:
      return true;
    default:
      return false;
  }
}

double QtAudioPlayer::volume() const {
  return volume_;
}

void QtAudioPlayer::setVolume(double volume) {
  volume_ = std::clamp(volume, 0.0, 1.0);
  output_->setVolume(static_cast<float>(volume_));
  if (silent_) silent_->setVolume(volume_);
}

double QtAudioPlayer::currentTime() const {
  if (silent_) return silent_->currentTime();
  const double position = std::min(static_cast<double>(player_->position()) / 1000.0, duration());
  return runClock_.isValid() ? std::min(position, playedTo()) : position;
}

void QtAudioPlayer::setCurrentTime(double seconds) {
  if (silent_) {
    silent_->setCurrentTime(seconds);
    return;
  }
  const double to = std::clamp(seconds, 0.0, duration());
  runFrom_ = to;
  if (runClock_.isValid()) runClock_.start();
  player_->setPosition(static_cast<qint64>(to * 1000));
}

double QtAudioPlayer::duration() const {
  if (!open_) return 0;
  if (silent_) return silent_->duration();
  const auto loaded = player_->duration();
  return loaded > 0 ? static_cast<double>(loaded) / 1000.0 : fileDuration_;
}

}  // namespace qt
