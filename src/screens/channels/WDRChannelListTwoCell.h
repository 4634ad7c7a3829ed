#pragma once

#include <memory>
#include <string>

#include "store/records/WDRChannel.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// A channel row of the second list layout: picture, two title lines, an
// introduction and the distance (`setChannel:`).
class WDRChannelListTwoCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRChannelListTwoCell";
  WDRChannelListTwoCell();
  const char* className() const override { return "WDRChannelListTwoCell"; }

  void setChannel(const WDRChannel& channel);
  // 2 hides the second title and the introduction; 5 hides the first title,
  // the introduction and the picture.
  void setShowType(int typeId);
  void prepareForReuse() override;

 private:
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::Label> title1_, title2_, intro_, distance_;
};

}  // namespace wandora
