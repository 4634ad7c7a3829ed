#pragma once

#include <memory>
#include <string>

#include "store/records/WDRActivity.h"
#include "ui/ImageView.h"
#include "ui/View.h"

namespace wandora {

// The head of an activity's screens: the prize picture and the lines
// "活动奖品:", "活动时间:", "活动赞助:" and "已有%d人领取".
class ActivityInfoView : public ui::View {
 public:
  // `pictureBase` is the address the prize picture's path is appended to.
  ActivityInfoView(ui::Rect frame, const WDRActivity& activity, const std::string& pictureBase);
  const char* className() const override { return "ActivityInfoView"; }

  // The y of the next free line below the texts.
  double nextLineTop() const { return nextTop_; }
  // Adds one more line of text below the others.
  void addLine(const std::string& text);

  // "活动时间:start--end" with the first ten characters (the date) of each,
  // shorter texts taken whole.
  static std::string dateLine(const WDRActivity& activity);

 private:
  std::shared_ptr<ui::ImageView> prizeImage_;
  double nextTop_ = 0;
};

}  // namespace wandora
