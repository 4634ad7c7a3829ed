#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "ui/PictureChooser.h"

namespace qt {

// The desktop's picture source: a file chooser for pictures (PNG, JPEG). The
// photo picker receives the file's bytes; the QR reader receives the text of
// the first code found in the picture. Closing the chooser, an unreadable file
// or a picture without a code cancels the screen.
class QtPictureChooser : public ui::PictureChooser {
 public:
  explicit QtPictureChooser(QWidget* parent) : parent_(parent) {}

  void choosePicture(std::shared_ptr<ui::ImagePicker> picker) override;
  void chooseCode(std::shared_ptr<ui::QRReader> reader) override;

 private:
  // Opens the chooser; `chosen` gets the file, or nothing when closed.
  void openChooser(const QString& title, std::function<void(const QString& file)> chosen);

  QWidget* parent_;
};

}  // namespace qt
