#pragma once

#include "qt/TransitionOverlay.h"
#include "ui/Animation.h"

namespace qt {

// A push: the new face slides in from its side while the old one slides out
// the other way, both inside the view's area.
class PushOverlay : public TransitionOverlay {
 public:
  PushOverlay(QPixmap oldFace, QPixmap newFace, ui::PushSide side, QWidget* parent);

  // Where the old face's top-left corner is at the current progress (the new
  // face follows one view-length behind it).
  QPointF oldFaceOffset() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ui::PushSide side_;
};

}  // namespace qt
