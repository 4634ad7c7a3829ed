/*
 * Keeps the three state flags and runs the actions registered for an event.
 */
#include "ui/Control.h"

namespace ui {

// Like the other two setters, this calls changed() even when the value is the same as before.
void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  changed();
}

void Control::setSelected(bool selected) {
  selected_ = selected;
  changed();
}

void Control::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  changed();
}

void Control::addTarget(ControlEvent event, Action action) {
  actions_[event].push_back(std::move(action));
}

void Control::removeAllTargets() {
  actions_.clear();
}

bool Control::hasTargets(ControlEvent event) const {
  auto it = actions_.find(event);
  return it != actions_.end() && !it->second.empty();
}

void Control::sendActions(ControlEvent event) {
  auto it = actions_.find(event);
  if (it == actions_.end()) return;
  // Targets added by an action take effect only from the next send, because this loop runs over
  // the copy.
  auto actions = it->second;  // an action may add or remove targets
  // The shared pointer keeps the control alive while the actions run, even if one drops its last
  // other owner; shared_from_this needs the control to be owned by a shared_ptr.
  auto self = std::static_pointer_cast<Control>(shared_from_this());
  for (auto& action : actions)
    action(*self);
}

}  // namespace ui
