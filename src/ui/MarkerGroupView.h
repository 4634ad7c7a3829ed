#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "geo/MarkerGroups.h"
#include "ui/MapView.h"

namespace ui {

// The one marker standing for markers that would cover each other at the
// zoom shown: a round badge with their number. A tap zooms the map to the
// members' rectangle, or lists the members when they share one place.
class MarkerGroupView : public AnnotationView {
 public:
  static constexpr double kDiameter = 40;
  static constexpr const char* kReuseIdentifier = "MarkerGroup";

  MarkerGroupView();
  const char* className() const override { return "MarkerGroupView"; }

  // Shows `group` of the grouping made of `members` (the group's indices
  // point into it); `at` is the coordinate the badge stands on.
  void show(std::shared_ptr<const std::vector<std::shared_ptr<Annotation>>> members,
            std::shared_ptr<const std::vector<wandora::MarkerGroup>> grouping,
            const wandora::MarkerGroup& group, Coordinate at);
  std::size_t count() const { return group_ ? group_->members.size() : 0; }
  const wandora::MarkerGroup* group() const { return group_; }
  // The annotations the badge stands for, in the map's order.
  std::vector<std::shared_ptr<Annotation>> members() const;
  std::string displayedText() const override { return std::to_string(count()); }
  bool handleTap(Point local) override;
  void prepareForReuse() override;

 private:
  std::shared_ptr<const std::vector<std::shared_ptr<Annotation>>> all_;
  std::shared_ptr<const std::vector<wandora::MarkerGroup>> grouping_;
  const wandora::MarkerGroup* group_ = nullptr;
};

}  // namespace ui
