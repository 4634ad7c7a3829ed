/*
 * Sends the device's push token to the guide server as the "num" form field and ignores the
 * answer. Nothing is sent when no URL is configured.
 */
#include "server/WDRUserDeveceTokenService.h"

#include "server/WDRHttpAPI.h"

namespace wandora {

void WDRUserDeveceTokenService::syncUserDeveceToken(const std::string& token) {
  auto url = WDRHttpAPI::urlFor(endpoints::kDeviceTokenSave);
  if (!url) return;
  WDRRequestParams params;
  params.add("num", std::string_view(token));
  WDRHttpAPI::postRequest(*url, params);
}

}  // namespace wandora
