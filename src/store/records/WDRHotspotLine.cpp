/*
 * Lists the three stored columns of a hotspot's place in a line, hotspotId first as the key.
 */
#include "store/records/WDRHotspotLine.h"

namespace wandora {

std::span<const Field<WDRHotspotLine>> WDRHotspotLine::fields() {
  static const Field<WDRHotspotLine> kFields[] = {
      WDR_FIELD(WDRHotspotLine, hotspotId),
      WDR_FIELD(WDRHotspotLine, lineId),
      WDR_FIELD(WDRHotspotLine, day),
  };
  return kFields;
}

}  // namespace wandora
