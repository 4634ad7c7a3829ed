#pragma once

#include <functional>
#include <optional>
#include <string>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "ui/WebView.h"

namespace wandora {

// The comment list of a detail page (hotspot, note, picture note), one page
// at a time. The page gets the list as soon as the server's answer is there;
// the commenters' pictures the answer wants are downloaded afterwards, on a
// work of their own, and "replaceImg()" then lets the page show them. A page
// that did not come (no answer, or the request failed) reaches the page as
// "(null)", so that the page can offer it again.
class PageComments {
 public:
  // Blocks: the server's answer for the comment page wanted; none without one.
  using Fetch = std::function<std::optional<std::string>()>;
  // Blocks: fetches one commenter's picture (its server path) into the cache.
  using FetchPicture = std::function<void(const std::string& picture)>;

  explicit PageComments(const ScreenLifetime& lifetime) : list_(lifetime), pictures_(lifetime) {}

  // Runs `fetch` on a worker. On the interface thread, while the screen
  // lives: the busy view is removed, the member is thanked when asked for,
  // then `page` gets the list. A newer request drops the answer of an older one.
  void fetch(Fetch fetch, FetchPicture picture, ui::WebView& page);
  // The next list that arrives follows a comment the member sent: it is
  // preceded by "点评成功".
  void thankOnNextList() { thank_ = true; }

 private:
  BackgroundWork list_;
  BackgroundWork pictures_;
  bool thank_ = false;
};

}  // namespace wandora
