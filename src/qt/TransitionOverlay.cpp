/*
 * Holds one transition overlay's two pictures and its progress, repainting only when the progress
 * changes.
 */
#include "qt/TransitionOverlay.h"

namespace qt {

TransitionOverlay::TransitionOverlay(QPixmap oldFace, QPixmap newFace, QWidget* parent)
    : QWidget(parent), oldFace_(std::move(oldFace)), newFace_(std::move(newFace)) {
  // Mouse events pass through the overlay to the widgets beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TransitionOverlay::setProgress(double progress) {
  // An unchanged value skips the repaint.
  if (progress == progress_) return;
  progress_ = progress;
  update();
}

}  // namespace qt
