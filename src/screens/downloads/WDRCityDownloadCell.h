#pragma once

#include <functional>
#include <memory>
#include <string>

#include "store/records/WDRCity.h"
#include "store/records/WDRCityCell.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ProgressView.h"
#include "ui/TableViewCell.h"

namespace wandora {

// One city of the downloads screen: thumbnail, name, package size, percent
// and received texts, a progress bar and the start / pause buttons. The
// size, percent and received labels carry the tags 1, 2 and 3, the progress
// bar 6; the start button of row r carries 7 × (r + 1), the pause button
// 4 × (r + 1).
class WDRCityDownloadCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRCityDownloadCell";

  WDRCityDownloadCell();
  const char* className() const override { return "WDRCityDownloadCell"; }

  // Fills the row for the city at row r, clearing what an earlier city left.
  void showCity(const WDRCity& city, int row, bool downloadedTab, bool showProgressBar);
  // The values of a stopped download, as the row is built.
  void showStopped(const WDRCityCell& record);
  // The values of a running download, as the refresh writes them.
  void showRunning(const WDRCityCell& record);
  // A status in place of the size ("正在解压", "正在安装").
  void showStatus(const std::string& status);
  // Shows the pause button instead of the start button, or back.
  void showPause(bool pausing);

  // Called with the pressed button; set once by the screen.
  std::function<void(ui::Button&)> onStart, onPause;

  ui::Button& startbutton() { return *startbutton_; }
  ui::Button& pauseButton() { return *pauseButton_; }

 private:
  std::shared_ptr<ui::ImageView> cityImg_;
  std::shared_ptr<ui::Label> cityNameLabel_, citySizeLabel_, downloadSizeLabel_, downloadLabel_;
  std::shared_ptr<ui::ProgressView> progressView_;
  std::shared_ptr<ui::Button> startbutton_, pauseButton_;
};

}  // namespace wandora
