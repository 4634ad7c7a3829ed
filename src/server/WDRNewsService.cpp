#include "server/WDRNewsService.h"

#include <algorithm>

#include "core/Json.h"
#include "platform/Log.h"
#include "server/WDRAppCache.h"
#include "server/WDRHttpAPI.h"
#include "store/dao/WDRNewsDao.h"

namespace wandora {

std::string WDRNewsService::newsTime(const std::string& createDate) {
  std::string text = createDate;
  std::replace(text.begin(), text.end(), 'T', ' ');
  // The date text is ASCII; a longer multi-byte text is cut at a character start.
  std::size_t end = std::min<std::size_t>(16, text.size());
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  return text.substr(0, end);
}

int WDRNewsService::getNewsWithLastTime(const std::string& lastTime) {
  auto url = WDRHttpAPI::urlFor(endpoints::kMessageGet);
  if (!url) return 0;
  WDRRequestParams params;
  params.add("dateStr", std::string_view(lastTime));
  auto text = WDRHttpAPI::postRequest(*url, params);
  if (!text) return 0;
  auto answer = parseAnswer(*text);
  if (!answer) return 0;

  std::vector<WDRBatchSQL> inserts;
  for (const auto& news : answer->messages) {
    SqlParams row;
    WDRBaseDao::paramsPutStringOrNull(row, news.n_title);
    WDRBaseDao::paramsPutStringOrNull(row, news.n_content);
    WDRBaseDao::paramsPutStringOrNull(row, news.n_time);
    row.emplace_back(WDRDaoIntNumber(0));
    inserts.emplace_back("INSERT INTO SY_NEWS(TITLE,CONTENT,TIME,ISREAD) VALUES (?,?,?,?)", std::move(row));
  }
  if (!WDRNewsDao().batchSQl(inserts)) {
    platform::log().warn("news not stored; the last news time stays for the next request");
    return 0;
  }
  WDRAppCache::setStoreCacheValue(answer->returnDate, std::string(kLastTimeKey));
  return static_cast<int>(answer->messages.size());
}

std::optional<WDRNewsService::Answer> WDRNewsService::parseAnswer(const std::string& text) {
  auto document = json::Document::parse(text);
  if (!document) return std::nullopt;
  auto root = document->root();
  auto list = root.array("listMessage");
  if (list.empty()) return std::nullopt;
  Answer answer;
  answer.returnDate = root.string("returnDate").value_or("");
  for (const auto& item : list) {
    WDRNews news;
    news.n_title = item.string("title");
    news.n_content = item.string("content");
    if (auto date = item.string("createDate")) news.n_time = newsTime(*date);
    answer.messages.push_back(std::move(news));
  }
  return answer;
}

}  // namespace wandora
