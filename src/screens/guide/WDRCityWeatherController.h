#pragma once

#include <array>
#include <memory>
#include <optional>

#include "screens/common/AppContext.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "server/WDRWeather.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

namespace wandora {

// Four days of the current city's weather with dressing and travel advice,
// read from the session each time the screen is about to appear.
class WDRCityWeatherController : public ui::ViewController {
 public:
  explicit WDRCityWeatherController(AppContext& app);
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  struct DayColumn {
    std::shared_ptr<ui::ImageView> icon;
    std::shared_ptr<ui::Label> temp, info, day;
  };
  void show(const std::optional<WDRWeather>& weather);

  AppContext& app_;
  ScreenLifetime lifetime_;
  BackgroundWork weatherWork_{lifetime_};
  // today (tw), next day (nw), second day (sw), third day (fw)
  std::array<DayColumn, 4> days_;
  std::shared_ptr<ui::Label> dressLabel_, travelLabel_;
};

}  // namespace wandora
