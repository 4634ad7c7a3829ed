/*
 * Lists all four members of a personal guide as stored columns, noteId first as the key.
 */
#include "store/records/WDRPersonalNote.h"

namespace wandora {

std::span<const Field<WDRPersonalNote>> WDRPersonalNote::fields() {
  static const Field<WDRPersonalNote> kFields[] = {
      WDR_FIELD(WDRPersonalNote, noteId),
      WDR_FIELD(WDRPersonalNote, title),
      WDR_FIELD(WDRPersonalNote, content),
      WDR_FIELD(WDRPersonalNote, cityName),
  };
  return kFields;
}

}  // namespace wandora
