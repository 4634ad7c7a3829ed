#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QVideoFrame;

namespace qt {

// Reads QR codes in a stream of camera frames: each frame is turned grey on
// the interface thread and decoded by the context's decoder on a worker, one
// frame at a time (frames arriving while one is decoded are skipped). The
// first frame holding a code answers, once, on the interface thread with the
// texts of every code in it; frames without a code answer nothing. After
// stop() (or once the reader is gone) a decode still running answers nobody.
class QrFrameReader {
 public:
  using Found = std::function<void(const std::vector<std::string>& texts)>;

  explicit QrFrameReader(Found found);
  ~QrFrameReader();
  QrFrameReader(const QrFrameReader&) = delete;
  QrFrameReader& operator=(const QrFrameReader&) = delete;

  // A frame of the camera's video sink.
  void frameArrived(const QVideoFrame& frame);
  void imageArrived(const QImage& image);
  void stop();
  // A code was found, or the reader was stopped.
  bool finished() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace qt
