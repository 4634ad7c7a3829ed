/*
 * Lists all five members of a hotspot type as stored columns, in declaration order, with
 * hotspotTypeId first.
 */
#include "store/records/WDRHotspotType.h"

namespace wandora {

std::span<const Field<WDRHotspotType>> WDRHotspotType::fields() {
  static const Field<WDRHotspotType> kFields[] = {
      WDR_FIELD(WDRHotspotType, hotspotTypeId), WDR_FIELD(WDRHotspotType, name),
      WDR_FIELD(WDRHotspotType, parentId),      WDR_FIELD(WDRHotspotType, orderId),
      WDR_FIELD(WDRHotspotType, tags),
  };
  return kFields;
}

}  // namespace wandora
