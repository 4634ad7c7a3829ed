/*
 * A group badge keeps the shared annotation list, the grouping made from it and one group whose
 * indices point into that list. show gives the badge a fresh annotation on the group's coordinate,
 * titled with the member count. members maps the indices back to annotations. A tap hands the
 * badge to its map's openGroup, and prepareForReuse drops all three references.
 */
#include "ui/MarkerGroupView.h"

namespace ui {

MarkerGroupView::MarkerGroupView() : AnnotationView(std::make_shared<Annotation>(), kReuseIdentifier) {
  setFrame(Rect(0, 0, kDiameter, kDiameter));
}

void MarkerGroupView::show(std::shared_ptr<const std::vector<std::shared_ptr<Annotation>>> members,
                           std::shared_ptr<const std::vector<wandora::MarkerGroup>> grouping,
                           const wandora::MarkerGroup& group, Coordinate at) {
  all_ = std::move(members);
  grouping_ = std::move(grouping);
  group_ = &group;
  // The badge's own annotation carries its place and its number.
  auto badge = std::make_shared<Annotation>();
  badge->coordinate = at;
  badge->title = std::to_string(group.members.size());
  setAnnotation(std::move(badge));
  changed();
}

std::vector<std::shared_ptr<Annotation>> MarkerGroupView::members() const {
  std::vector<std::shared_ptr<Annotation>> out;
  if (!group_ || !all_) return out;
  out.reserve(group_->members.size());
  // Indices past the end of the list are skipped, so a group of 3 indices against a list of 2
  // yields at most 2 annotations.
  for (std::size_t i : group_->members)
    if (i < all_->size()) out.push_back((*all_)[i]);
  return out;
}

bool MarkerGroupView::handleTap(Point) {
  // Only a badge placed directly in a MapView acts on a tap; anywhere else the tap is reported as
  // not handled.
  auto* map = dynamic_cast<MapView*>(superview());
  if (!map || !group_) return false;
  map->openGroup(*this);
  return true;
}

void MarkerGroupView::prepareForReuse() {
  AnnotationView::prepareForReuse();
  all_.reset();
  grouping_.reset();
  group_ = nullptr;
}

}  // namespace ui
