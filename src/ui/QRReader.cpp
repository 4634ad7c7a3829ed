#include "ui/QRReader.h"

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/QrDecoder.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Thread.h"

namespace ui {

// Builds the scanner screen in code, then decodes picture files on a worker and delivers the found
// texts back to the delegate on the interface loop.
void QRReader::viewDidLoad() {
  auto root = view();
  root->setBackgroundColor(Color{0.1, 0.1, 0.1, 1});
  const Rect bounds = root->bounds();
  const double side = 220;
  // A 220-point square, centred and raised by 30; in 320×480 bounds it sits at (50, 100).
  auto frame = std::make_shared<View>(
      Rect((bounds.width() - side) / 2, (bounds.height() - side) / 2 - 30, side, side));
  frame->setBackgroundColor(kClear);
  frame->setBorder(2, rgb(120, 200, 60));
  root->addSubview(frame);
  // The hint spans the full width, 16 points below the square.
  auto hint = std::make_shared<Label>(Rect(0, frame->frame().maxY() + 16, bounds.width(), 20));
  hint->setText("将二维码放入框内即可自动扫描");
  hint->setTextColor(kWhite);
  hint->setBackgroundColor(kClear);
  hint->setFont(Font::system(14));
  hint->setTextAlignment(TextAlignment::Center);
  root->addSubview(hint);
  auto cancel = std::make_shared<Button>(Rect((bounds.width() - 100) / 2, bounds.height() - 70, 100, 36));
  cancel->setTitle("取消");
  cancel->setTitleColor(kWhite);
  cancel->setBorder(1, kWhite);
  cancel->setCornerRadius(6);
  cancel->addTarget(ControlEvent::TouchUpInside, [this](Control&) { this->cancel(); });
  root->addSubview(cancel);
}

void QRReader::readPictureFile(const std::string& path) {
  // A weak pointer keeps the pending decode from holding the screen alive; the reader must already
  // be owned by a shared_ptr for shared_from_this to work.
  std::weak_ptr<QRReader> weak = std::static_pointer_cast<QRReader>(shared_from_this());
  auto& context = platform::ctx();
  auto* decoder = &platform::qrDecoder();
  // Decoding a large photo takes a while: off the interface thread.
  context.workers->detach([loop = context.mainLoop, decoder, weak, path] {
    std::vector<std::string> texts;
    for (const auto& symbol : decoder->decodeFile(path))
      texts.push_back(symbol.data);
    if (texts.empty()) platform::log().info("no code found in {}", path);
    // The texts are copied into the posted task, so delivery never touches the worker's vector.
    loop->post([weak, texts] {
      if (auto reader = weak.lock()) {
        reader->deliverSymbols(texts);
        // Runs only after the delegate has seen the symbols, and not at all when the reader is
        // gone.
        markModelChanged();
      }
    });
  });
}

}  // namespace ui
