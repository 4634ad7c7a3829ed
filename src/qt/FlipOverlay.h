#pragma once

#include <QPixmap>
#include <QWidget>
#include <cstdint>

namespace qt {

// Drawn over a flipping view for the length of the flip: the face it showed
// before turns away about the vertical axis, then the new face turns in. Both
// faces are pictures taken of the view's widget before and after the model
// changed, so the widgets underneath need not know about the flip.
class FlipOverlay : public QWidget {
 public:
  FlipOverlay(QPixmap oldFace, QPixmap newFace, int direction, QWidget* parent);

  // progress from 0 to 1; direction -1 turns from the left, +1 from the right.
  void setProgress(double progress);
  double progress() const { return progress_; }
  // The face on show: false for the old one (first half), true for the new.
  bool showsNewFace() const { return progress_ >= 0.5; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap oldFace_, newFace_;
  int direction_;
  double progress_ = 0.0;
};

}  // namespace qt
