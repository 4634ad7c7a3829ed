/*
 * Maps channels between the store, server JSON and a user position. fields() lists the stored
 * members for the generic table mapping; dictionaryToChannel fills a channel from a server object,
 * renaming keys and keeping defaults where numbers are absent; getDistance caches the distance to
 * a position in the distance member, and sortByDistance uses it to order channels nearest first,
 * with those lacking coordinates at the end.
 */
#include "store/records/WDRChannel.h"

#include <algorithm>
#include "platform/Log.h"

namespace wandora {

std::span<const Field<WDRChannel>> WDRChannel::fields() {
  // Built once, on the first call; the static array outlives every returned span.
  static const Field<WDRChannel> kFields[] = {
      WDR_FIELD(WDRChannel, channelId),
      WDR_FIELD(WDRChannel, parentId),
      WDR_FIELD(WDRChannel, name),
      WDR_FIELD(WDRChannel, engName),
      WDR_FIELD(WDRChannel, code),
      WDR_FIELD(WDRChannel, icon),
      WDR_FIELD(WDRChannel, iconSelect),
      WDR_FIELD(WDRChannel, type),
      WDR_FIELD(WDRChannel, imageCount),
      WDR_FIELD(WDRChannel, intro),
      WDR_FIELD(WDRChannel, content),
      WDR_FIELD(WDRChannel, orderId),
      WDR_FIELD(WDRChannel, isValid),
      WDR_FIELD(WDRChannel, isDownload),
      WDR_FIELD(WDRChannel, childCount),
      WDR_FIELD(WDRChannel, latitude),
      WDR_FIELD(WDRChannel, longitude),
      WDR_FIELD(WDRChannel, latitudeOffset),
      WDR_FIELD(WDRChannel, longitudeOffset),
      WDR_FIELD(WDRChannel, audioPath),
      WDR_FIELD(WDRChannel, tag),
      WDR_FIELD(WDRChannel, cityId),
      WDR_FIELD(WDRChannel, cityName),
      WDR_FIELD(WDRChannel, objId),
      WDR_FIELD(WDRChannel, showType),
      WDR_FIELD(WDRChannel, distance),
      WDR_FIELD(WDRChannel, isPub),
  };
  return kFields;
}

std::optional<WDRChannel> WDRChannel::dictionaryToChannel(const std::optional<json::Value>& dictionary) {
  if (!dictionary || !dictionary->isObject() || dictionary->size() == 0) {
    platform::log().warn("warning dictionaryToChannel:传入的dictionary为空");
    return std::nullopt;
  }
  const json::Value& d = *dictionary;
  WDRChannel channel;
  // Numbers only when present and not null; texts as they are (null is none).
  auto setInt = [&](const char* key, std::int32_t& target) {
    if (auto v = d.int32(key)) target = *v;
  };
  auto setReal = [&](const char* key, double& target) {
    if (auto v = d.number(key)) target = *v;
  };
  setInt("id", channel.channelId);
  setInt("parentId", channel.parentId);
  setInt("cityId", channel.cityId);
  setInt("objId", channel.objId);
  channel.cityName = d.string("cityName");
  // Server keys differ from member names: channelCode fills code, abstruct intro, clientIcon icon,
  // clientSelIcon iconSelect.
  channel.code = d.string("channelCode");
  channel.intro = d.string("abstruct");
  channel.content = d.string("content");
  channel.engName = d.string("engName");
  channel.icon = d.string("clientIcon");
  channel.iconSelect = d.string("clientSelIcon");
  channel.name = d.string("channelName");
  setInt("imgCount", channel.imageCount);
  setInt("orderId", channel.orderId);
  setInt("channelType", channel.type);
  setInt("childCount", channel.childCount);
  setInt("showType", channel.showType);
  // The valid and isPub flags arrive as integers and are stored as they are.
  setInt("valid", channel.isValid);
  setInt("isPub", channel.isPub);
  setReal("latitude", channel.latitude);
  // Read like setReal, but each longitude found is also logged.
  if (auto v = d.number("longitude")) {
    channel.longitude = *v;
    platform::log().info("tempChannel. {:f}", channel.longitude);
  }
  setReal("latitudeOffset", channel.latitudeOffset);
  setReal("longitudeOffset", channel.longitudeOffset);
  channel.audioPath = d.string("audioPath");
  channel.tag = d.string("titleTag");
  return channel;
}

double WDRChannel::getDistance(const platform::Location& position) {
  // A position of exactly 0,0 counts as no coordinates: the result is 0 and the distance member
  // keeps its earlier value.
  if (latitude == 0.0 && longitude == 0.0) return 0.0;
  // Stored so that sortByDistance can compare channels after computing each distance once.
  distance = platform::geodesicDistance(latitude, longitude, position.latitude, position.longitude);
  return distance;
}

std::vector<WDRChannel> WDRChannel::sortByDistance(std::vector<WDRChannel> channels,
                                                   const platform::Location& position) {
  platform::log().info("channlescount ： {}", channels.size());
  std::vector<WDRChannel> placed;
  std::vector<WDRChannel> unplaced;
  for (auto& channel : channels) {
    // Zero, whether from missing coordinates or a channel exactly at the position, sends the
    // channel to the unplaced group.
    double d = channel.getDistance(position);
    platform::log().info("calculate distance:{:f}", d);
    (d > 0 ? placed : unplaced).push_back(std::move(channel));
  }
  // Stable, so channels at equal distances keep their input order; distances 300, 0 and 120 come
  // out as 120, 300, then the 0 one.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const WDRChannel& a, const WDRChannel& b) { return a.distance < b.distance; });
  // Unplaced channels follow in their input order.
  placed.insert(placed.end(), std::make_move_iterator(unplaced.begin()),
                std::make_move_iterator(unplaced.end()));
  return placed;
}

}  // namespace wandora
