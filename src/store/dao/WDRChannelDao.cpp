/*
 * Builds each channel query as a WHERE clause with positional parameters and runs it through
 * selectTable or selectSQL, which map rows onto WDRChannel by column name. Parameters are pushed
 * in the order their placeholders appear in the condition, so a change to a clause must move its
 * parameters with it. Text used in a contains test goes through escapeLike first, one parameter
 * per test.
 */
#include "store/dao/WDRChannelDao.h"

#include "store/dao/LikePattern.h"
#include "store/search/HanReadings.h"

namespace wandora {

namespace {

constexpr const char* kBaseCondition = "where parent_id=? and city_id=? and is_valid=? and is_pub=?";

// Two contains tests, name then tag, so callers bind the same text twice.
std::string nameOrTagContains() {
  return std::string("(name ") + kLikeContains + " or tag " + kLikeContains + ")";
}

}  // namespace

std::vector<WDRChannel> WDRChannelDao::searchChannelsByParentId(std::int32_t parentId, std::int32_t valid,
                                                                std::int32_t cityId, std::int32_t pub) {
  // Here is_valid comes before city_id, unlike kBaseCondition, and the parameters follow that
  // order.
  return selectTable<WDRChannel>(
      kTable, "where parent_id=? and is_valid=? and city_id=? and is_pub=? ORDER BY ORDER_ID ASC",
      {WDRDaoIntNumber(parentId), WDRDaoIntNumber(valid), WDRDaoIntNumber(cityId), WDRDaoIntNumber(pub)});
}

std::vector<WDRChannel> WDRChannelDao::searchChannelsByParentId(
    std::int32_t parentId, std::int32_t cityId, const std::vector<std::string>& tags, std::int32_t valid,
    std::int32_t pub, const std::optional<std::string>& searchText) {
  SqlParams params{WDRDaoIntNumber(parentId), WDRDaoIntNumber(cityId), WDRDaoIntNumber(valid),
                   WDRDaoIntNumber(pub)};
  const bool hasText = searchText && !searchText->empty();
  std::string tagCondition;
  // Tags are joined with or, so one matching tag is enough; two tags give two contains tests and
  // two parameters.
  for (std::size_t i = 0; i < tags.size(); ++i) {
    tagCondition += std::string("tag ") + kLikeContains + (i + 1 < tags.size() ? " or " : "");
  }
  std::string condition = kBaseCondition;
  if (hasText) {
    condition += " and " + nameOrTagContains();
    params.emplace_back(escapeLike(*searchText));
    params.emplace_back(escapeLike(*searchText));
  }
  // The tag parameters follow the two text parameters because the tag clause is appended after the
  // text clause.
  if (!tags.empty()) {
    condition += " and (" + tagCondition + ")";
    for (const auto& tag : tags)
      params.emplace_back(escapeLike(tag));
  }
  condition += tags.empty() ? " ORDER BY ORDER_ID  ASC" : " ORDER BY ORDER_ID ASC";
  return selectTable<WDRChannel>(kTable, condition, params);
}

std::vector<WDRChannel> WDRChannelDao::searchFurtherChannels(std::optional<std::int32_t> parentId,
                                                             std::int32_t cityId,
                                                             const std::vector<std::string>& tags,
                                                             std::int32_t valid, std::int32_t pub,
                                                             const std::string& searchText) {
  const auto reading = HanReadings::keywordReading(searchText);
  std::string folded = HanReadings::fold(searchText);
  // Only ASCII A to Z are lowered, so other bytes compare with the folded text as they are.
  std::string lowered = searchText;
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // A folded single letter or digit would flood the list, as would the text
  // itself when folding leaves it as it is.
  const bool byFolding =
      folded != lowered && !(folded.size() < 2 && static_cast<unsigned char>(folded[0]) < 0x80);
  // With neither a reading nor a folded form there is no further condition to test, so the list is
  // empty and no query runs.
  if (!reading && !byFolding) return {};
  SqlParams params{WDRDaoIntNumber(cityId), WDRDaoIntNumber(valid), WDRDaoIntNumber(pub)};
  std::string condition = "where city_id=? and is_valid=? and is_pub=?";
  if (parentId) {
    condition += " and parent_id=?";
    params.emplace_back(WDRDaoIntNumber(*parentId));
  }
  if (!tags.empty()) {
    condition += " and (";
    for (std::size_t i = 0; i < tags.size(); ++i) {
      condition += std::string(i ? " or " : "") + "tag " + kLikeContains;
      params.emplace_back(escapeLike(tags[i]));
    }
    condition += ")";
  }
  // Drops rows whose name or tag already contains the plain text. coalesce turns a NULL outcome
  // into 0: a NULL name with a non-matching tag gives NULL or 0, so such rows stay instead of
  // vanishing under not.
  condition += " and not coalesce(" + nameOrTagContains() + ",0) and (";
  params.emplace_back(escapeLike(searchText));
  params.emplace_back(escapeLike(searchText));
  // The reading test and the folded test are joined with or; the early return guarantees at least
  // one of them is present, so the parentheses are never empty.
  if (reading) {
    condition += "wandora_reads_as(name,tag,?)";
    params.emplace_back(*reading);
  }
  if (byFolding) {
    condition += std::string(reading ? " or " : "") + nameOrTagContains();
    params.emplace_back(escapeLike(folded));
    params.emplace_back(escapeLike(folded));
  }
  condition += ") ORDER BY ORDER_ID ASC";
  return selectTable<WDRChannel>(kTable, condition, params);
}

std::optional<std::vector<WDRChannel>> WDRChannelDao::selectExisitedChannelWithChannelId(
    std::int32_t channelId, std::int32_t valid, std::int32_t pub) {
  auto channels =
      selectSQL<WDRChannel>("select * from sm_t_channel where channel_id=? and is_valid=? and is_pub=?",
                            {WDRDaoIntNumber(channelId), WDRDaoIntNumber(valid), WDRDaoIntNumber(pub)});
  // A present value therefore always holds at least one channel; the lowercase table name reaches
  // the same table as kTable since SQLite ignores case in table names.
  if (channels.empty()) return std::nullopt;
  return channels;
}

std::vector<WDRChannel> WDRChannelDao::searchChannelsByChannelId(std::int32_t channelId,
                                                                 const std::string& keyword) {
  return selectTable<WDRChannel>(kTable,
                                 "where channel_id=? and " + nameOrTagContains() + " ORDER BY ORDER_ID  ASC",
                                 {WDRDaoIntNumber(channelId), escapeLike(keyword), escapeLike(keyword)});
}

bool WDRChannelDao::insertTheChannelWithHotspot(const WDRHotspot& hotspot) {
  // Only a row with is_valid and is_pub both 1 counts as existing here; otherwise a new row is
  // inserted.
  auto existing = selectExisitedChannelWithChannelId(hotspot.channelId, 1, 1);
  // A stored channel keeps what the hotspot does not say (its tag, code,
  // show type, child count...): the update writes every column.
  WDRChannel channel = existing && !existing->empty() ? existing->front() : WDRChannel{};
  channel.channelId = hotspot.channelId;
  channel.parentId = hotspot.channelPId;
  channel.name = hotspot.hotspotName;
  channel.objId = hotspot.hotspotId;
  channel.type = hotspot.channelType;
  channel.intro = hotspot.intro;
  channel.content = hotspot.description;
  channel.orderId = hotspot.channelOrderId;
  channel.isValid = 1;
  channel.isPub = 1;
  channel.isDownload = 1;
  channel.icon = hotspot.smaImg;
  channel.iconSelect = hotspot.smaImg;
  channel.latitude = hotspot.latitude;
  channel.longitude = hotspot.longitude;
  channel.latitudeOffset = hotspot.latiudeOffset;
  channel.longitudeOffset = hotspot.longitudeOffset;
  channel.audioPath = hotspot.audioPath;
  channel.cityId = hotspot.cityId;
  return existing ? updateTable(kTable, channel) : insertTable(kTable, channel);
}

}  // namespace wandora
