/*
 * Maps each request label to a pair of handlers. deliver chooses the succeeded or the failed
 * handler through succeeded, which requires a transport success and a body that parses as a JSON
 * object.
 */
#include "server/microblog/WDRSinaRequestRouter.h"

#include "core/Json.h"
#include "platform/Log.h"

namespace wandora {

void WDRSinaRequestRouter::on(const std::string& label, Handlers handlers) {
  handlers_[label] = std::move(handlers);
}

bool WDRSinaRequestRouter::succeeded(const WDRMicroblogResult& result) {
  if (!result.ok) return false;
  auto document = json::Document::parse(result.body);
  // An accepted answer whose body is a JSON array or unreadable still counts as a failure.
  return document && document->root().isObject();
}

bool WDRSinaRequestRouter::deliver(const std::string& label, const WDRMicroblogResult& result) const {
  auto it = handlers_.find(label);
  if (it == handlers_.end()) {
    platform::log().warn("Sina answer for \"{}\" has no handler", label);
    return false;
  }
  const auto& handler = succeeded(result) ? it->second.succeeded : it->second.failed;
  // When the chosen slot is empty, the answer is dropped without a log entry.
  if (!handler) return false;
  handler(result);
  return true;
}

}  // namespace wandora
