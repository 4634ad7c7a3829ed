/*
 * Stores the view's picture, content mode and awaited address, calling changed() after each edit;
 * a delivered picture is taken only when its address matches.
 */
#include "ui/ImageView.h"

namespace ui {

void ImageView::setImage(const Image& image) {
  image_ = image;
  changed();
}

void ImageView::setContentMode(ContentMode mode) {
  mode_ = mode;
  changed();
}

void ImageView::setImageURL(const std::string& url, const Image& placeholder) {
  url_ = url;
  setImage(placeholder);
}

bool ImageView::deliverImage(const std::string& url, const Image& image) {
  if (url != url_) return false;
  setImage(image);
  return true;
}

}  // namespace ui
