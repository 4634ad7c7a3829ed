/*
 * Declares the base of interactive views: enabled, selected and highlighted flags that subclasses
 * read to choose their look, and a list of actions for each event. sendActions runs these actions
 * in the order they were added.
 */
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "ui/View.h"

namespace ui {

enum class ControlEvent {
  TouchUpInside,
  TouchDown,
  ValueChanged,
  EditingDidBegin,
  EditingChanged,
  EditingDidEnd,
  EditingDidEndOnExit,
};

// A view with target-action events and enabled/selected/highlighted states.
class Control : public View {
 public:
  using View::View;
  const char* className() const override { return "Control"; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool selected() const { return selected_; }
  void setSelected(bool selected);
  bool highlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  // The action receives the control that sent it.
  using Action = std::function<void(Control&)>;
  void addTarget(ControlEvent event, Action action);
  void removeAllTargets();
  bool hasTargets(ControlEvent event) const;
  void sendActions(ControlEvent event);

 private:
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  // Adding the same action twice makes it run twice; removeAllTargets clears every event at once,
  // and no call removes the actions of a single event.
  std::map<ControlEvent, std::vector<Action>> actions_;
};

}  // namespace ui
