#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "ui/PictureChooser.h"

namespace qt {

// The desktop's picture source: a file chooser for pictures (PNG, JPEG). The
// photo picker receives the file's bytes. The QR reader scans with the
// camera when the machine has one (or, on request, a picture) and otherwise
// reads a chosen picture; it receives the texts of the codes found (none for
// a picture without a code). Closing the chooser or the camera window
// cancels the screen.
class QtPictureChooser : public ui::PictureChooser {
 public:
  explicit QtPictureChooser(QWidget* parent) : parent_(parent) {}

  void choosePicture(std::shared_ptr<ui::ImagePicker> picker) override;
  void chooseCode(std::shared_ptr<ui::QRReader> reader) override;
  bool answerOpen(const std::string& file) override;

 private:
  // The QR reader's picture file, read off the interface thread.
  void chooseCodePicture(std::shared_ptr<ui::QRReader> reader);
  // Opens the chooser; `chosen` gets the file, or nothing when closed.
  void openChooser(const QString& title, std::function<void(const QString& file)> chosen);

  QWidget* parent_;
  // The chooser open now and what answers it (once).
  QPointer<QFileDialog> open_;
  std::function<void(const QString& file)> answer_;
};

}  // namespace qt
