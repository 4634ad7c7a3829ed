/*
 * Plays a downloaded commentary file, or tells the user it was never downloaded.
 */
#include "screens/common/DownloadedCommentary.h"

#include "core/WDRSysConfig.h"
#include "screens/common/CommentaryDownload.h"
#include "ui/Alert.h"

namespace wandora {

void playDownloadedCommentary(std::shared_ptr<platform::AudioPlayer>& player,
                              const std::optional<std::string>& audioPath) {
  auto file = WDRSysConfig::getAudioFilePath(audioPath);
  // A file there that is no audio was never downloaded.
  if (!file || !keepCommentary(*file)) {
    ui::showMessage("温馨提示", "音频文件还未下载,无法播放", "确  定");
    return;
  }
  // The old sound is stopped before the player is replaced, so two sounds never overlap.
  if (player) player->stop();
  player = platform::makeAudioPlayer();
  // If the file fails to open, nothing plays, but the new player is kept.
  if (player->open(*file)) {
    player->setVolume(1.0);
    player->play();
  }
}

}  // namespace wandora
