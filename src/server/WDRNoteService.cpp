#include "server/WDRNoteService.h"

#include "core/WDRSysConfig.h"
#include "server/WDRServiceSupport.h"
#include "store/dao/WDRImgDao.h"
#include "store/dao/WDRNoteDao.h"

namespace wandora {
using service::setInt;
using service::setText;

std::optional<WDRNote> WDRNoteService::getNoteById(std::int32_t noteId) {
  WDRNoteDao dao;
  auto stored = dao.getNote(noteId);
  bool complete = stored && stored->isDownload == 1;
  if (!complete && !WDRSysConfig::isNetworkReachable()) return std::nullopt;
  if (complete) {
    stored->imgArray = WDRImgDao().selectImgsByObjId(noteId, WDRImg::kTypeNote);
    return stored;
  }

  WDRRequestParams params;
  params.add("noteId", noteId);
  auto doc = service::parse(service::post(endpoints::kNoteGet, params));
  auto api = doc ? doc->root().get("noteApi") : std::nullopt;
  if (!api || !api->isObject()) return stored;

  WDRNote note = stored.value_or(WDRNote{});
  const auto& v = *api;
  setInt(note.noteId, v, "id");
  setInt(note.noteTypeId, v, "noteTypeId");
  setInt(note.imgCount, v, "imgCount");
  setText(note.title, v, "title");
  setText(note.content, v, "content");
  setInt(note.hotspotId, v, "hotspotId");
  setText(note.hotspotName, v, "hotspotName");
  setText(note.notice, v, "notice");
  setInt(note.linkToCity, v, "linkToCity");
  setInt(note.recome, v, "recome");
  setInt(note.isMoreImg, v, "isMoreImg");
  setText(note.updateDate, v, "updateDate");
  note.isDownload = 1;
  if (dao.isExistNote(note.noteId)) {
    dao.update(note);
  } else {
    dao.insert(note);
  }
  note.imgArray.clear();
  for (const auto& item : doc->root().array("imgs")) {
    WDRImg img;
    setInt(img.imgId, item, "id");
    setText(img.bigImg, item, "bigImg");
    setText(img.midImg, item, "midImg");
    setText(img.smaImg, item, "smaImg");
    setText(img.description, item, "describe");
    setText(img.title, item, "title");
    setInt(img.imgHotspotId, item, "img_hotspotId");
    img.objId = note.noteId;
    img.type = WDRImg::kTypeNote;
    note.imgArray.push_back(std::move(img));
  }
  if (!note.imgArray.empty()) WDRImgDao().addImgs(note.imgArray);
  return note;
}

}  // namespace wandora
