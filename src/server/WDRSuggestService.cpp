#include "server/WDRSuggestService.h"

#include "server/WDRServiceCall.h"

namespace wandora {

bool WDRSuggestService::suggestSubmit(const std::string& text, const std::optional<std::string>& email) {
  // Feedback always travels with type 3.
  WDRRequestParams params;
  params.add("content", std::string_view(text)).add("mail", email).add("type", 3);
  auto document = WDRServiceCall::postForObject(endpoints::kQuestionSub, params);
  return document && document->root().string("msg") == std::optional<std::string>("1");
}

}  // namespace wandora
