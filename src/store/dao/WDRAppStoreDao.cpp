#include "store/dao/WDRAppStoreDao.h"

namespace wandora {

std::optional<std::vector<WDRAppStore>> WDRAppStoreDao::getAllStores() {
  std::vector<WDRAppStore> stores;
  WDRStatement s = query("SELECT STORE_KEY, STORE_VALUE FROM SM_T_APP_STORE");
  while (s.step()) {
    WDRAppStore store;
    store.key = s.textColumn(0);
    store.value = s.textColumn(1);
    stores.push_back(std::move(store));
  }
  if (stores.empty()) return std::nullopt;
  return stores;
}

std::optional<WDRAppStore> WDRAppStoreDao::getAppStoreByKey(const std::string& key) {
  WDRStatement s = query("SELECT STORE_KEY, STORE_VALUE FROM SM_T_APP_STORE WHERE STORE_KEY=?", {key});
  if (!s.step()) return std::nullopt;
  WDRAppStore store;
  store.key = s.textColumn(0);
  store.value = s.textColumn(1);
  return store;
}

bool WDRAppStoreDao::insert(const WDRAppStore& store) {
  if (!store.key || !store.value) return false;
  platform::log().debug("{}", *store.value);
  return executeSQL("INSERT INTO SM_T_APP_STORE(STORE_KEY,STORE_VALUE) VALUES(?,?);",
                    {*store.key, *store.value});
}

bool WDRAppStoreDao::update(const WDRAppStore& store) {
  if (!store.key || !store.value) return false;
  return executeSQL("UPDATE SM_T_APP_STORE SET STORE_VALUE=? where STORE_KEY=?;", {*store.value, *store.key});
}

bool WDRAppStoreDao::deleteByKey(const std::string& key) {
  return executeSQL("DELETE FROM SM_T_APP_STORE WHERE STORE_KEY=?", {key});
}

}  // namespace wandora
