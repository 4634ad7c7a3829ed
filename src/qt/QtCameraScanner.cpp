/*
 * A camera window for scanning QR codes. It feeds the frames to a QrFrameReader and shows each one
 * as a preview. It ends in exactly one of three answers: codes found, a picture file asked for, or
 * cancelled. The answered_ flag makes sure only the first of these fires.
 */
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

#include "ui/Thread.h"

namespace qt {

bool QtCameraScanner::available() {
  // There is a camera when at least one video input is listed.
  return !QMediaDevices::videoInputs().isEmpty();
}

QtCameraScanner::QtCameraScanner(QWidget* parent, std::function<void(const std::vector<std::string>&)> found,
                                 std::function<void()> choosePicture, std::function<void()> cancelled)
    : QWidget(parent, Qt::Window),
      found_(std::move(found)),
      choosePicture_(std::move(choosePicture)),
      cancelled_(std::move(cancelled)) {
  setWindowTitle(QStringLiteral("扫描二维码"));
  // Closing the window also deletes it, which is why the callbacks below are copied before
  // close().
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  auto* preview = new QLabel(this);
  preview->setMinimumSize(320, 240);
  preview->setAlignment(Qt::AlignCenter);
  preview->setText(QStringLiteral("请将二维码对准摄像头"));
  layout->addWidget(preview);
  auto* fromFile = new QPushButton(QStringLiteral("从图片选择"), this);
  layout->addWidget(fromFile);

  reader_ = std::make_unique<QrFrameReader>([this](const std::vector<std::string>& texts) {
    // A second result from the reader is ignored once any answer has been given.
    if (answered_) return;
    answered_ = true;
    auto found = found_;
    // Setting answered_ before close() keeps closeEvent from reporting a cancel as well.
    close();
    if (found) found(texts);
  });
  camera_ = new QCamera(QMediaDevices::defaultVideoInput(), this);
  session_ = new QMediaCaptureSession(this);
  sink_ = new QVideoSink(this);
  session_->setCamera(camera_);
  session_->setVideoSink(sink_);
  QObject::connect(sink_, &QVideoSink::videoFrameChanged, this, [this, preview](const QVideoFrame& frame) {
    const QImage image = frame.toImage();
    if (!image.isNull())
      preview->setPixmap(QPixmap::fromImage(image).scaled(preview->size(), Qt::KeepAspectRatio));
    // The preview updates on every frame. The reader itself skips frames while one is still being
    // decoded.
    if (!answered_) reader_->imageArrived(image);
  });
  QObject::connect(fromFile, &QPushButton::clicked, this, [this] {
    answered_ = true;
    // Stopping the reader means a decode still running reports nothing.
    reader_->stop();
    auto choose = choosePicture_;
    close();
    if (choose) choose();
  });
  camera_->start();
}

QtCameraScanner::~QtCameraScanner() = default;

void QtCameraScanner::closeEvent(QCloseEvent* event) {
  camera_->stop();
  reader_->stop();
  // Any close not preceded by an answer, such as the user shutting the window, counts as
  // cancelled.
  if (!answered_) {
    answered_ = true;
    if (cancelled_) cancelled_();
    ui::markModelChanged();
  }
  event->accept();
}

}  // namespace qt
