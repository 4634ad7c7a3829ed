#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRImg.h"

namespace wandora {

// Pictures of notes, cities, hotspots and travel spots (SM_T_IMG).
class WDRImgDao : public WDRBaseDao {
 public:
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS SM_T_IMG(ID INTEGER PRIMARY KEY,BIG_IMG TEXT,MID_IMG TEXT,SMA_IMG "
      "TEXT,NAME "
      "TEXT,TITLE TEXT,DESCRIBE TEXT,TYPE INTEGER,OBJ_ID INTEGER,IMG_HOTSPOT_ID INTEGER,IMG_ORDER_ID "
      "INTEGER)";

  bool createTable();
  // All pictures, filtered by the prototype's non-zero owner, type and id.
  std::vector<WDRImg> getList(const std::optional<WDRImg>& prototype);
  std::vector<WDRImg> selectImgsByObjId(std::int32_t objId, std::int32_t imgType);
  bool insert(const WDRImg& img);
  bool update(const WDRImg& img);
  // Replaces the rows of all pictures in one transaction.
  bool addImgs(const std::vector<WDRImg>& imgs);
  bool clearData();

  static SqlParams columnParams(const WDRImg& img);  // the 11 columns, ID first
};

}  // namespace wandora
