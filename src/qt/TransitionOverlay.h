#pragma once

#include <QPixmap>
#include <QWidget>

namespace qt {

// Drawn over a view for the length of a transition between what it showed
// before and what it shows after (two pictures of its widget), so the
// widgets underneath need not know about the transition. Subclasses draw the
// faces at a progress from 0 to 1.
class TransitionOverlay : public QWidget {
 public:
  TransitionOverlay(QPixmap oldFace, QPixmap newFace, QWidget* parent);

  void setProgress(double progress);
  double progress() const { return progress_; }

 protected:
  const QPixmap& oldFace() const { return oldFace_; }
  const QPixmap& newFace() const { return newFace_; }

 private:
  QPixmap oldFace_, newFace_;
  double progress_ = 0.0;
};

}  // namespace qt
