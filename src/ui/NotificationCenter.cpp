/*
 * Keeps observers as a flat list of entries, each holding a token, an owner pointer, a name, an
 * optional sender filter and a handler. Registration appends, removal erases by owner, by owner
 * and name, or by token, and posting calls each matching handler at once, in registration order.
 */
#include "ui/NotificationCenter.h"

#include <algorithm>

#include "ui/Thread.h"

namespace ui {

NotificationCenter& NotificationCenter::defaultCenter() {
  return *defaultCenterShared();
}

std::shared_ptr<NotificationCenter> NotificationCenter::defaultCenterShared() {
  return perContextShared<NotificationCenter>("ui.notificationCenter");
}

NotificationCenter::Token NotificationCenter::addObserver(const void* owner, const std::string& name,
                                                          Handler handler, const void* object) {
  UI_ASSERT_THREAD();
  // Tokens start at 1 and only grow, so a removed token is never reused; adding the same owner and
  // name twice gives two entries and two calls per post.
  const Token token = nextToken_++;
  entries_.push_back(Entry{token, owner, name, object, std::move(handler)});
  return token;
}

void NotificationCenter::removeObserver(const void* owner) {
  UI_ASSERT_THREAD();
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
  UI_ASSERT_THREAD();
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.name == name; });
}

void NotificationCenter::removeToken(Token token) {
  std::erase_if(entries_, [&](const Entry& e) { return e.token == token; });
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
  // Counts every entry with the name, whatever sender it filters on.
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }));
}

void NotificationCenter::post(const std::string& name, const void* object,
                              std::map<std::string, std::any> userInfo) {
  post(Notification{name, object, std::move(userInfo)});
}

void NotificationCenter::post(const Notification& notification) {
  UI_ASSERT_THREAD();
  // Handlers may add or remove observers; deliver to those registered now and
  // still registered when their turn comes.
  std::vector<Token> tokens;
  for (auto& e : entries_)
    if (e.name == notification.name && (!e.object || e.object == notification.object))
      tokens.push_back(e.token);
  for (Token token : tokens) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == token; });
    if (it == entries_.end()) continue;
    // The handler is copied before the call, since it may remove its own entry and so destroy the
    // function held in the vector.
    auto handler = it->handler;
    handler(notification);
  }
}

}  // namespace ui
