#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qt/QrFrameReader.h"

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace qt {

// Scans QR codes with the machine's camera: a small window shows what the
// camera sees; its frames go to a QrFrameReader (decoded on a worker, one at a
// time), and the first frame holding a code answers with the texts of every
// code in it.
// "从图片选择" gives up the camera for a picture file, closing the window
// cancels.
class QtCameraScanner : public QWidget {
 public:
  // Whether the machine has a camera.
  static bool available();

  QtCameraScanner(QWidget* parent, std::function<void(const std::vector<std::string>& texts)> found,
                  std::function<void()> choosePicture, std::function<void()> cancelled);
  ~QtCameraScanner() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<void(const std::vector<std::string>&)> found_;
  std::function<void()> choosePicture_, cancelled_;
  QCamera* camera_ = nullptr;
  QMediaCaptureSession* session_ = nullptr;
  QVideoSink* sink_ = nullptr;
  std::unique_ptr<QrFrameReader> reader_;
  bool answered_ = false;
};

}  // namespace qt
