#include "core/WDRValidateCheck.h"

#include <re2/re2.h>

namespace wandora {
namespace {

// The patterns as the forms define them; RE2 matches in linear time, so a
// long hostile text cannot stall the form.
const RE2& pattern(int type) {
  static const RE2 email(R"(^([a-zA-Z0-9]+[_|\_|\.]?)*[a-zA-Z0-9]+@([a-zA-Z0-9]+[_|\_|\.]?)*[a-zA-Z0-9]+\.[a-zA-Z]{2,3}$)");
  static const RE2 qq(R"(^[1-9][0-9]{4,}$)");
  static const RE2 mobile(R"(^0{0,1}(13[0-9]|15[0-9]|153|156|18[0-9])[0-9]{8}$)");
  switch (type) {
    case WDRValidateCheck::kEmail:
      return email;
    case WDRValidateCheck::kQQ:
      return qq;
    default:
      return mobile;
  }
}

}  // namespace

bool WDRValidateCheck::validateCheck(const std::string& text, int type) {
  if (type < kEmail || type > kMobile) return false;
  const RE2& re = pattern(type);
  return re.ok() && RE2::PartialMatch(text, re);
}

}  // namespace wandora
