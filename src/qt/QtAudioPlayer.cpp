#include "qt/QtAudioPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace qt {

QtAudioPlayer::QtAudioPlayer(const std::string& path) {
  player_ = new QMediaPlayer(this);
  output_ = new QAudioOutput(this);
  player_->setAudioOutput(output_);
  QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, this,
                   [this](QMediaPlayer::MediaStatus status) {
                     if (status == QMediaPlayer::LoadedMedia && onLoaded) onLoaded();
                     if (status == QMediaPlayer::EndOfMedia && onFinished) onFinished();
                     if (status == QMediaPlayer::InvalidMedia) failed_ = true;
                   });
  QObject::connect(
      player_, &QMediaPlayer::errorOccurred, this,
      [this](QMediaPlayer::Error error, const QString&) { failed_ = error != QMediaPlayer::NoError; });
  player_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
}

QtAudioPlayer::~QtAudioPlayer() {
  player_->stop();
}

bool QtAudioPlayer::play() {
  if (failed_) return false;
  player_->play();
  return true;
}

void QtAudioPlayer::pause() {
  player_->pause();
}
void QtAudioPlayer::stop() {
  player_->stop();
}
bool QtAudioPlayer::isPlaying() const {
  return player_->playbackState() == QMediaPlayer::PlayingState;
}
double QtAudioPlayer::volume() const {
  return output_->volume();
}
void QtAudioPlayer::setVolume(double volume) {
  output_->setVolume(static_cast<float>(volume));
}
double QtAudioPlayer::currentTime() const {
  return static_cast<double>(player_->position()) / 1000.0;
}
void QtAudioPlayer::setCurrentTime(double seconds) {
  player_->setPosition(static_cast<qint64>(seconds * 1000));
}
double QtAudioPlayer::duration() const {
  return static_cast<double>(player_->duration()) / 1000.0;
}

}  // namespace qt
