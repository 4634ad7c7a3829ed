#pragma once

#include <string>

#include "ui/View.h"

namespace ui {

class ImageView : public View {
 public:
  using View::View;
  explicit ImageView(const Image& image) : View() { image_ = image; }
  const char* className() const override { return "ImageView"; }

  const Image& image() const { return image_; }
  std::vector<Image> displayedImages() const override {
    auto all = View::displayedImages();
    if (!image_.empty()) all.push_back(image_);
    return all;
  }
  void setImage(const Image& image);
  ContentMode contentMode() const { return mode_; }
  void setContentMode(ContentMode mode);

  // Asynchronous binding: the view remembers the address it waits for; a
  // completion for any other address (a reused row's earlier request) is
  // ignored.
  void setImageURL(const std::string& url, const Image& placeholder = {});
  const std::string& imageURL() const { return url_; }
  // Returns whether the picture was taken.
  bool deliverImage(const std::string& url, const Image& image);

 private:
  Image image_;
  ContentMode mode_ = ContentMode::ScaleToFill;
  std::string url_;
};

}  // namespace ui
