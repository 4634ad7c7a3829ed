/*
 * Lists a session value's stored fields (ID, key, value) for the generic table mapping.
 */
#include "store/records/WDRAppStore.h"

namespace wandora {

std::span<const Field<WDRAppStore>> WDRAppStore::fields() {
  static const Field<WDRAppStore> kFields[] = {
      WDR_FIELD(WDRAppStore, storeId),
      WDR_FIELD(WDRAppStore, key),
      WDR_FIELD(WDRAppStore, value),
  };
  return kFields;
}

}  // namespace wandora
