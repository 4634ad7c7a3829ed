#pragma once

#include <cstdint>
#include <vector>

#include "ui/PictureChooser.h"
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

  // Asks the backend's picture chooser, when there is one, for the picture.
  void viewDidAppear(bool animated) override;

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

inline void ImagePicker::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  if (auto* chooser = PictureChooser::current())
    chooser->choosePicture(std::static_pointer_cast<ImagePicker>(shared_from_this()));
}

inline bool ImagePicker::isSourceAvailable(ImagePickerSource source) {
  return source != ImagePickerSource::Camera;
}

}  // namespace ui
