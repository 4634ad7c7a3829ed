/*
 * Lists the stored columns of a download state, key first; the byte counts and progress stay text
 * columns because their members are optional text.
 */
#include "store/records/WDRCityCell.h"

namespace wandora {

std::span<const Field<WDRCityCell>> WDRCityCell::fields() {
  static const Field<WDRCityCell> kFields[] = {
      WDR_FIELD(WDRCityCell, cityId),        WDR_FIELD(WDRCityCell, cityName),
      WDR_FIELD(WDRCityCell, downloadBytes), WDR_FIELD(WDRCityCell, totalBytes),
      WDR_FIELD(WDRCityCell, slideValue),    WDR_FIELD(WDRCityCell, urlStr),
      WDR_FIELD(WDRCityCell, isDownload),
  };
  return kFields;
}

}  // namespace wandora
