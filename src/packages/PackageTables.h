#pragma once

#include <string>

#include "packages/PackageTransaction.h"
#include "store/records/WDRChannel.h"
#include "store/records/WDRCity.h"
#include "store/records/WDRHotspot.h"
#include "store/records/WDRHotspotLine.h"
#include "store/records/WDRHotspotSpot.h"
#include "store/records/WDRHotspotType.h"
#include "store/records/WDRImg.h"
#include "store/records/WDRNote.h"
#include "store/records/WDRNoteType.h"
#include "store/records/WDRTravelLine.h"
#include "store/records/WDRTravelSpot.h"

namespace wandora {

// The statements that write imported records, with the column order of each
// guide table, run inside a PackageTransaction. Every write replaces the row
// with the same key, so importing twice leaves one row per key: tables keyed
// by an INTEGER PRIMARY KEY use INSERT OR REPLACE (the same result as a
// delete by key followed by the insert, in one statement); the note types,
// which have no primary key, are deleted by id and city first.
class PackageTables {
 public:
  // Records are taken by value: their texts are moved into the statement.
  // Update when a row with the city's id exists, insert otherwise.
  static bool writeCity(PackageTransaction& tx, WDRCity city, bool exists);
  static bool replaceNoteType(PackageTransaction& tx, WDRNoteType noteType);
  static bool replaceHotspotType(PackageTransaction& tx, WDRHotspotType type);
  // Play note and play time of a stored hotspot (no row changes when the
  // hotspot is not stored).
  static bool updateHotspotPlay(PackageTransaction& tx, std::int32_t hotspotId, OptionalText playNote,
                                OptionalText playTime);

  // The writes of the large lists, whose values the import binds straight
  // from the parsed package (PackageStatement). Columns that a package does
  // not carry are written as their defaults: NULL texts and 0 numbers.
  //   note: ID, NOTE_TYPE_ID, CITY_ID, TITLE, CONTENT, IS_MOREIMG, HOTSPOT_ID,
  //   HOTSPOT_NAME, IS_DOWNLOAD, UPDATE_DATE, IMG_COUNT, NOTICE, LINK_TO_CITY,
  //   SMAIMG, INTRO, RECOME, ORDER_ID
  static constexpr const char* kReplaceNoteSQL =
      "INSERT OR REPLACE INTO "
      "SM_T_NOTE(ID,NOTE_TYPE_ID,CITY_ID,TITLE,CONTENT,CITY_NAME,IS_MOREIMG,HOTSPOT_ID,"
      "HOTSPOT_NAME,IS_DOWNLOAD,UPDATE_DATE,IMG_COUNT,NOTICE,LINK_TO_CITY,SMAIMG,INTRO,RECOME,ORDER_ID) "
      "VALUES(?1,?2,?3,?4,?5,NULL,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17)";
  static constexpr const char* kDeleteNoteSQL = "DELETE FROM SM_T_NOTE WHERE ID=?1";
  //   picture: ID, BIG_IMG, MID_IMG, SMA_IMG, TITLE, DESCRIBE, TYPE, OBJ_ID,
  //   IMG_HOTSPOT_ID
  static constexpr const char* kReplaceImgSQL =
      "INSERT OR REPLACE INTO "
      "SM_T_IMG(ID,BIG_IMG,MID_IMG,SMA_IMG,NAME,TITLE,DESCRIBE,TYPE,OBJ_ID,IMG_HOTSPOT_ID,IMG_ORDER_ID) "
      "VALUES(?1,?2,?3,?4,NULL,?5,?6,?7,?8,?9,0)";
  //   hotspot: ID, NAME, LATITUDE, LONGITUDE, AUDIO_PATH, HOTSPOT_TYPE_ID,
  //   DESCRIPTION, LEVEL, LATITUDE_OFFSET, LONGITUDE_OFFSET, IMG_COUNT,
  //   SMA_IMG, CITY_ID, INTRO, BUSINESSSTART, BUSINESSEND, PREPRICE, REFPRICE,
  //   PLAYTIME, PLAYNOTE
  //   (a package's hotspots are stored in full: IS_DOWNLOAD 1)
  static constexpr const char* kReplaceHotspotSQL =
      "INSERT OR REPLACE INTO "
      "SM_T_HOTSPOT(ID,NAME,LATITUDE,LONGITUDE,AUDIO_PATH,HOTSPOT_TYPE_ID,DESCRIPTION,LEVEL,"
      "LATITUDE_OFFSET,LONGITUDE_OFFSET,MAIL,PHONE,FAX,BOOK_PHONE,WEB_SITE,ADDRESS,IMG_COUNT,SMA_IMG,"
      "CITY_ID,INTRO,IS_DOWNLOAD,CURRENT_SCORE,EVA_COUNT,TOT_SCORE,TAG,IS_RECOMMEND,BUSINESSSTART,"
      "BUSINESSEND,PREPRICE,REFPRICE,CHANNELID,CHANNELOID,CHANNELPID,CHANNELTYPE,PLAYTIME,PLAYNOTE) "
      "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,NULL,NULL,NULL,NULL,NULL,NULL,?11,?12,?13,?14,1,0,0,0,NULL,0,"
      "?15,?16,?17,?18,0,0,0,0,?19,?20)";

  // Tables of the generic record mapping: delete by key (when the key is not
  // 0), then insert all persistent fields.
  static bool replace(PackageTransaction& tx, const WDRChannel& record);
  static bool replace(PackageTransaction& tx, const WDRHotspotLine& record);
  static bool replace(PackageTransaction& tx, const WDRTravelLine& record);
  static bool replace(PackageTransaction& tx, const WDRTravelSpot& record);
  static bool replace(PackageTransaction& tx, const WDRHotspotSpot& record);

  static constexpr const char* kChannelTable = "SM_T_CHANNEL";
  static constexpr const char* kHotspotLineTable = "SM_T_HOTSPOTLINE";
  static constexpr const char* kTravelLineTable = "SM_T_TRAVELLINE";
  static constexpr const char* kTravelSpotTable = "SM_T_TRAVELSPOT";
  static constexpr const char* kHotspotSpotTable = "SM_T_TRAVELSPOTSPOT";
};

}  // namespace wandora
