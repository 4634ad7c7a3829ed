#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/WDRMemberService.h"
#include "server/WDRSpecMes.h"
#include "store/records/WDRChannel.h"
#include "store/records/WDRHotspot.h"
#include "store/records/WDRNote.h"
#include "store/records/WDRTravelLine.h"

namespace ui {
class ViewController;
}

namespace wandora {

// What a screen is opened with. Each screen that takes more than its opener
// has its own struct; the registry checks that a caller passes the kind the
// screen was registered for.
struct ScreenArguments {
  virtual ~ScreenArguments() = default;
  // The screen that opens this one; screens that report back use it as
  // their delegate (the home screen for its pages).
  ui::ViewController* opener = nullptr;
};

// The member log-in view, opened by a screen that needs a member.
struct LoginArguments : ScreenArguments {
  // 1 when a content screen opened it after asking the user to log in (it
  // then goes back once a member is logged in); 0 inside the member centre.
  int loginstate = 1;
  // Runs on the interface thread once a member is logged in.
  std::function<void()> loggedIn;
};

// A microblog service's log-in page, opened for a member log-in with the
// account. The screen comes inside a navigation controller of its own, to
// be presented modally; it closes itself.
struct MicroblogAuthArguments : ScreenArguments {
  // Runs once the screen has closed: whether the service authorised the user
  // (false when he left or the service refused; the screen has told him).
  std::function<void(bool authorised)> finished;
  // Optional: the service refused or the log-in failed, with the service's
  // error code (0 when none); the opener tells the user instead of the
  // screen. Runs after `finished`.
  std::function<void(int code)> refused;
  // Tencent: the account the authorisation ended with, before `finished`.
  std::function<void(const WDRWeiboAccount& account)> account;
};

// A screen about one record (a hotspot, note, travel spot, line, activity).
struct RecordArguments : ScreenArguments {
  std::int32_t recordId = 0;
};

// The photo viewer: pictures (addresses or local paths) and the first one shown.
struct PhotoArguments : ScreenArguments {
  std::vector<std::string> pictures;
  int index = 0;
  // 1 when the viewer is used to choose a picture (it then shows "确定").
  int value = 0;
  // Receives the chosen entry of `pictures`, unchanged (choose mode).
  std::function<void(const std::string&)> chosen;
};

// The special message detail: the message, which may be absent (the page
// then shows nothing).
struct SpecMesArguments : ScreenArguments {
  std::optional<WDRSpecMes> specMes;
};

// A channel shown as one article.
struct ChannelArguments : ScreenArguments {
  WDRChannel channel;
};

// A guide note (with its pictures in `imgArray`); `isFavor` when opened
// from a favourites list.
struct NoteArguments : ScreenArguments {
  WDRNote note;
  bool isFavor = false;
};

// A screen about one hotspot as its opener holds it (its detail, its map,
// the route to it).
struct HotspotArguments : ScreenArguments {
  WDRHotspot hotspot;
  // Opened from a favourites list: the favourite button is left out.
  bool isFavor = false;
};

// The hotspot list opened from the map tab: its hotspots, its selected type
// codes ("1" to "5") and the text of its search bar.
struct HotspotListArguments : ScreenArguments {
  std::vector<WDRHotspot> hotspots;
  std::vector<std::string> tags;
  std::string searchText;
};

// The travel-line list: the lines of a channel, as its opener has them
// (identifier, name, introduction, picture); a chosen line is fetched whole.
struct TravelLineListArguments : ScreenArguments {
  std::vector<WDRTravelLine> lines;
};

}  // namespace wandora
