/*
 * Keeps, per object id and request address, the update date the server last answered, in records
 * read and written through WDRUpdateConnectDao. Callers read dateToSend before a request and call
 * a save method once the answer's rows have committed; the failure methods add or empty a date so
 * the next request asks for everything. Each address starts with the configured web API prefix, so
 * records are keyed by the full address text.
 */
#include "packages/WDRUpdateTracker.h"

#include "core/WDRSysConfig.h"
#include "packages/JsonToDatabase.h"
#include "store/dao/WDRUpdateConnectDao.h"

namespace wandora {

namespace {

std::string webApi() {
  // An unset prefix gives "", so keys become the bare action names.
  return WDRSysConfig::getWebAPI().value_or("");
}

// The record carries only the two key fields, which getObject uses for its lookup.
WDRUpdateConnect prototype(std::int32_t objId, const std::string& address) {
  WDRUpdateConnect record;
  record.objId = objId;
  record.connectUrl = address;
  return record;
}

}  // namespace

std::string WDRUpdateTracker::cityInfoAddress() {
  return JsonToDatabase::cityInfoUpdateUrl();
}
std::string WDRUpdateTracker::hotspotListAddress() {
  return webApi() + "hotspot" + "!getHotspotList.action";
}
std::string WDRUpdateTracker::favouriteAddress() {
  return webApi() + "fav_new" + "!sycChannelFav.action";
}

std::string WDRUpdateTracker::channelTreeAddress(std::int32_t cityId, std::int32_t parentId) {
  // City 12 under parent 0 gives prefix + "channel!allChannel.action?cityId=12&parentId=0", so
  // each subtree keeps its own date.
  return webApi() + "channel!allChannel.action" + "?" + "cityId=" + std::to_string(cityId) +
         "&parentId=" + std::to_string(parentId);
}

std::optional<WDRUpdateConnect> WDRUpdateTracker::find(std::int32_t objId, const std::string& address) {
  return WDRUpdateConnectDao().getObject(prototype(objId, address));
}

std::optional<std::string> WDRUpdateTracker::dateToSend(std::int32_t objId, const std::string& address) {
  auto record = find(objId, address);
  // A record without a date counts as none, so the request asks for everything.
  if (!record || !record->updateDate) return std::nullopt;
  return record->updateDate;
}

bool WDRUpdateTracker::saveAnswerDate(std::int32_t objId, const std::string& address,
                                      const std::optional<std::string>& date, bool rowsCommitted) {
  if (!rowsCommitted) return false;
  WDRUpdateConnectDao dao;
  // An existing record is updated only when the answer carried a date; with none, a new record
  // with an empty date is inserted and find still returns the earlier one.
  if (auto record = dao.getObject(prototype(objId, address)); record && date) {
    record->updateDate = date;
    return dao.updateObject(*record);
  }
  auto record = prototype(objId, address);
  record.updateDate = date.value_or("");
  return dao.insertObject(record);
}

bool WDRUpdateTracker::saveOrUpdate(std::int32_t objId, const std::string& address, const std::string& date) {
  WDRUpdateConnectDao dao;
  // A found record keeps its other fields; otherwise the bare key pair becomes a new record.
  auto record = dao.getObject(prototype(objId, address)).value_or(prototype(objId, address));
  record.updateDate = date;
  return dao.saveOrUpdateUpdateConnect(&record);
}

bool WDRUpdateTracker::saveChannelTreeDate(std::int32_t cityId, std::int32_t parentId,
                                           const std::optional<std::string>& date, std::size_t listSize,
                                           bool rowsCommitted) {
  // An empty list returns false and keeps the previous date.
  if (!rowsCommitted || listSize == 0) return false;
  return saveOrUpdate(cityId, channelTreeAddress(cityId, parentId), date.value_or(""));
}

bool WDRUpdateTracker::saveFavouriteDate(std::int32_t memberId, const std::optional<std::string>& date,
                                         bool rowsCommitted) {
  // A synchronisation answer without a date saves nothing.
  if (!rowsCommitted || !date) return false;
  return saveOrUpdate(memberId, favouriteAddress(), *date);
}

bool WDRUpdateTracker::cityInfoFailed(std::int32_t cityId) {
  auto record = prototype(cityId, cityInfoAddress());
  // Always inserted, never updated, so an earlier record for the city stays first.
  record.updateDate = "";
  return WDRUpdateConnectDao().insertObject(record);
}

bool WDRUpdateTracker::hotspotListFailed(std::int32_t cityId) {
  // Unlike cityInfoFailed, this updates the existing record, emptying its date.
  return saveOrUpdate(cityId, hotspotListAddress(), "");
}

bool WDRUpdateTracker::clear() {
  return WDRUpdateConnectDao().clearData();
}

}  // namespace wandora
