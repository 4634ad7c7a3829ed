/*
 * Lists the three stored columns of a hotspot-to-travel-spot link, the key hotspotId first.
 */
#include "store/records/WDRHotspotSpot.h"

namespace wandora {

std::span<const Field<WDRHotspotSpot>> WDRHotspotSpot::fields() {
  static const Field<WDRHotspotSpot> kFields[] = {
      WDR_FIELD(WDRHotspotSpot, hotspotId),
      WDR_FIELD(WDRHotspotSpot, hotspotSpotId),
      WDR_FIELD(WDRHotspotSpot, spotId),
  };
  return kFields;
}

}  // namespace wandora
