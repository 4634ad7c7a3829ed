/*
 * Keeps a member's favourites (house rows) in step with the guide server. putInHouse toggles the
 * local row for one channel; for a logged-in member a new row is handed to syncHouse, whose worker
 * runs addContentWithHouse to read the row again and store the server's identifier.
 * syncHouseContentList sends every unsent row as syncJosn text, together with the last date kept
 * under the member and the sync address. It then matches each returned favourite to a local row
 * through localRowFor, writes the returned channels, and queues the new date, all in one batch.
 * The anonymous helpers build those insert and update statements from a record's field list.
 */
#include "server/WDRHouseContentService.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/Context.h"
#include "platform/Log.h"
#include "server/WDRHttpAPI.h"
#include "server/WDRMemberSession.h"
#include "server/WDRServiceCall.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRHouseDao.h"
#include "store/dao/WDRUpdateConnectDao.h"
#include "store/records/WDRChannel.h"

namespace wandora {
namespace {

// Turns a DAO's "no rows" answer into an empty list, so the loops can run over it directly.
std::vector<WDRHouse> orEmpty(std::optional<std::vector<WDRHouse>> houses) {
  return houses ? std::move(*houses) : std::vector<WDRHouse>{};
}

// Binds the record's fields in declaration order, with the first field taken as the key. With
// fields [key,a,b,c], an insert with a key binds key,a,b,c and one without binds a,b,c. An update
// (withKey and keyLast) binds a,b,c,key, so the key comes after the values.
template <PersistentRecord R>
SqlParams paramsFrom(const R& record, bool withKey, bool keyLast) {
  auto fields = R::fields();
  SqlParams params;
  for (std::size_t i = withKey && !keyLast ? 0 : 1; i < fields.size(); ++i) {
    params.push_back(fieldParam(record, fields[i]));
  }
  if (keyLast) params.push_back(fieldParam(record, fields.front()));
  return params;
}

template <PersistentRecord R>
WDRBatchSQL insertStatement(const char* table, const R& record) {
  // A record whose key is already set keeps it in the insert; otherwise the key is left out of
  // both the SQL and its parameters.
  bool withKey = hasKey(record);
  return {WDRBaseDao::insertSQL<R>(table, withKey), paramsFrom(record, withKey, false)};
}

template <PersistentRecord R>
WDRBatchSQL updateStatement(const char* table, const R& record) {
  return {WDRBaseDao::updateSQL<R>(table), paramsFrom(record, true, true)};
}

// The local row a returned favourite belongs to: the member's live row with
// that server identifier, else the member's unsent row of that channel (sent
// by this sync, still without a server identifier). Rows are taken once.
std::optional<WDRHouse> localRowFor(WDRHouseDao& dao, const WDRHouse& item, std::set<std::int32_t>& taken) {
  // First choice is a row that already carries the server's favourite identifier. The taken set
  // stops two answer items from claiming the same row.
  for (const auto& row : orEmpty(dao.selectHouseByExistedHouseId(item.favId, item.memberId))) {
    if (!taken.count(row.houseId)) return row;
  }
  // Fallback is an unsent row with favId 0 for the same channel, which is the row this request has
  // just sent.
  for (const auto& row : orEmpty(dao.getSyncFalseWithMemberId(item.memberId))) {
    if (row.favId == 0 && row.channelId == item.channelId && !taken.count(row.houseId)) return row;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WDRHouseContentService::syncUrl() {
  return WDRHttpAPI::urlFor(endpoints::kFavSyncChannel);
}

bool WDRHouseContentService::addContentWithHouse(const WDRHouse& house) {
  WDRRequestParams params;
  params.add("memberId", std::int64_t{house.memberId})
      .add("objId", std::int64_t{house.channelId})
      .add("obj_type", kObjTypeChannel);
  auto document = WDRServiceCall::postForObject(endpoints::kFavAddContent, params);
  // No document means the favourite counts as unconfirmed, and the row stays unsent for the next
  // sync.
  if (!document) return false;
  auto root = document->root();
  if (!root.get("id")) return false;  // refused

  // The row is read again: the user may have removed the favourite meanwhile,
  // and that must not be undone.
  WDRHouseDao dao;
  auto rows =
      dao.selectTable<WDRHouse>(WDRHouseDao::kTable, "where house_id=?", {WDRDaoIntNumber(house.houseId)});
  if (rows.empty()) return false;
  WDRHouse row = rows.front();
  // fcid becomes favId, the identifier that later syncs use in localRowFor to find this row again;
  // a missing fcid stores 0.
  row.favId = root.int32("fcid").value_or(0);
  row.isSync = 1;
  return dao.updateTable(WDRHouseDao::kTable, row);
}

std::string WDRHouseContentService::syncJosn(const std::vector<WDRHouse>& houses, std::int32_t memberId,
                                             const WDRUpdateConnect& date) {
  // ordered_json keeps keys in insertion order, so the request text lists the fields as written
  // here; isDel carries isValid unchanged.
  auto list = nlohmann::ordered_json::array();
  for (const auto& house : houses) {
    list.push_back({{"contentId", house.favId},
                    {"objId", house.channelId},
                    {"objType", house.objType},
                    {"isDel", house.isValid}});
  }
  nlohmann::ordered_json request = {
      {"list", list}, {"update_date", date.updateDate.value_or("(null)")}, {"mid", memberId}};
  return request.dump();
}

bool WDRHouseContentService::syncHouseContentList(std::int32_t memberId) {
  auto url = syncUrl();
  if (!url) return false;

  WDRUpdateConnectDao connectDao;
  WDRUpdateConnect prototype;
  prototype.objId = memberId;
  prototype.connectUrl = *url;
  // Without a stored bookkeeping row the prototype is used instead, and its connectId then decides
  // which date statement is queued below.
  WDRUpdateConnect date = connectDao.getObject(prototype).value_or(prototype);

  WDRHouseDao houseDao;
  auto unsent = orEmpty(houseDao.getSyncFalseWithMemberId(memberId));

  WDRRequestParams params;
  params.add("jsonStr", std::string_view(syncJosn(unsent, memberId, date)))
      .add("memberId", std::int64_t{memberId})
      .add("sycDate", date.updateDate);
  auto document = WDRServiceCall::postForObject(*url, params);
  if (!document) return false;
  // Only the object under "root" is read; any other shape counts as no usable answer.
  auto root = document->root().get("root");
  if (!root || !root->isObject()) return false;

  std::vector<WDRBatchSQL> batch;
  std::set<std::int32_t> taken;
  // Each server favourite becomes a complete row marked synced. It either overwrites the matched
  // local row under that row's key or is inserted as a new row.
  for (const auto& item : root->array("fclist")) {
    WDRHouse house;
    if (auto v = item.int32("memberId")) house.memberId = *v;
    if (auto v = item.int32("id")) house.favId = *v;
    if (auto v = item.int32("objId")) house.channelId = *v;
    if (auto v = item.int32("isValid")) house.isValid = *v;
    house.objType = kObjTypeChannel;
    house.isSync = 1;
    if (auto local = localRowFor(houseDao, house, taken)) {
      house.houseId = local->houseId;
      // Nothing in the batch has run yet, so the store still shows every row; taken is what keeps
      // the matching one-to-one across items.
      taken.insert(house.houseId);
      batch.push_back(updateStatement(WDRHouseDao::kTable, house));
    } else {
      batch.push_back(insertStatement(WDRHouseDao::kTable, house));
    }
  }

  // Channels of favourites made on the web site, so the lists can show them.
  // Any stored row with the identifier is updated: inserting beside an
  // unpublished row of the same key would fail the whole transaction.
  WDRChannelDao channelDao;
  for (const auto& item : root->array("list")) {
    auto channel = WDRChannel::dictionaryToChannel(item);
    if (!channel) continue;
    // The choice between update and insert rests on a lookup in the store made before the batch
    // runs.
    bool stored = !channelDao
                       .selectTable<WDRChannel>(WDRChannelDao::kTable, "where channel_id=?",
                                                {WDRDaoIntNumber(channel->channelId)})
                       .empty();
    batch.push_back(stored ? updateStatement(WDRChannelDao::kTable, *channel)
                           : insertStatement(WDRChannelDao::kTable, *channel));
  }

  // The new date goes into the same transaction as the rows it covers.
  if (auto sycDate = root->string("sycDate")) {
    // A nonzero connectId means a bookkeeping row was read. It is updated in place, matched also
    // by member and address.
    if (date.connectId != 0) {
      batch.push_back(
          {"UPDATE SM_T_UPDATE_CONNECT SET UPDATE_DATE=? WHERE ID=? AND OBJ_ID=? AND CONNECT_URL=? ",
           {*sycDate, WDRDaoIntNumber(date.connectId), WDRDaoIntNumber(memberId), *url}});
    } else {
      batch.push_back({"INSERT INTO SM_T_UPDATE_CONNECT(OBJ_ID,CONNECT_URL,UPDATE_DATE) VALUES(?,?,?);",
                       {WDRDaoIntNumber(memberId), *url, *sycDate}});
    }
  }
  // An answer with no favourites, no channels and no date has nothing to write, and that still
  // counts as success.
  if (batch.empty()) return true;
  // On refusal the stored date keeps its old value, so the next sync sends the same unsent rows
  // and asks from the same date again.
  if (!houseDao.batchSQl(batch)) {
    platform::log().warn("favourites of member {} not synchronised: the store refused the rows", memberId);
    return false;
  }
  return true;
}

bool WDRHouseContentService::isInHouse(std::int32_t channelId, std::int32_t memberId) {
  WDRHouseDao dao;
  // Only whether the lookup returned a value matters here; the rows themselves are not looked at.
  return dao.selectHouseByExistedChannelIdAndMemberId(channelId, memberId).has_value();
}

WDRHouseContentService::Toggle WDRHouseContentService::putInHouse(std::int32_t channelId,
                                                                  std::int32_t memberId) {
  WDRHouseDao dao;
  Toggle toggle;
  // An existing favourite of this member turns the tap into a removal. Only isValid is cleared,
  // and the returned toggle keeps its defaults: not a favourite, with the plain image.
  if (auto existing = dao.selectHouseByExistedChannelIdAndMemberId(channelId, memberId)) {
    // Removal is local only; the row keeps its sync flag.
    WDRHouse row = existing->front();
    row.isValid = 0;
    dao.updateTable(WDRHouseDao::kTable, row);
    return toggle;
  }
  WDRHouse house;
  house.memberId = memberId;
  house.channelId = channelId;
  house.isSync = 0;
  house.isValid = 1;
  house.objType = kObjTypeChannel;
  // insertTable writes the generated key into house.houseId, which both the returned toggle and
  // the worker's later read need; a failed insert returns the default toggle.
  if (!dao.insertTable(WDRHouseDao::kTable, house, &house.houseId)) return toggle;
  toggle.isFavourite = true;
  toggle.buttonImage = kButtonSelectedImage;
  toggle.added = house;
  // Favourites kept without login (member 0) stay local and are never sent.
  if (memberId != 0) syncHouse(house);
  return toggle;
}

WDRHouseContentService::Toggle WDRHouseContentService::putInHouse(std::int32_t channelId) {
  return putInHouse(channelId, WDRMemberSession::memberId());
}

bool WDRHouseContentService::isInHouse(std::int32_t channelId) {
  return isInHouse(channelId, WDRMemberSession::memberId());
}

void WDRHouseContentService::syncHouse(const WDRHouse& house) {
  // The lambda holds its own copy of house, so the caller's record may go away; the result of the
  // add call is dropped.
  platform::ctx().workers->detach([house] { addContentWithHouse(house); });
}

}  // namespace wandora
