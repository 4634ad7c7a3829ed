#include "server/WDRPersonalNoteService.h"

#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "server/WDRServiceCall.h"
#include "store/dao/WDRPersonalNoteDao.h"

namespace wandora {

std::vector<WDRPersonalNote> WDRPersonalNoteService::syncPersonalNoteOffModel() {
  WDRPersonalNoteDao dao;
  return dao.getList();
}

std::vector<WDRPersonalNote> WDRPersonalNoteService::syncPersonalNote(std::int64_t memberId) {
  if (!WDRSysConfig::isNetworkReachable()) return syncPersonalNoteOffModel();
  std::vector<WDRPersonalNote> notes;
  WDRRequestParams params;
  params.add("memberId", memberId);
  auto document = WDRServiceCall::postForObject(endpoints::kPersonalNoteSync, params);
  if (!document) return notes;
  for (const auto& item : document->root().array("personalNoteList")) {
    if (!item.isObject()) continue;
    WDRPersonalNote note;
    if (auto id = item.int32("id")) note.noteId = *id;
    note.title = item.string("title");
    note.content = item.string("content");
    note.cityName = item.string("cityName");
    notes.push_back(std::move(note));
  }
  if (notes.empty()) return notes;
  WDRPersonalNoteDao dao;
  if (!dao.syncNotes(notes)) platform::log().warn("personal guides not stored; the earlier ones stay");
  return notes;
}

}  // namespace wandora
