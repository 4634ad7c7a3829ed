/*
 * Lists a note type's stored columns, noteTypeId and cityId first as the pair that identifies a
 * row; localImg and noteArray are never stored.
 */
#include "store/records/WDRNoteType.h"

namespace wandora {

std::span<const Field<WDRNoteType>> WDRNoteType::fields() {
  static const Field<WDRNoteType> kFields[] = {
      WDR_FIELD(WDRNoteType, noteTypeId),  WDR_FIELD(WDRNoteType, cityId),
      WDR_FIELD(WDRNoteType, name),        WDR_FIELD(WDRNoteType, img),
      WDR_FIELD(WDRNoteType, displayType), WDR_FIELD(WDRNoteType, orderId),
      WDR_FIELD(WDRNoteType, hotspotType), WDR_FIELD(WDRNoteType, tags),
  };
  return kFields;
}

}  // namespace wandora
