/*
 * Formats a topic as a share-text suffix, empty without a topic.
 */
#include "server/WDRGambit.h"

namespace wandora {

std::string WDRGambit::topicSuffix() const {
  if (!hasTopic()) return {};
  return "#" + gambitTitle + "#" + gambitContent;
}

}  // namespace wandora
