/*
 * Lists a hotspot's stored columns; the static table is built once and its span stays valid for
 * the whole run.
 */
#include "store/records/WDRHotspot.h"

namespace wandora {

std::span<const Field<WDRHotspot>> WDRHotspot::fields() {
  // Entries follow declaration order; imgArray, distance, fomatterDescription, childLevel and
  // isSigned are left out, so those transient values are never written or read.
  static const Field<WDRHotspot> kFields[] = {
      WDR_FIELD(WDRHotspot, hotspotId),
      WDR_FIELD(WDRHotspot, hotspotName),
      WDR_FIELD(WDRHotspot, hotspotTypeId),
      WDR_FIELD(WDRHotspot, latitude),
      WDR_FIELD(WDRHotspot, longitude),
      WDR_FIELD(WDRHotspot, latiudeOffset),
      WDR_FIELD(WDRHotspot, longitudeOffset),
      WDR_FIELD(WDRHotspot, audioPath),
      WDR_FIELD(WDRHotspot, description),
      WDR_FIELD(WDRHotspot, level),
      WDR_FIELD(WDRHotspot, mail),
      WDR_FIELD(WDRHotspot, phone),
      WDR_FIELD(WDRHotspot, fax),
      WDR_FIELD(WDRHotspot, bookphone),
      WDR_FIELD(WDRHotspot, website),
      WDR_FIELD(WDRHotspot, address),
      WDR_FIELD(WDRHotspot, imgCount),
      WDR_FIELD(WDRHotspot, smaImg),
      WDR_FIELD(WDRHotspot, intro),
      WDR_FIELD(WDRHotspot, isDownload),
      WDR_FIELD(WDRHotspot, cityId),
      WDR_FIELD(WDRHotspot, isRecommend),
      WDR_FIELD(WDRHotspot, currentScore),
      WDR_FIELD(WDRHotspot, evaCount),
      WDR_FIELD(WDRHotspot, totScore),
      WDR_FIELD(WDRHotspot, tag),
      WDR_FIELD(WDRHotspot, channelId),
      WDR_FIELD(WDRHotspot, channelOrderId),
      WDR_FIELD(WDRHotspot, channelPId),
      WDR_FIELD(WDRHotspot, channelType),
      WDR_FIELD(WDRHotspot, refPrice),
      WDR_FIELD(WDRHotspot, prePrice),
      WDR_FIELD(WDRHotspot, businessEnd),
      WDR_FIELD(WDRHotspot, businessStart),
      WDR_FIELD(WDRHotspot, playTime),
      WDR_FIELD(WDRHotspot, playNote),
  };
  // WDR_FIELD names each entry after the member itself, so renaming latiudeOffset would rename its
  // column as well; the 36 entries end with playNote.
  return kFields;
}

}  // namespace wandora
