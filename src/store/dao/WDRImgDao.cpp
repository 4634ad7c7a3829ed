#include "store/dao/WDRImgDao.h"

#include <algorithm>

namespace wandora {

namespace {

constexpr const char* kSelect =
    "SELECT ID,BIG_IMG,MID_IMG,SMA_IMG, NAME,TITLE, DESCRIBE,TYPE,OBJ_ID,IMG_HOTSPOT_ID,IMG_ORDER_ID FROM "
    "SM_T_IMG ";
constexpr const char* kInsert =
    "INSERT INTO SM_T_IMG(ID,BIG_IMG,MID_IMG,SMA_IMG, NAME,TITLE, "
    "DESCRIBE,TYPE,OBJ_ID,IMG_HOTSPOT_ID,IMG_ORDER_ID) "
    "VALUES(?,?,?,?,?,?,?,?,?,?,?)";

WDRImg readImg(const WDRStatement& s) {
  WDRImg img;
  img.imgId = s.intColumn(0);
  img.bigImg = s.textColumn(1);
  img.midImg = s.textColumn(2);
  img.smaImg = s.textColumn(3);
  img.name = s.textColumn(4);
  img.title = s.textColumn(5);
  img.description = s.textColumn(6);
  img.type = s.intColumn(7);
  img.objId = s.intColumn(8);
  img.imgHotspotId = s.intColumn(9);
  img.imgOrderId = s.intColumn(10);
  return img;
}

std::vector<WDRImg> readAll(WDRStatement& s) {
  std::vector<WDRImg> imgs;
  while (s.step())
    imgs.push_back(readImg(s));
  return imgs;
}

}  // namespace

SqlParams WDRImgDao::columnParams(const WDRImg& img) {
  SqlParams p{WDRDaoIntNumber(img.imgId)};
  paramsPutStringOrNull(p, img.bigImg);
  paramsPutStringOrNull(p, img.midImg);
  paramsPutStringOrNull(p, img.smaImg);
  paramsPutStringOrNull(p, img.name);
  paramsPutStringOrNull(p, img.title);
  paramsPutStringOrNull(p, img.description);
  p.emplace_back(WDRDaoIntNumber(img.type));
  p.emplace_back(WDRDaoIntNumber(img.objId));
  p.emplace_back(WDRDaoIntNumber(img.imgHotspotId));
  p.emplace_back(WDRDaoIntNumber(img.imgOrderId));
  return p;
}

bool WDRImgDao::createTable() {
  return executeSQL(kCreateSQL);
}

std::vector<WDRImg> WDRImgDao::getList(const std::optional<WDRImg>& prototype) {
  std::string sql = std::string(kSelect) + "WHERE 1=1 ";
  SqlParams params;
  if (prototype) {
    if (prototype->objId != 0) {
      sql += "  AND OBJ_ID=?";
      params.emplace_back(WDRDaoIntNumber(prototype->objId));
    }
    if (prototype->type != 0) {
      sql += "  AND TYPE=?";
      params.emplace_back(WDRDaoIntNumber(prototype->type));
    }
    if (prototype->imgId != 0) {
      sql += "  AND ID=?";
      params.emplace_back(WDRDaoIntNumber(prototype->imgId));
    }
  }
  WDRStatement s = query(sql, params);
  return readAll(s);
}

std::vector<WDRImg> WDRImgDao::selectImgsByObjId(std::int32_t objId, std::int32_t imgType) {
  WDRStatement s = query(std::string(kSelect) + "WHERE OBJ_ID=? AND TYPE=?",
                         {WDRDaoIntNumber(objId), WDRDaoIntNumber(imgType)});
  return readAll(s);
}

bool WDRImgDao::insert(const WDRImg& img) {
  return executeSQL(kInsert, columnParams(img));
}

bool WDRImgDao::update(const WDRImg& img) {
  SqlParams p = columnParams(img);
  std::rotate(p.begin(), p.begin() + 1, p.end());
  return executeSQL(
      "UPDATE SM_T_IMG SET BIG_IMG=?,MID_IMG=?,SMA_IMG=?, NAME=?,TITLE=?, "
      "DESCRIBE=?,TYPE=?,OBJ_ID=?,IMG_HOTSPOT_ID=?,IMG_ORDER_ID=? WHERE ID=?",
      p);
}

bool WDRImgDao::addImgs(const std::vector<WDRImg>& imgs) {
  std::vector<WDRBatchSQL> batch;
  batch.reserve(imgs.size() * 2);
  for (const auto& img : imgs) {
    batch.emplace_back("DELETE FROM SM_T_IMG WHERE ID=?", SqlParams{WDRDaoIntNumber(img.imgId)});
    batch.emplace_back(kInsert, columnParams(img));
  }
  return batchSQl(batch);
}

bool WDRImgDao::clearData() {
  return executeSQL("DELETE FROM SM_T_IMG");
}

}  // namespace wandora
