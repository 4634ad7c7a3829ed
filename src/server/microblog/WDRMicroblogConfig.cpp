/*
 * Reads microblog settings from the system configuration, giving empty text for missing ones, and
 * normalises base addresses.
 */
#include "server/microblog/WDRMicroblogConfig.h"

#include "core/WDRSysConfig.h"

namespace wandora {

std::string WDRMicroblogConfig::value(const char* key) {
  return WDRSysConfig::getStringValue(key).value_or("");
}

std::string WDRMicroblogConfig::base(const char* key) {
  auto text = value(key);
  // Strips every trailing slash before adding one: "h//" and "h" both give "h/", and a missing
  // value gives "/".
  while (!text.empty() && text.back() == '/')
    text.pop_back();
  return text + "/";
}

}  // namespace wandora
