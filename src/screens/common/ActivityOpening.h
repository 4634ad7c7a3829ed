#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screens/common/BackgroundWork.h"
#include "screens/common/LoginPrompt.h"
#include "store/records/WDRActivity.h"
#include "store/records/WDRHotspot.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// The calls behind the city's activity list. Each one blocks on the guide
// server; the functions below run them on a worker.
struct ActivityOpeningServices {
  static ActivityOpeningServices defaults();

  // The activity's points with the member's sign-in marks; empty without an answer.
  std::function<std::vector<WDRHotspot>(std::int32_t activityId, std::int32_t memberId)> activityHotspots;
  // The prize serial number; none without an answer.
  std::function<std::optional<std::string>(std::int32_t activityId, std::int32_t memberId)> prizeNumber;
  // The city's points the member has not signed yet; empty without an answer.
  std::function<std::vector<WDRHotspot>(std::int32_t memberId, std::int32_t cityId)> unsignedHotspots;
};

// A tap on an activity of the city's list (the member is the logged-in one,
// 0 for a visitor): its points are fetched; while one is still to sign the
// activity sign-in screen opens with all of them, otherwise (all signed, or
// no points) the prize number is fetched and the prize screen opens. Both
// screens are pushed on `from`'s navigation stack.
void openActivity(AppContext& app, ui::ViewController& from, BackgroundWork& work,
                  const WDRActivity& activity);

// The list's "签到" button: for a member, the city's points he has not
// signed open in the sign-in screen (or he is told that all are signed);
// a visitor is asked to log in first.
void openUnsignedPoints(AppContext& app, ui::ViewController& from, BackgroundWork& work, LoginPrompt& login,
                        std::int32_t cityId);

}  // namespace wandora
