#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/Geometry.h"

namespace ui {

// Keyboard notifications posted by the window when a text input gains or
// loses the first-responder role; userInfo[kKeyboardFrameKey] is a Rect in
// window coordinates.
inline constexpr char kKeyboardWillShowNotification[] = "UIKeyboardWillShowNotification";
inline constexpr char kKeyboardDidShowNotification[] = "UIKeyboardDidShowNotification";
inline constexpr char kKeyboardWillHideNotification[] = "UIKeyboardWillHideNotification";
inline constexpr char kKeyboardDidHideNotification[] = "UIKeyboardDidHideNotification";
inline constexpr char kKeyboardFrameKey[] = "UIKeyboardFrameEndUserInfoKey";

struct Notification {
  std::string name;
  const void* object = nullptr;
  std::map<std::string, std::any> userInfo;
};

// Named notifications within the interface thread. Observers are identified
// by an owner pointer so a screen can remove all of its registrations.
class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;
  using Token = std::uint64_t;

  static NotificationCenter& defaultCenter();
  // The same, held shared (for owners that may outlive the context's centre).
  static std::shared_ptr<NotificationCenter> defaultCenterShared();

  // With `object` set, only notifications posted with that object arrive.
  Token addObserver(const void* owner, const std::string& name, Handler handler,
                    const void* object = nullptr);
  void removeObserver(const void* owner);
  void removeObserver(const void* owner, const std::string& name);
  void removeToken(Token token);
  std::size_t observerCount(const std::string& name) const;

  void post(const std::string& name, const void* object = nullptr,
            std::map<std::string, std::any> userInfo = {});
  void post(const Notification& notification);

 private:
  struct Entry {
    Token token;
    const void* owner;
    std::string name;
    const void* object;
    Handler handler;
  };
  std::vector<Entry> entries_;
  Token nextToken_ = 1;
};

}  // namespace ui
