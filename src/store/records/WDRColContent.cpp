/*
 * Lists the stored columns of a pending content view, contentId first and every member in
 * declaration order; audioTime and createDateStr are stored as text.
 */
#include "store/records/WDRColContent.h"

namespace wandora {

std::span<const Field<WDRColContent>> WDRColContent::fields() {
  static const Field<WDRColContent> kFields[] = {
      WDR_FIELD(WDRColContent, contentId),     WDR_FIELD(WDRColContent, loginId),
      WDR_FIELD(WDRColContent, objId),         WDR_FIELD(WDRColContent, type),
      WDR_FIELD(WDRColContent, count),         WDR_FIELD(WDRColContent, audioTime),
      WDR_FIELD(WDRColContent, createDateStr), WDR_FIELD(WDRColContent, isSync),
  };
  return kFields;
}

}  // namespace wandora
