#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRHotspot.h"

namespace wandora {

// Points of interest (SM_T_HOTSPOT).
class WDRHotspotDao : public WDRBaseDao {
 public:
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS SM_T_HOTSPOT(ID INTEGER PRIMARY KEY,NAME TEXT,LATITUDE TEXT,LONGITUDE "
      "TEXT,AUDIO_PATH TEXT,HOTSPOT_TYPE_ID INTEGER,DISTANCE TEXT,DESCRIPTION TEXT,LEVEL "
      "TEXT,LATITUDE_OFFSET "
      "TEXT,LONGITUDE_OFFSET TEXT,MAIL TEXT,PHONE TEXT,FAX TEXT,BOOK_PHONE TEXT,WEB_SITE TEXT,ADDRESS "
      "TEXT,IMG_COUNT "
      "INTEGER,SMA_IMG TEXT,CITY_ID TEXT,INTRO TEXT,IS_DOWNLOAD INTEGER,CURRENT_SCORE INTEGER,EVA_COUNT "
      "INTEGER,TOT_SCORE INTEGER,TAG TEXT,IS_RECOMMEND INTEGER,BUSINESSSTART TEXT,BUSINESSEND TEXT,PREPRICE "
      "TEXT,REFPRICE TEXT,CHANNELID INTEGER,CHANNELOID INTEGER,CHANNELPID INTEGER,CHANNELTYPE "
      "INTEGER,PLAYTIME "
      "TEXT,PLAYNOTE TEXT);";
  // The 36 columns every SELECT, INSERT and UPDATE uses, in this order.
  static const char* const kColumnList;
  static constexpr int kColumnCount = 36;

  bool createTable();
  // The hotspot, or none (also when several rows match).
  std::optional<WDRHotspot> getHotspotById(std::int32_t hotspotId);
  std::vector<WDRHotspot> getHotspotListByCity(std::int32_t cityId);
  // Hotspots of the city whose tag or name contains the keyword (a missing
  // keyword matches every hotspot with a tag or a name) and, when types are
  // given, whose type code contains one of them.
  // Keywords of 2 characters or more are looked up in the search index; the
  // hits equal those of scanHotspotsByCityId, in key order.
  std::vector<WDRHotspot> searchHotspotsByCityId(std::int32_t cityId, const std::vector<std::string>& types,
                                                 const std::optional<std::string>& keywords);
  // The same search by a LIKE condition on every hotspot of the city.
  std::vector<WDRHotspot> scanHotspotsByCityId(std::int32_t cityId, const std::vector<std::string>& types,
                                               const std::optional<std::string>& keywords);
  // The further matches of a keyword, to show after those of
  // searchHotspotsByCityId (none of which it repeats), same city and types:
  // hotspots whose name or tag reads as the keyword (pinyin with or without
  // blanks and tones, initials, pinyin mixed with characters: see
  // HanReadings), and those holding the keyword with its traditional
  // characters, full-width forms and capitals folded. In key order, through
  // the reading and keyword indexes. Empty when the keyword has no reading
  // and folds to itself.
  std::vector<WDRHotspot> searchFurtherHotspotsByCityId(std::int32_t cityId,
                                                        const std::vector<std::string>& types,
                                                        const std::optional<std::string>& keywords);
  // The spot's (or the line's day's) hotspots in link order; links to missing
  // hotspots are skipped; none when nothing is found.
  std::optional<std::vector<WDRHotspot>> selectHotspotsByTravelSpotId(std::int32_t spotId);
  std::optional<std::vector<WDRHotspot>> selectHotspotsByTravelLineId(std::int32_t lineId, std::int32_t day);
  bool insertHotspot(const WDRHotspot& hotspot);
  bool updateHotspot(const WDRHotspot& hotspot);
  // Stores hotspot list rows in one transaction. A hotspot not stored yet,
  // or stored without its details, gets the row as given; one stored as
  // downloaded (IS_DOWNLOAD 1) takes the row's list columns and keeps its
  // details (description, phones, picture count, channel, play time and
  // note) and its mark, so it still opens offline.
  bool addHotspotList(const std::vector<WDRHotspot>& hotspots);
  // A travel line's hotspots in one transaction: one not stored yet is
  // inserted whole; a stored one takes only the line's play time and note and
  // keeps the rest (its details and download mark).
  bool addLineHotspots(const std::vector<WDRHotspot>& hotspots);
  bool clearData();

  // The 36 values in column order (ID first).
  static SqlParams columnParams(const WDRHotspot& hotspot);
  static WDRHotspot readHotspot(const WDRStatement& statement);
  static void readHotspotInto(const WDRStatement& statement, WDRHotspot& hotspot);

 private:
  // Runs the statement with the column values of every hotspot in one
  // transaction, then brings the search index up to date.
  bool writeEach(const std::vector<WDRHotspot>& hotspots, const std::string& sql);
};

}  // namespace wandora
