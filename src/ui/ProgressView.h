/*
 * A bar's fraction of completion, held between 0 and 1.
 */
#pragma once

#include <algorithm>

#include "ui/View.h"

namespace ui {

class ProgressView : public View {
 public:
  using View::View;
  const char* className() const override { return "ProgressView"; }

  double progress() const { return progress_; }
  void setProgress(double progress) {
    // Out-of-range values are clamped, so 1.4 stores 1.0.
    progress_ = std::clamp(progress, 0.0, 1.0);
    changed();
  }

 private:
  double progress_ = 0.0;
};

}  // namespace ui
