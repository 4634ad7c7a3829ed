/*
 * Lists the four stored columns of an update-connect row for the generic record mapping, in one
 * fixed static array.
 */
#include "store/records/WDRUpdateConnect.h"

namespace wandora {

std::span<const Field<WDRUpdateConnect>> WDRUpdateConnect::fields() {
  static const Field<WDRUpdateConnect> kFields[] = {
      WDR_FIELD(WDRUpdateConnect, connectId),
      WDR_FIELD(WDRUpdateConnect, objId),
      WDR_FIELD(WDRUpdateConnect, connectUrl),
      WDR_FIELD(WDRUpdateConnect, updateDate),
  };
  return kFields;
}

}  // namespace wandora
