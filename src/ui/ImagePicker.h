#pragma once

#include <cstdint>
#include <vector>

#include "ui/ViewController.h"

namespace ui {

class ImagePicker;

enum class ImagePickerSource { PhotoLibrary, Camera, SavedPhotosAlbum };

class ImagePickerDelegate {
 public:
  virtual ~ImagePickerDelegate() = default;
  // The picture as encoded bytes (JPEG or PNG).
  virtual void didFinishPicking(ImagePicker&, const std::vector<std::uint8_t>& image) { (void)image; }
  virtual void didCancel(ImagePicker&) {}
};

// The camera and photo picker, presented modally. The picture comes from the
// backend (a file chooser in the desktop shell) or from the test driver.
class ImagePicker : public ViewController {
 public:
  explicit ImagePicker(ImagePickerSource source = ImagePickerSource::PhotoLibrary) : source_(source) {}
  ImagePickerSource sourceType() const { return source_; }
  void setDelegate(ImagePickerDelegate* delegate) { delegate_ = delegate; }
  bool allowsEditing = false;
  // Whether the device offers the source (no camera on the desktop).
  static bool isSourceAvailable(ImagePickerSource source);

  void deliverPicture(const std::vector<std::uint8_t>& image) {
    if (delegate_) delegate_->didFinishPicking(*this, image);
  }
  void cancel() {
    if (delegate_) delegate_->didCancel(*this);
  }

 private:
  ImagePickerSource source_;
  ImagePickerDelegate* delegate_ = nullptr;
};

inline bool ImagePicker::isSourceAvailable(ImagePickerSource source) {
  return source != ImagePickerSource::Camera;
}

}  // namespace ui
