#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/AudioPlayer.h"

namespace wandora {

// Plays the downloaded commentary of `audioPath` from the audio folder at
// full volume, in `player` (made here; a sound it was playing stops). When
// the file was never downloaded the user is told so and nothing plays.
void playDownloadedCommentary(std::shared_ptr<platform::AudioPlayer>& player,
                              const std::optional<std::string>& audioPath);

}  // namespace wandora
