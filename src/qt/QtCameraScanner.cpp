#include "qt/QtCameraScanner.h"

#include <QCamera>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

#include "platform/Context.h"
#include "platform/QrDecoder.h"
#include "ui/Thread.h"

namespace qt {

bool QtCameraScanner::available() {
  return !QMediaDevices::videoInputs().isEmpty();
}

QtCameraScanner::QtCameraScanner(QWidget* parent, std::function<void(const std::vector<std::string>&)> found,
                                 std::function<void()> choosePicture, std::function<void()> cancelled)
    : QWidget(parent, Qt::Window),
      found_(std::move(found)),
      choosePicture_(std::move(choosePicture)),
      cancelled_(std::move(cancelled)) {
  setWindowTitle(QStringLiteral("扫描二维码"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  auto* preview = new QLabel(this);
  preview->setMinimumSize(320, 240);
  preview->setAlignment(Qt::AlignCenter);
  preview->setText(QStringLiteral("请将二维码对准摄像头"));
  layout->addWidget(preview);
  auto* fromFile = new QPushButton(QStringLiteral("从图片选择"), this);
  layout->addWidget(fromFile);

  camera_ = new QCamera(QMediaDevices::defaultVideoInput(), this);
  session_ = new QMediaCaptureSession(this);
  sink_ = new QVideoSink(this);
  session_->setCamera(camera_);
  session_->setVideoSink(sink_);
  QObject::connect(sink_, &QVideoSink::videoFrameChanged, this, [this, preview](const QVideoFrame& frame) {
    const QImage image = frame.toImage();
    if (!image.isNull())
      preview->setPixmap(QPixmap::fromImage(image).scaled(preview->size(), Qt::KeepAspectRatio));
    frameArrived(frame);
  });
  QObject::connect(fromFile, &QPushButton::clicked, this, [this] {
    answered_ = true;
    auto choose = choosePicture_;
    close();
    if (choose) choose();
  });
  camera_->start();
}

QtCameraScanner::~QtCameraScanner() {
  *open_ = false;
}

void QtCameraScanner::frameArrived(const QVideoFrame& frame) {
  if (answered_ || decoding_->exchange(true)) return;
  QImage grey = frame.toImage().convertToFormat(QImage::Format_Grayscale8);
  if (grey.isNull()) {
    *decoding_ = false;
    return;
  }
  // Packed rows for the decoder (a QImage row may carry padding).
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(grey.width()) * grey.height());
  for (int y = 0; y < grey.height(); ++y)
    std::copy_n(grey.constScanLine(y), grey.width(),
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * grey.width());
  auto& context = platform::ctx();
  context.workers->detach([loop = context.mainLoop, pixels = std::move(pixels), width = grey.width(),
                           height = grey.height(), decoding = decoding_, open = open_, self = this] {
    std::vector<std::string> texts;
    for (const auto& symbol : platform::qrDecoder().decodeGrey(pixels.data(), width, height))
      texts.push_back(symbol.data);
    loop->post([texts, decoding, open, self] {
      *decoding = false;
      if (!*open || texts.empty() || self->answered_) return;
      self->answered_ = true;
      auto found = self->found_;
      self->close();
      if (found) found(texts);
      ui::markModelChanged();
    });
  });
}

void QtCameraScanner::closeEvent(QCloseEvent* event) {
  camera_->stop();
  *open_ = false;
  if (!answered_) {
    answered_ = true;
    if (cancelled_) cancelled_();
    ui::markModelChanged();
  }
  event->accept();
}

}  // namespace qt
