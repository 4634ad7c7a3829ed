#include "store/StoreIndexes.h"

#include "store/dao/WDRBaseDao.h"

namespace wandora {

namespace {

constexpr const char* kIndexSQL =
    // Notes of a city, of a note type, or both, by display order.
    "CREATE INDEX IF NOT EXISTS SM_I_NOTE_CITY_TYPE ON SM_T_NOTE(CITY_ID,NOTE_TYPE_ID,ORDER_ID);"
    "CREATE INDEX IF NOT EXISTS SM_I_NOTE_CITY ON SM_T_NOTE(CITY_ID,ORDER_ID);"
    "CREATE INDEX IF NOT EXISTS SM_I_NOTE_BY_TYPE ON SM_T_NOTE(NOTE_TYPE_ID,ORDER_ID);"
    "CREATE INDEX IF NOT EXISTS SM_I_NOTETYPE_CITY ON SM_T_NOTE_TYPE(CITY_ID,ORDER_ID);"
    "CREATE INDEX IF NOT EXISTS SM_I_NOTETYPE_ID ON SM_T_NOTE_TYPE(ID,ORDER_ID);"
    // Hotspots of a city (list and keyword search fall back to it).
    "CREATE INDEX IF NOT EXISTS SM_I_HOTSPOT_CITY ON SM_T_HOTSPOT(CITY_ID);"
    // Pictures of one owner; the kind is checked on the owner's few rows.
    "CREATE INDEX IF NOT EXISTS SM_I_IMG_OBJ ON SM_T_IMG(OBJ_ID);"
    "CREATE INDEX IF NOT EXISTS SM_I_ACTIVITY_CITY ON SM_T_ACTIVITY(CITY_ID);"
    // The channel tree: children of a parent in a city, by display order.
    "CREATE INDEX IF NOT EXISTS SM_I_CHANNEL_PARENT ON "
    "SM_T_CHANNEL(parent_id,city_id,is_valid,is_pub,order_id);"
    "CREATE INDEX IF NOT EXISTS SM_I_TRAVELLINE_CITY ON SM_T_TRAVELLINE(city_id);"
    "CREATE INDEX IF NOT EXISTS SM_I_HOTSPOTLINE_LINE ON SM_T_HOTSPOTLINE(line_id,day);"
    "CREATE INDEX IF NOT EXISTS SM_I_TRAVELSPOTSPOT_SPOT ON SM_T_TRAVELSPOTSPOT(spot_id);"
    "CREATE INDEX IF NOT EXISTS SM_I_CITYCELL_CITY ON SM_T_CITYCELL(city_id);"
    "CREATE INDEX IF NOT EXISTS MB_I_HOUSE_MEMBER ON SM_T_HOUSE(member_id);"
    "CREATE INDEX IF NOT EXISTS MB_I_HOUSE_CHANNEL ON SM_T_HOUSE(channel_id);";

}  // namespace

bool createStoreIndexes(WDRBaseDao& dao) {
  return dao.executeSQL(kIndexSQL);
}

}  // namespace wandora
