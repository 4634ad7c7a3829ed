#include "ui/QRReader.h"

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/QrDecoder.h"
#include "ui/Thread.h"

namespace ui {

void QRReader::readPictureFile(const std::string& path) {
  std::weak_ptr<QRReader> weak = std::static_pointer_cast<QRReader>(shared_from_this());
  auto& context = platform::ctx();
  auto* decoder = &platform::qrDecoder();
  // Decoding a large photo takes a while: off the interface thread.
  context.workers->detach([loop = context.mainLoop, decoder, weak, path] {
    std::vector<std::string> texts;
    for (const auto& symbol : decoder->decodeFile(path))
      texts.push_back(symbol.data);
    if (texts.empty()) platform::log().info("no code found in {}", path);
    loop->post([weak, texts] {
      if (auto reader = weak.lock()) {
        reader->deliverSymbols(texts);
        markModelChanged();
      }
    });
  });
}

}  // namespace ui
