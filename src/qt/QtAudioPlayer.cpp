#include "qt/QtAudioPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <stdexcept>

#include "platform/Context.h"

namespace qt {

QtAudioPlayer::QtAudioPlayer() : loop_(platform::ctx().mainLoop) {
  player_ = new QMediaPlayer(this);
  output_ = new QAudioOutput(this);
  player_->setAudioOutput(output_);
  QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, this,
                   [this](QMediaPlayer::MediaStatus status) {
                     if (status == QMediaPlayer::InvalidMedia) failed_ = true;
                     if (status != QMediaPlayer::EndOfMedia) return;
                     // Delivered from the main loop, like every other event the screens get;
                     // the player may be gone by then.
                     QPointer<QtAudioPlayer> self(this);
                     loop_->post([self] {
                       if (!self || !self->onFinished) return;
                       auto finished = self->onFinished;
                       finished();
                     });
                   });
  QObject::connect(
      player_, &QMediaPlayer::errorOccurred, this,
      [this](QMediaPlayer::Error error, const QString&) { failed_ = error != QMediaPlayer::NoError; });
}

QtAudioPlayer::~QtAudioPlayer() {
  player_->stop();
}

bool QtAudioPlayer::open(const std::filesystem::path& file, std::string* error) {
  player_->stop();
  open_ = false;
  failed_ = false;
  fileDuration_ = 0;
  try {
    fileDuration_ = platform::audioFileDuration(file);
  } catch (const std::exception& e) {
    failed_ = true;
    player_->setSource(QUrl());
    if (error) *error = e.what();
    return false;
  }
  player_->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  open_ = true;
  return true;
}

bool QtAudioPlayer::play() {
  if (!open_ || failed_) return false;
  player_->play();
  return true;
}

void QtAudioPlayer::pause() {
  player_->pause();
}

void QtAudioPlayer::stop() {
  // QMediaPlayer::stop() rewinds; the position must survive a stop.
  if (isPlaying()) player_->pause();
}

bool QtAudioPlayer::isPlaying() const {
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
  return output_->volume();
}

void QtAudioPlayer::setVolume(double volume) {
  output_->setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0)));
}

double QtAudioPlayer::currentTime() const {
  return std::min(static_cast<double>(player_->position()) / 1000.0, duration());
}

void QtAudioPlayer::setCurrentTime(double seconds) {
  player_->setPosition(static_cast<qint64>(std::clamp(seconds, 0.0, duration()) * 1000));
}

double QtAudioPlayer::duration() const {
  if (!open_) return 0;
  const auto loaded = player_->duration();
  return loaded > 0 ? static_cast<double>(loaded) / 1000.0 : fileDuration_;
}

}  // namespace qt
