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
                     if (status != QMediaPlayer::EndOfMedia || silent_) return;
                     // Delivered from the main loop, like every other event the screens get;
                     // the player may be gone by then.
                     QPointer<QtAudioPlayer> self(this);
                     loop_->post([self] {
                       if (!self || !self->onFinished) return;
                       auto finished = self->onFinished;
                       finished();
                     });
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

void QtAudioPlayer::goSilent(const std::string& why) {
  if (!open_ || silent_) return;
  const double reached = std::clamp(static_cast<double>(player_->position()) / 1000.0, 0.0, fileDuration_);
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
  player_->play();
  return true;
}

void QtAudioPlayer::pause() {
  wantPlaying_ = false;
  if (silent_)
    silent_->pause();
  else
    player_->pause();
}

void QtAudioPlayer::stop() {
  wantPlaying_ = false;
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
  return std::min(static_cast<double>(player_->position()) / 1000.0, duration());
}

void QtAudioPlayer::setCurrentTime(double seconds) {
  if (silent_) {
    silent_->setCurrentTime(seconds);
    return;
  }
  player_->setPosition(static_cast<qint64>(std::clamp(seconds, 0.0, duration()) * 1000));
}

double QtAudioPlayer::duration() const {
  if (!open_) return 0;
  if (silent_) return silent_->duration();
  const auto loaded = player_->duration();
  return loaded > 0 ? static_cast<double>(loaded) / 1000.0 : fileDuration_;
}

}  // namespace qt
