#pragma once

#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;
class QVideoFrame;

namespace qt {

// Scans QR codes with the machine's camera: a small window shows what the
// camera sees; frames are read by ZBar on a worker, one at a time, and the
// first frame holding a code answers with the texts of every code in it.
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
  void frameArrived(const QVideoFrame& frame);
  void finish();

  std::function<void(const std::vector<std::string>&)> found_;
  std::function<void()> choosePicture_, cancelled_;
  QCamera* camera_ = nullptr;
  QMediaCaptureSession* session_ = nullptr;
  QVideoSink* sink_ = nullptr;
  // Set while a frame is being decoded; frames arriving meanwhile are skipped.
  std::shared_ptr<std::atomic<bool>> decoding_ = std::make_shared<std::atomic<bool>>(false);
  // Cleared when the window goes, so a late decode answers nobody.
  std::shared_ptr<std::atomic<bool>> open_ = std::make_shared<std::atomic<bool>>(true);
  bool answered_ = false;
};

}  // namespace qt
