#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "screens/common/AppContext.h"
#include "screens/common/AudioPlayerBar.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/CommentaryDownload.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/guide/TravelHotspotOpener.h"
#include "store/records/WDRTravelSpot.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

// A travel spot: its introduction or the list of its hotspots, its spoken
// commentary (played on request, fetched first when not on the device) and
// a way to its map. Opened with the spot's identifier; the spot is read on
// a worker (the opener has already fetched it). Leaving the screen ends the
// commentary.
class WDRTravelSpotInfoController : public ui::ViewController,
                                    private ui::TableViewDataSource,
                                    private ui::TableViewDelegate {
 public:
  static constexpr const char* kLoadFailed = "景区信息获取失败，请稍后再试";

  WDRTravelSpotInfoController(AppContext& app, std::int32_t travelSpotId);
  ~WDRTravelSpotInfoController() override;

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

  // The address of a spot's commentary: the origin of the guide web site,
  // "/showAudio/" and the spot's audio path.
  static std::string commentaryAddress(const std::string& webSite, const std::string& audioPath);

 private:
  void show(WDRTravelSpot spot);
  void layout();
  void toggleHotspots();
  void showIntroduction();
  void commentaryPressed();
  void startCommentary();
  void playCommentary(const std::string& file, const CommentaryFetch& fetched);
  void openMap();

  int numberOfRows(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override;
  void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override;

  AppContext& app_;
  std::int32_t travelSpotId_;
  std::optional<WDRTravelSpot> spot_;
  bool showingHotspots_ = false;
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
  BackgroundWork audio_{lifetime_};
  TravelHotspotOpener opener_{app_, *this, lifetime_};

  std::shared_ptr<ui::Button> audioButton_, mapButton_, introButton_, hotspotButton_;
  std::shared_ptr<ui::Label> intro_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<AudioPlayerBar> player_;
};

}  // namespace wandora
