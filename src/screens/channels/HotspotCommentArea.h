#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/channels/NativeComment.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/View.h"

namespace wandora {

// The native comment area of the detail screens: a title line ("最新评论" or
// "暂无评论"), the comment rows, and below them the input: "内容评分:" with
// five stars, a text box and "发布点评".
class HotspotCommentArea : public ui::View {
 public:
  static constexpr const char* kStarImage = "star.jpg";
  static constexpr const char* kLowStarImage = "starGray2.jpg";
  static constexpr const char* kEmptyStarImage = "starGray.jpg";
  static constexpr double kInputHeight = 96;

  explicit HotspotCommentArea(ui::Rect frame);
  const char* className() const override { return "HotspotCommentArea"; }

  // Replaces the rows ("暂无评论" when there are none).
  void showComments(const std::vector<NativeComment>& comments);
  // Empties the rows and the title line before a new fetch.
  void clearComments();
  void clearText() { text_->setText(""); }
  int starCount() const { return starCount_; }
  // "发布点评" pressed (the keyboard is already closed): the text and the stars.
  std::function<void(const std::string& text, int stars)> onPublish;

 private:
  void chooseStar(int index);
  std::shared_ptr<ui::View> rowView(const NativeComment& comment, double y, double height);

  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::ScrollView> rows_;
  std::shared_ptr<ui::TextField> text_;
  std::vector<std::shared_ptr<ui::Button>> stars_;
  int starCount_ = 0;
};

}  // namespace wandora
