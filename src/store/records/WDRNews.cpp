/*
 * Lists the three text columns of a news item; no identifier is among them.
 */
#include "store/records/WDRNews.h"

namespace wandora {

std::span<const Field<WDRNews>> WDRNews::fields() {
  static const Field<WDRNews> kFields[] = {
      WDR_FIELD(WDRNews, n_time),
      WDR_FIELD(WDRNews, n_content),
      WDR_FIELD(WDRNews, n_title),
  };
  return kFields;
}

}  // namespace wandora
