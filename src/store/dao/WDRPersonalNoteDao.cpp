#include "store/dao/WDRPersonalNoteDao.h"

namespace wandora {

std::vector<WDRPersonalNote> WDRPersonalNoteDao::getList(
    const std::optional<WDRPersonalNote>& /*prototype*/) {
  std::vector<WDRPersonalNote> notes;
  WDRStatement s = query("SELECT ID,TITLE,CONTENT,CITY_NAME FROM MB_T_PERSONAL_NOTE WHERE 1=1");
  while (s.step()) {
    WDRPersonalNote note;
    note.noteId = s.intColumn(0);
    note.title = s.textColumn(1);
    note.content = s.textColumn(2);
    note.cityName = s.textColumn(3);
    notes.push_back(std::move(note));
  }
  return notes;
}

bool WDRPersonalNoteDao::syncNotes(const std::vector<WDRPersonalNote>& notes) {
  platform::log().debug("{}", notes.size());
  std::vector<WDRBatchSQL> batch;
  batch.emplace_back("DELETE FROM MB_T_PERSONAL_NOTE", SqlParams{});
  for (const auto& note : notes) {
    platform::log().debug("{}", note.title.value_or("(null)"));
    // A guide the server sent without an identifier takes the next key:
    // binding 0 for each of them broke the key and rolled the copy back.
    SqlParams p;
    if (note.noteId != 0) {
      p.emplace_back(WDRDaoIntNumber(note.noteId));
    } else {
      p.emplace_back(kSqlNull);
    }
    paramsPutStringOrNull(p, note.title);
    paramsPutStringOrNull(p, note.content);
    paramsPutStringOrNull(p, note.cityName);
    batch.emplace_back("INSERT INTO MB_T_PERSONAL_NOTE(ID,TITLE,CONTENT,CITY_NAME) VALUES(?,?,?,?)",
                       std::move(p));
  }
  return batchSQl(batch);
}

}  // namespace wandora
