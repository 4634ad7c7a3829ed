#pragma once

#include <string>
#include <vector>

#include "ui/PictureChooser.h"
#include "ui/ViewController.h"

namespace ui {

class QRReader;

class QRReaderDelegate {
 public:
  virtual ~QRReaderDelegate() = default;
  virtual void didReadSymbol(QRReader&, const std::string& text) { (void)text; }
  // Every code of one scan or picture, in the decoder's order (empty when
  // none was found). By default the first one (or the empty text) goes to
  // didReadSymbol, as a reader that keeps only the first symbol does.
  virtual void didReadSymbols(QRReader& reader, const std::vector<std::string>& texts) {
    didReadSymbol(reader, texts.empty() ? std::string() : texts.front());
  }
  virtual void didCancel(QRReader&) {}
};

// The QR-code scanner screen, presented modally. Decoded symbols come from
// the backend's frames (ZBar) or from the test driver.
class QRReader : public ViewController {
 public:
  void setDelegate(QRReaderDelegate* delegate) { delegate_ = delegate; }
  // The scanner's face: a dark screen with the frame to hold the code in, a
  // hint and "取消".
  void viewDidLoad() override;
  // Asks the backend's picture chooser, when there is one, for a picture of
  // the code.
  void viewDidAppear(bool animated) override {
    ViewController::viewDidAppear(animated);
    if (auto* chooser = PictureChooser::current())
      chooser->chooseCode(std::static_pointer_cast<QRReader>(shared_from_this()));
  }

  void deliverSymbol(const std::string& text) { deliverSymbols({text}); }
  void deliverSymbols(const std::vector<std::string>& texts) {
    if (delegate_) delegate_->didReadSymbols(*this, texts);
  }
  // Reads the codes in a picture file on a worker and answers on the
  // interface thread with the texts of every symbol found (none when the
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
