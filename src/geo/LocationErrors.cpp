/*
 * Turns a platform location error into the text that is logged. Two errors map to the header's
 * fixed reasons, and two more map to spelled-out platform descriptions. Any other error gets a
 * generic description carrying its numeric value.
 */
#include "geo/LocationErrors.h"

#include "platform/Log.h"

namespace wandora {

namespace {
// Descriptions of the remaining platform errors.
std::string platformDescription(platform::LocationError error) {
  switch (error) {
    case platform::LocationError::Network:
      return "The operation couldn't be completed. (location error 2: network)";
    case platform::LocationError::HeadingFailure:
      return "The operation couldn't be completed. (location error 3: heading failure)";
    default:
      // Errors without a case of their own carry the enum's integer value, so they stay
      // distinguishable in the log.
      return "The operation couldn't be completed. (location error " +
             std::to_string(static_cast<int>(error)) + ")";
  }
}
}  // namespace

std::string locationErrorReason(platform::LocationError error) {
  switch (error) {
    case platform::LocationError::Denied:
      return kLocationDeniedReason;
    case platform::LocationError::LocationUnknown:
      return kLocationUnknownReason;
    default:
      return platformDescription(error);
  }
}

void logLocationError(platform::LocationError error) {
  platform::log().info("{}", locationErrorReason(error));
}

}  // namespace wandora
