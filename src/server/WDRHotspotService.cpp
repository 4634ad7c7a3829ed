#include "server/WDRHotspotService.h"

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "server/WDRServiceSupport.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/dao/WDRImgDao.h"
#include "store/dao/WDRUpdateConnectDao.h"

namespace wandora {
namespace ep = endpoints;
using service::setDouble;
using service::setInt;
using service::setText;

namespace {

// Fields shared by list entries and nearby items.
void readListFields(WDRHotspot& h, const json::Value& v) {
  setInt(h.hotspotId, v, "id");
  setText(h.hotspotName, v, "name");
  setInt(h.hotspotTypeId, v, "typeId");
  setText(h.fax, v, "fax");
  setText(h.mail, v, "mail");
  setText(h.website, v, "website");
  setText(h.smaImg, v, "smaImg");
  setText(h.address, v, "address");
  setText(h.audioPath, v, "audioPath");
  setText(h.intro, v, "intro");
  setText(h.businessStart, v, "businessStart");
  setText(h.businessEnd, v, "businessEnd");
  setText(h.refPrice, v, "refPrice");
  setText(h.prePrice, v, "prePrice");
  setDouble(h.latitude, v, "latitude");
  setDouble(h.longitude, v, "longitude");
  setDouble(h.latiudeOffset, v, "latitudeOffset");
  setDouble(h.longitudeOffset, v, "longitudeOffset");
  setInt(h.level, v, "level");
  setInt(h.childLevel, v, "childLevel");
  h.isDownload = 0;
}

// One member of a list entry. Entries are read in a single pass over their
// members (lists run to thousands of entries), with the usual reading rules:
// null is absent, numbers may come as text, integers are narrowed. The value
// of each member is read straight off the parsed element in its common form
// (a text, an integer, a number); any other form goes through json::Value,
// which holds the rules.
using MemberReader = void (*)(WDRHotspot&, simdjson::dom::element);

void readText(OptionalText& field, simdjson::dom::element v) {
  std::string_view text;
  if (v.get_string().get(text) == simdjson::SUCCESS)
    field = OptionalText(text);
  else
    field = json::Value(v).asString();
}

void readInt(std::int32_t& field, simdjson::dom::element v) {
  std::int64_t number;
  if (v.get_int64().get(number) == simdjson::SUCCESS)
    field = json::narrow(number);
  else
    field = json::Value(v).asInt32().value_or(field);
}

void readReal(double& field, simdjson::dom::element v) {
  double number;
  // Integers are taken too, converted as json::Value converts them.
  if (v.get_double().get(number) == simdjson::SUCCESS)
    field = number;
  else
    field = json::Value(v).asNumber().value_or(field);
}

#define WDR_TEXT(field) [](WDRHotspot& h, simdjson::dom::element v) { readText(h.field, v); }
#define WDR_INT(field) [](WDRHotspot& h, simdjson::dom::element v) { readInt(h.field, v); }
#define WDR_REAL(field) [](WDRHotspot& h, simdjson::dom::element v) { readReal(h.field, v); }

struct NamedReader {
  std::string_view key;
  MemberReader read;
};

constexpr NamedReader kListReaders[] = {
    {"id", WDR_INT(hotspotId)},
    {"name", WDR_TEXT(hotspotName)},
    {"typeId", WDR_INT(hotspotTypeId)},
    {"fax", WDR_TEXT(fax)},
    {"mail", WDR_TEXT(mail)},
    {"website", WDR_TEXT(website)},
    {"smaImg", WDR_TEXT(smaImg)},
    {"address", WDR_TEXT(address)},
    {"audioPath", WDR_TEXT(audioPath)},
    {"intro", WDR_TEXT(intro)},
    {"businessStart", WDR_TEXT(businessStart)},
    {"businessEnd", WDR_TEXT(businessEnd)},
    {"refPrice", WDR_TEXT(refPrice)},
    {"prePrice", WDR_TEXT(prePrice)},
    {"latitude", WDR_REAL(latitude)},
    {"longitude", WDR_REAL(longitude)},
    {"latitudeOffset", WDR_REAL(latiudeOffset)},
    {"longitudeOffset", WDR_REAL(longitudeOffset)},
    {"currentScore", WDR_INT(currentScore)},
    {"evaCount", WDR_INT(evaCount)},
    {"totScore", WDR_INT(totScore)},
    {"titleTag", WDR_TEXT(tag)},
    {"isRecome", WDR_INT(isRecommend)},
    {"level", WDR_INT(level)},
    {"childLevel", WDR_INT(childLevel)},
};

constexpr std::size_t kLongestName = 16;  // names are shorter than this
static_assert([] {
  for (const auto& reader : kListReaders) {
    if (reader.key.size() >= kLongestName) return false;
  }
  return true;
}());

// Whether a member name is `name`, one of the names above. Both are compared
// as at most two overlapping 8-byte words (or 4-byte ones), which beats a
// library call for names this short; it runs for every member of every entry.
bool isName(std::string_view key, std::string_view name) {
  const std::size_t n = name.size();
  if (key.size() != n) return false;
  auto word = [](const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  auto half = [](const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  const char* a = key.data();
  const char* b = name.data();
  if (n >= 8) return word(a) == word(b) && word(a + n - 8) == word(b + n - 8);
  if (n >= 4) return half(a) == half(b) && half(a + n - 4) == half(b + n - 4);
  return key == name;
}

constexpr std::size_t kReaderCount = std::size(kListReaders);
constexpr std::size_t kNoReader = kReaderCount;

// The position in kListReaders of a member name, or kNoReader. The names are
// bucketed by length, so a lookup compares a few names of the right length
// only: it runs for every member of every entry, and hashing each name cost
// more than the comparing.
class ListReaders {
 public:
  ListReaders() {
    for (std::size_t i = 0; i < kReaderCount; ++i)
      byLength_[kListReaders[i].key.size()].push_back(i);
  }
  std::size_t find(std::string_view key) const {
    if (key.size() >= kLongestName) return kNoReader;
    for (std::size_t i : byLength_[key.size()]) {
      if (isName(key, kListReaders[i].key)) return i;
    }
    return kNoReader;
  }

 private:
  std::vector<std::size_t> byLength_[kLongestName];
};

const ListReaders& listReaders() {
  static const ListReaders readers;
  return readers;
}

// The entries of one answer list their members in the same order, so the
// member that followed the previous one last time is tried first, with a
// single comparison; only a miss looks the name up. States are reader
// positions, kNoReader (after an unknown member) and kStart.
class MemberOrder {
 public:
  MemberOrder() { next_.fill(kNoGuess); }
  void startEntry() { previous_ = kStart; }
  MemberReader find(std::string_view key) {
    const std::size_t guess = next_[previous_];
    std::size_t found;
    if (guess < kReaderCount && isName(key, kListReaders[guess].key)) {
      found = guess;
    } else {
      found = listReaders().find(key);
      next_[previous_] = found;
    }
    previous_ = found;
    return found < kReaderCount ? kListReaders[found].read : nullptr;
  }

 private:
  static constexpr std::size_t kStart = kReaderCount + 1;
  static constexpr std::size_t kNoGuess = kReaderCount + 2;
  std::array<std::size_t, kReaderCount + 2> next_{};
  std::size_t previous_ = kStart;
};

#undef WDR_TEXT
#undef WDR_INT
#undef WDR_REAL

// Fills a new (default) record from a list entry; a value that is no object
// leaves it empty but for the city.
void readListEntry(WDRHotspot& h, simdjson::dom::element v, std::int32_t cityId, MemberOrder& order) {
  simdjson::dom::object object;
  if (v.get_object().get(object) == simdjson::SUCCESS) {
    order.startEntry();
    for (auto field : object) {
      // Looked up before the null check, so the order stays that of the text.
      MemberReader read = order.find(field.key);
      if (read && !field.value.is_null()) read(h, field.value);
    }
  }
  h.isDownload = 0;
  h.cityId = cityId;
}

}  // namespace

std::vector<WDRHotspot> WDRHotspotService::getDBHotspotsByCity(std::int32_t cityId) {
  return WDRHotspotDao().getHotspotListByCity(cityId);
}

WDRRemoteHotspots WDRHotspotService::getRemoteHotspotsByCity(std::int32_t cityId,
                                                             const std::optional<std::string>& updateDate) {
  WDRRequestParams params;
  params.add("hotspot.city.id", cityId);
  if (updateDate) params.add("updateDate", *updateDate);
  return readHotspotList(service::post(ep::kHotspotList, params), cityId);
}

WDRRemoteHotspots WDRHotspotService::readHotspotList(const std::optional<std::string>& answer,
                                                     std::int32_t cityId) {
  WDRRemoteHotspots result;
  if (!answer) return result;
  // The parser keeps its buffers between calls on this thread; every value is
  // copied into the records before it returns.
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element element;
  if (parser.parse(*answer).get(element) != simdjson::SUCCESS) return result;
  json::Value root(element);
  auto list = root.get("hotspots");
  result.answered = list && list->isArray();
  if (result.answered) {
    // Walked in place: a list of Values first would be one more pass and
    // one more large allocation.
    simdjson::dom::array entries = list->raw().get_array().value_unsafe();
    result.hotspots.reserve(entries.size());
    MemberOrder order;
    // Each record is filled where it stays, not built aside and moved in.
    for (simdjson::dom::element entry : entries)
      readListEntry(result.hotspots.emplace_back(), entry, cityId, order);
  }
  result.updateDate = root.string("updateDate").value_or("");
  return result;
}

std::vector<WDRHotspot> WDRHotspotService::getHotspotsByCity(std::int32_t cityId) {
  WDRUpdateConnectDao connects;
  WDRUpdateConnect key;
  key.objId = cityId;
  key.connectUrl = WDRHttpAPI::urlFor(ep::kHotspotList);
  auto record = connects.getObject(key);
  auto remote = getRemoteHotspotsByCity(cityId, service::sentDate(record));
  WDRHotspotDao hotspots;
  // The date moves on only when the answer was a list and its rows committed.
  if (remote.answered && (remote.hotspots.empty() || hotspots.addHotspotList(remote.hotspots))) {
    WDRUpdateConnect saved = record.value_or(key);
    saved.updateDate = remote.updateDate;
    connects.saveOrUpdateUpdateConnect(&saved);
  }
  return hotspots.getHotspotListByCity(cityId);
}

std::optional<WDRHotspot> WDRHotspotService::getRemoteHotspotById(std::int32_t hotspotId) {
  WDRRequestParams params;
  params.add("id", hotspotId);
  auto answer = service::post(ep::kHotspotById, params);
  platform::log().info("response: {}", answer.value_or("(null)"));
  auto doc = service::parse(answer);
  if (!doc) return std::nullopt;
  auto api = doc->root().get("hotspotApi");
  if (!api || !api->isObject()) return std::nullopt;
  const auto& v = *api;
  WDRHotspot h;
  setInt(h.hotspotId, v, "id");
  setText(h.hotspotName, v, "name");
  setInt(h.hotspotTypeId, v, "typeId");
  setInt(h.imgCount, v, "imgCount");
  setInt(h.cityId, v, "cityId");
  setInt(h.channelId, v, "channelId");
  setInt(h.channelOrderId, v, "channelOrderId");
  setInt(h.channelPId, v, "channelPId");
  setInt(h.channelType, v, "channelType");
  setText(h.fax, v, "fax");
  setText(h.mail, v, "mail");
  setText(h.website, v, "website");
  setText(h.smaImg, v, "smaImg");
  setText(h.address, v, "address");
  setText(h.audioPath, v, "audioPath");
  setText(h.intro, v, "intro");
  setText(h.description, v, "description");
  setText(h.phone, v, "phone");
  setDouble(h.latitude, v, "latitude");
  setDouble(h.longitude, v, "longitude");
  setDouble(h.latiudeOffset, v, "latitudeOffset");
  setDouble(h.longitudeOffset, v, "longitudeOffset");
  setInt(h.level, v, "level");
  for (const auto& item : doc->root().array("imgs")) {
    WDRImg img;
    setInt(img.imgId, item, "id");
    setText(img.bigImg, item, "bigImg");
    setText(img.midImg, item, "midImg");
    setText(img.smaImg, item, "smaImg");
    setText(img.description, item, "description");
    setText(img.title, item, "title");
    img.type = WDRImg::kTypeHotspot;
    img.objId = h.hotspotId;
    h.imgArray.push_back(std::move(img));
  }
  if (!h.smaImg && !h.imgArray.empty()) h.smaImg = h.imgArray.front().smaImg;
  return h;
}

std::optional<WDRHotspot> WDRHotspotService::detail(std::int32_t hotspotId, bool asChannel) {
  WDRHotspotDao dao;
  auto stored = dao.getHotspotById(hotspotId);
  if ((stored && stored->isDownload != 0) || !WDRSysConfig::isNetworkReachable()) {
    if (stored) stored->imgArray = WDRImgDao().selectImgsByObjId(hotspotId, WDRImg::kTypeHotspot);
    return stored;
  }
  auto fetched = getRemoteHotspotById(hotspotId);
  if (!fetched) return stored;

  std::optional<WDRHotspot> result;
  if (stored) {
    stored->description = fetched->description;
    stored->imgArray = fetched->imgArray;
    stored->imgCount = fetched->imgCount;
    stored->address = fetched->address;
    stored->phone = fetched->phone;
    stored->channelId = fetched->channelId;
    stored->channelOrderId = fetched->channelOrderId;
    stored->channelPId = fetched->channelPId;
    stored->channelType = fetched->channelType;
    stored->isDownload = 1;
    dao.updateHotspot(*stored);
    result = std::move(stored);
  } else {
    fetched->isDownload = 1;
    dao.insertHotspot(*fetched);
    if (asChannel) WDRChannelDao().insertTheChannelWithHotspot(*fetched);
    result = std::move(fetched);
  }
  if (!result->imgArray.empty()) WDRImgDao().addImgs(result->imgArray);
  return result;
}

std::optional<WDRHotspot> WDRHotspotService::getHotspotById(std::int32_t hotspotId) {
  return detail(hotspotId, false);
}

std::optional<WDRHotspot> WDRHotspotService::getChanenlHotspotById(std::int32_t hotspotId) {
  return detail(hotspotId, true);
}

std::optional<std::vector<WDRHotspot>> WDRHotspotService::GetFaceHotspotWithlat(float latitude,
                                                                                float longitude,
                                                                                const std::string& hotTypes,
                                                                                int count) {
  WDRRequestParams params;
  params.addFixed("lat", latitude).addFixed("lon", longitude).add("hotTypes", hotTypes).add("count", count);
  auto answer = service::post(ep::kHotspotSearchNearby, params);
  platform::log().info("response : {}", answer.value_or("(null)"));
  auto doc = service::parse(answer);
  if (!doc) return std::nullopt;
  std::vector<WDRHotspot> found;
  for (const auto& item : doc->root().array("list")) {
    WDRHotspot h;
    readListFields(h, item);
    setInt(h.cityId, item, "cityId");
    if (h.latitude != 0 && h.longitude != 0) found.push_back(std::move(h));
  }
  return found;
}

}  // namespace wandora
