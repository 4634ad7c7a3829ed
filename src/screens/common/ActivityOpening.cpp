/*
 * Implements the activity list's tap flows. Each flow shows the wait view, runs one service call
 * on the caller's BackgroundWork, and removes the wait view in both the done and the failed path.
 * It then pushes the next screen through the registry onto `from`'s navigation stack. Service
 * entries are copied out of the AppContext table on the interface thread. An entry that is left
 * empty gives an empty list or no prize number, so it is treated like a call that got no answer.
 */
#include "screens/common/ActivityOpening.h"

#include <algorithm>

#include "screens/common/ActivityArguments.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "server/WDRActivityService.h"
#include "server/WDRMemberSession.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

// Shown instead of the sign-in screen when no unsigned point is left in the city.
constexpr const char* kAllSigned = "所有活动已签到完成，请进入领奖界面";
// The prompt text handed to the login prompt for a visitor.
constexpr const char* kLogInFirst = "你尚未登陆，请登陆后再点击";

// Builds the screen by name from the registry; when `from` has no navigation controller, nothing
// is pushed.
void push(AppContext& app, ui::ViewController& from, const char* name, const ScreenArguments& args) {
  if (auto* nav = from.navigationController()) nav->pushViewController(app.registry().make(name, args), true);
}

// Reached from openActivity's done callback, after that request has finished, so starting a new
// request on the same `work` replaces nothing still pending.
void openPrize(AppContext& app, ui::ViewController& from, BackgroundWork& work, const WDRActivity& activity,
               std::int32_t member) {
  ui::showWaitView(std::nullopt);
  work.run([prize = app.services<ActivityOpeningServices>().prizeNumber, id = activity.activityId,
            member] { return prize ? prize(id, member) : std::nullopt; },
           [&app, &from, activity](std::optional<std::string> number) {
             ui::removeWaitView();
             ActivityArguments args;
             args.opener = &from;
             args.activity = activity;
             // A missing prize number reaches the prize screen as an empty string rather than
             // stopping the flow.
             args.prizeNumber = number.value_or("");
             push(app, from, screens::kActivityPrize, args);
           },
           [] { ui::removeWaitView(); });
}

}  // namespace

// Wires each entry to the matching WDRActivityService call. Note that unsignedHotspots takes the
// member first and the city second.
ActivityOpeningServices ActivityOpeningServices::defaults() {
  ActivityOpeningServices s;
  s.activityHotspots = [](std::int32_t activityId, std::int32_t memberId) {
    return WDRActivityService::requestHotspotsByActivityId(activityId, memberId);
  };
  s.prizeNumber = [](std::int32_t activityId, std::int32_t memberId) {
    return WDRActivityService::getPrizeNumberByActivityid(activityId, memberId);
  };
  s.unsignedHotspots = [](std::int32_t memberId, std::int32_t cityId) {
    return WDRActivityService::requestHotspotsByMemberId(memberId, cityId);
  };
  return s;
}

void openActivity(AppContext& app, ui::ViewController& from, BackgroundWork& work,
                  const WDRActivity& activity) {
  // The member id is read once, on the interface thread. The same value serves both the points
  // request and a following prize request.
  const std::int32_t member = WDRMemberSession::memberId();
  ui::showWaitView(std::nullopt);
  work.run([points = app.services<ActivityOpeningServices>().activityHotspots, id = activity.activityId,
            member] { return points ? points(id, member) : std::vector<WDRHotspot>{}; },
           [&app, &from, &work, activity, member](std::vector<WDRHotspot> points) {
             ui::removeWaitView();
             // The activity is still open when any point has isSigned == 0. For example, marks 1,
             // 1, 0 open the sign-in screen, while all 1, or an empty list, go to the prize.
             const bool open = std::any_of(points.begin(), points.end(),
                                           [](const WDRHotspot& p) { return p.isSigned == 0; });
             if (!open) {
               openPrize(app, from, work, activity, member);
               return;
             }
             ActivityArguments args;
             args.opener = &from;
             args.activity = activity;
             // The sign-in screen gets every point of the activity, signed ones included, not only
             // those still to sign.
             args.hotspotList = std::move(points);
             push(app, from, screens::kSignInActivity, args);
           },
           [] { ui::removeWaitView(); });
}

void openUnsignedPoints(AppContext& app, ui::ViewController& from, BackgroundWork& work, LoginPrompt& login,
                        std::int32_t cityId) {
  // The whole fetch is handed to the login prompt, so nothing is requested until a member is
  // known.
  login.requireMember(kLogInFirst, [&app, &from, &work, cityId] {
    ui::showWaitView(std::nullopt);
    // The member id is captured when the request starts, which is after the login step, not when
    // the button was tapped.
    work.run([points = app.services<ActivityOpeningServices>().unsignedHotspots,
              member = WDRMemberSession::memberId(),
              cityId] { return points ? points(member, cityId) : std::vector<WDRHotspot>{}; },
             [&app, &from](std::vector<WDRHotspot> points) {
               ui::removeWaitView();
               // An empty answer, or a missing service entry, ends with a message and no screen.
               if (points.empty()) {
                 ui::showMessage("温馨提示", kAllSigned, "确定");
                 return;
               }
               HotspotListArguments args;
               args.opener = &from;
               args.hotspots = std::move(points);
               push(app, from, screens::kSignIn, args);
             },
             [] { ui::removeWaitView(); });
  });
}

}  // namespace wandora
