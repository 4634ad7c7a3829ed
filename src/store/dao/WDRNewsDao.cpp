#include "store/dao/WDRNewsDao.h"

namespace wandora {

bool WDRNewsDao::insert(const WDRNews& news, std::int32_t isRead) {
  SqlParams p;
  paramsPutStringOrNull(p, news.n_title);
  paramsPutStringOrNull(p, news.n_content);
  paramsPutStringOrNull(p, news.n_time);
  p.emplace_back(WDRDaoIntNumber(isRead));
  return executeSQL("INSERT INTO SY_NEWS(TITLE,CONTENT,TIME,ISREAD) VALUES (?,?,?,?)", p);
}

bool WDRNewsDao::updateNewsState(std::int32_t state) {
  return executeSQL("UPDATE SY_NEWS SET ISREAD=? WHERE ISREAD=0", {WDRDaoIntNumber(state)});
}

std::vector<WDRNews> WDRNewsDao::getNewsForUserWithState(std::int32_t state) {
  std::vector<WDRNews> news;
  WDRStatement s = query("SELECT TITLE,CONTENT,TIME FROM SY_NEWS WHERE ISREAD=?", {WDRDaoIntNumber(state)});
  while (s.step()) {
    WDRNews n;
    n.n_title = s.textColumn(0);
    n.n_content = s.textColumn(1);
    n.n_time = s.textColumn(2);
    news.push_back(std::move(n));
  }
  return news;
}

}  // namespace wandora
