#pragma once

#include <string>

namespace wandora {

// Input checks of the member forms.
class WDRValidateCheck {
 public:
  enum Type { kEmail = 0, kQQ = 1, kMobile = 2 };
  // True when the whole text matches the pattern of the type; false for any
  // other type.
  static bool validateCheck(const std::string& text, int type);
};

}  // namespace wandora
