/*
 * Lists an article's stored columns in declaration order, noteId first.
 */
#include "store/records/WDRNote.h"

namespace wandora {

std::span<const Field<WDRNote>> WDRNote::fields() {
  // imgArray, fomatterContent and channelId are left out, so pictures, formatted text and the
  // channel stay transient; the other 18 members are all stored.
  static const Field<WDRNote> kFields[] = {
      WDR_FIELD(WDRNote, noteId),      WDR_FIELD(WDRNote, noteTypeId), WDR_FIELD(WDRNote, content),
      WDR_FIELD(WDRNote, title),       WDR_FIELD(WDRNote, cityId),     WDR_FIELD(WDRNote, cityName),
      WDR_FIELD(WDRNote, isDownload),  WDR_FIELD(WDRNote, isMoreImg),  WDR_FIELD(WDRNote, hotspotId),
      WDR_FIELD(WDRNote, hotspotName), WDR_FIELD(WDRNote, imgCount),   WDR_FIELD(WDRNote, intro),
      WDR_FIELD(WDRNote, smaImg),      WDR_FIELD(WDRNote, notice),     WDR_FIELD(WDRNote, linkToCity),
      WDR_FIELD(WDRNote, updateDate),  WDR_FIELD(WDRNote, recome),     WDR_FIELD(WDRNote, order),
  };
  return kFields;
}

}  // namespace wandora
