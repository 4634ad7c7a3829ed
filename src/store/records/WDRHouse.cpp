/*
 * Lists all seven members of a favourite as stored columns, in declaration order with houseId as
 * key first.
 */
#include "store/records/WDRHouse.h"

namespace wandora {

std::span<const Field<WDRHouse>> WDRHouse::fields() {
  static const Field<WDRHouse> kFields[] = {
      WDR_FIELD(WDRHouse, houseId),   WDR_FIELD(WDRHouse, favId),  WDR_FIELD(WDRHouse, memberId),
      WDR_FIELD(WDRHouse, channelId), WDR_FIELD(WDRHouse, isSync), WDR_FIELD(WDRHouse, isValid),
      WDR_FIELD(WDRHouse, objType),
  };
  return kFields;
}

}  // namespace wandora
