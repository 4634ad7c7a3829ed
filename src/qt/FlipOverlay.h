#pragma once

#include "qt/TransitionOverlay.h"

namespace qt {

// A flip: the face the view showed before turns away about the vertical
// axis, then the new face turns in.
class FlipOverlay : public TransitionOverlay {
 public:
  // direction -1 turns from the left, +1 from the right.
  FlipOverlay(QPixmap oldFace, QPixmap newFace, int direction, QWidget* parent);

  // The face on show: false for the old one (first half), true for the new.
  bool showsNewFace() const { return progress() >= 0.5; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int direction_;
};

}  // namespace qt
