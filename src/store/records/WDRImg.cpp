/*
 * Lists a picture's stored columns in declaration order; formaterDes is left out, so a formatted
 * description is never stored.
 */
#include "store/records/WDRImg.h"

namespace wandora {

std::span<const Field<WDRImg>> WDRImg::fields() {
  static const Field<WDRImg> kFields[] = {
      WDR_FIELD(WDRImg, imgId),        WDR_FIELD(WDRImg, bigImg),     WDR_FIELD(WDRImg, smaImg),
      WDR_FIELD(WDRImg, midImg),       WDR_FIELD(WDRImg, type),       WDR_FIELD(WDRImg, objId),
      WDR_FIELD(WDRImg, name),         WDR_FIELD(WDRImg, title),      WDR_FIELD(WDRImg, description),
      WDR_FIELD(WDRImg, imgHotspotId), WDR_FIELD(WDRImg, imgOrderId),
  };
  return kFields;
}

}  // namespace wandora
