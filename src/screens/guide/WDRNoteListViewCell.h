#pragma once

#include <memory>

#include "store/records/WDRHotspot.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// A hotspot row of a travel spot: its small picture (from the web site,
// "img_none.jpg" until it comes), its name and its introduction, or
// "暂无简介" when it has none.
class WDRNoteListViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRNoteListViewCell";
  WDRNoteListViewCell();
  const char* className() const override { return "WDRNoteListViewCell"; }

  void setHotspot(const WDRHotspot& hotspot);
  void prepareForReuse() override;

 private:
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::Label> name_, intro_;
};

}  // namespace wandora
