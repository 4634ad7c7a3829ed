#pragma once

#include <string>

#include "ui/PictureChooser.h"
#include "ui/ViewController.h"

namespace ui {

class QRReader;

class QRReaderDelegate {
 public:
  virtual ~QRReaderDelegate() = default;
  virtual void didReadSymbol(QRReader&, const std::string& text) { (void)text; }
  virtual void didCancel(QRReader&) {}
};

// The QR-code scanner screen, presented modally. Decoded symbols come from
// the backend's frames (ZBar) or from the test driver.
class QRReader : public ViewController {
 public:
  void setDelegate(QRReaderDelegate* delegate) { delegate_ = delegate; }
  // Asks the backend's picture chooser, when there is one, for a picture of
  // the code.
  void viewDidAppear(bool animated) override {
    ViewController::viewDidAppear(animated);
    if (auto* chooser = PictureChooser::current())
      chooser->chooseCode(std::static_pointer_cast<QRReader>(shared_from_this()));
  }

  void deliverSymbol(const std::string& text) {
    if (delegate_) delegate_->didReadSymbol(*this, text);
  }
  // Reads the code in a picture file on a worker and answers on the
  // interface thread with the text of the first symbol (empty when the
  // picture holds none), as a camera scan would. Nothing is answered when
  // the reader is gone by then.
  void readPictureFile(const std::string& path);
  void cancel() {
    if (delegate_) delegate_->didCancel(*this);
  }

 private:
  QRReaderDelegate* delegate_ = nullptr;
};

}  // namespace ui
