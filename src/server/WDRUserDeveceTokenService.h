#pragma once

#include <string>

namespace wandora {

class WDRUserDeveceTokenService {
 public:
  // Registers the push token (hexadecimal text) with the guide server. The
  // answer is not read; a lost post is repeated at the next registration.
  void syncUserDeveceToken(const std::string& token);
};

}  // namespace wandora
