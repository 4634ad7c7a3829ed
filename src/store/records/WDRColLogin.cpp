/*
 * Lists the stored columns of a pending launch in declaration order, so the key loginId comes
 * third.
 */
#include "store/records/WDRColLogin.h"

namespace wandora {

std::span<const Field<WDRColLogin>> WDRColLogin::fields() {
  // latitude and longitude are optional text, so they map to TEXT columns, not REAL.
  static const Field<WDRColLogin> kFields[] = {
      WDR_FIELD(WDRColLogin, ip),
      WDR_FIELD(WDRColLogin, imsi),
      WDR_FIELD(WDRColLogin, loginId),
      WDR_FIELD(WDRColLogin, latitude),
      WDR_FIELD(WDRColLogin, longitude),
      WDR_FIELD(WDRColLogin, memberId),
      WDR_FIELD(WDRColLogin, createDateStr),
      WDR_FIELD(WDRColLogin, version),
      WDR_FIELD(WDRColLogin, isSync),
      WDR_FIELD(WDRColLogin, tokenId),
      WDR_FIELD(WDRColLogin, market),
  };
  return kFields;
}

}  // namespace wandora
