#pragma once

#include <memory>
#include <string>

namespace ui {

class ImagePicker;
class QRReader;

// Where the picture of a photo picker or QR reader comes from once the screen
// has appeared: the desktop shell lets the user choose a picture file; without
// a chooser (headless, tests) the picture is delivered through the screen.
class PictureChooser {
 public:
  virtual ~PictureChooser() = default;
  virtual void choosePicture(std::shared_ptr<ImagePicker> picker) = 0;
  virtual void chooseCode(std::shared_ptr<QRReader> reader) = 0;
  // Answers the chooser open now with a picture file, as the user choosing
  // it would; false when no chooser is open.
  virtual bool answerOpen(const std::string& file) {
    (void)file;
    return false;
  }

  // The chooser of the current context (null when none is installed).
  static PictureChooser* current();
  static void install(std::shared_ptr<PictureChooser> chooser);
};

}  // namespace ui
