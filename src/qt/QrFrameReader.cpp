#include "qt/QrFrameReader.h"

#include <QImage>
#include <QPainter>
#include <QVideoFrame>
#include <algorithm>
#include <cstdint>

#include "platform/Context.h"
#include "platform/QrDecoder.h"
#include "ui/Thread.h"

namespace qt {

// Shared with the decodes in flight, which may end after the reader.
struct QrFrameReader::State {
  Found found;
  bool decoding = false;  // touched on the interface thread only
  bool finished = false;
};

QrFrameReader::QrFrameReader(Found found) : state_(std::make_shared<State>()) {
  state_->found = std::move(found);
}

QrFrameReader::~QrFrameReader() {
  stop();
}

void QrFrameReader::stop() {
  state_->finished = true;
}

bool QrFrameReader::finished() const {
  return state_->finished;
}

void QrFrameReader::frameArrived(const QVideoFrame& frame) {
  if (state_->finished || state_->decoding) return;
  imageArrived(frame.toImage());
}

void QrFrameReader::imageArrived(const QImage& image) {
  if (state_->finished || state_->decoding) return;
  QImage opaque = image;
  if (image.hasAlphaChannel()) {
    // A transparent background counts as white, as a picture viewer shows
    // it; dropping the alpha would turn it black under black modules.
    opaque = QImage(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
  }
  const QImage grey = opaque.convertToFormat(QImage::Format_Grayscale8);
  if (grey.isNull()) return;
  // Packed rows for the decoder (a QImage row may carry padding).
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(grey.width()) * grey.height());
  for (int y = 0; y < grey.height(); ++y)
    std::copy_n(grey.constScanLine(y), grey.width(),
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * grey.width());
  state_->decoding = true;
  auto& context = platform::ctx();
  auto* decoder = &platform::qrDecoder();
  context.workers->detach([loop = context.mainLoop, decoder, pixels = std::move(pixels), width = grey.width(),
                           height = grey.height(), state = state_] {
    std::vector<std::string> texts;
    for (const auto& symbol : decoder->decodeGrey(pixels.data(), width, height))
      texts.push_back(symbol.data);
    loop->post([texts, state] {
      state->decoding = false;
      if (state->finished || texts.empty()) return;
      state->finished = true;
      if (state->found) state->found(texts);
      ui::markModelChanged();
    });
  });
}

}  // namespace qt
