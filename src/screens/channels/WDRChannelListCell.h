#pragma once

#include <memory>
#include <string>

#include "store/records/WDRChannel.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// A channel row of the first list layout: picture, two title lines and the
// distance (`setChannel:`).
class WDRChannelListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRChannelListCell";
  WDRChannelListCell();
  const char* className() const override { return "WDRChannelListCell"; }

  void setChannel(const WDRChannel& channel);
  // The row variant of the list's show type: 3 hides the second title line;
  // 4 hides the first title line and the picture.
  void setShowType(int typeId);
  void prepareForReuse() override;

  // "%.2fm" of the metres up to 1000, else "%.2fkm"; empty unless positive.
  static std::string distanceText(double metres);

 private:
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::Label> title1_, title2_, distance_;
};

}  // namespace wandora
