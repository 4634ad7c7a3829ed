#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/WDRTrendsService.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// One status of the trend list: the author's picture and name, the date
// ("yy-MM-dd HH:mm"), the text, the status's picture and its source ("来自…")
// on a speech bubble. Not selectable; a tap on the picture asks for the
// photo viewer with that picture.
class WDRSinaWeiBoCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRSinaWeiBoCell";
  static constexpr double kTextWidth = 240;

  WDRSinaWeiBoCell();

  void setStatus(const WDRTrendStatus& status);
  // Receives the address of the status's picture when it is tapped.
  std::function<void(const std::string& picture)> onPicture;

  // The row height of a status.
  static double heightFor(const WDRTrendStatus& status);
  // The picture the status shows (member statuses under the "Web API" base,
  // collected ones as a full address); none when it has none.
  static std::optional<std::string> pictureOf(const WDRTrendStatus& status);
  // The author's picture address; empty when the placeholder stands alone.
  static std::string avatarOf(const WDRTrendStatus& status);

 private:
  std::shared_ptr<ui::View> bubble_;
  std::shared_ptr<ui::ImageView> avatar_, picture_;
  std::shared_ptr<ui::Label> name_, date_, text_, source_;
  std::string pictureUrl_;
};

}  // namespace wandora
