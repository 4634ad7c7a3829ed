#include "server/WDRNewsService.h"

#include <algorithm>

#include "core/Json.h"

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
