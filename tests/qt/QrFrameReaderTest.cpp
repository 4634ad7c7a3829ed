#include "qt/QrFrameReader.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/QrDecoder.h"
#include "platform/QrTestImages.h"
#include "platform/testing/TestContext.h"

namespace {

using platform::testing::GreyFrame;

// ZBar, noting the thread each frame is decoded on.
struct WatchedDecoder : platform::QrDecoder {
  platform::ZBarQrDecoder zbar;
  std::mutex mutex;
  std::vector<std::thread::id> threads;
  std::vector<platform::QrSymbol> decodeGrey(const std::uint8_t* pixels, int width, int height) override {
    {
      std::lock_guard lock(mutex);
      threads.push_back(std::this_thread::get_id());
    }
    return zbar.decodeGrey(pixels, width, height);
  }
  std::vector<platform::QrSymbol> decodeFile(const std::filesystem::path& file) override {
    return zbar.decodeFile(file);
  }
};

// A camera frame as the video sink hands it over: 8-bit luminance.
QVideoFrame cameraFrame(const GreyFrame& grey) {
  QVideoFrame frame(QVideoFrameFormat(QSize(grey.width, grey.height), QVideoFrameFormat::Format_Y8));
  EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
  for (int y = 0; y < grey.height; ++y)
    std::memcpy(frame.bits(0) + static_cast<std::ptrdiff_t>(y) * frame.bytesPerLine(0),
                grey.pixels.data() + static_cast<std::ptrdiff_t>(y) * grey.width, grey.width);
  frame.unmap();
  return frame;
}

class QrFrameReaderTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  std::shared_ptr<WatchedDecoder> decoder = std::make_shared<WatchedDecoder>();
  std::vector<std::vector<std::string>> answers;
  qt::QrFrameReader reader{[this](const std::vector<std::string>& texts) { answers.push_back(texts); }};
  // The code posted at a sign-in point: the site's download page with the hotspot.
  const std::string pointCode = "http://127.0.0.1:8080/site/download.html?id=105";

  QrFrameReaderTest() { context.context().services["qrDecoder"] = decoder; }
};

TEST_F(QrFrameReaderTest, AFrameWithThePointsCodeIsHandedOverOnceDecodedOffTheInterfaceThread) {
  const auto code = cameraFrame(platform::testing::makeQrFrame(pointCode));
  // The camera keeps sending frames while the first is decoded and after.
  for (int i = 0; i < 3; ++i)
    reader.frameArrived(code);
  ASSERT_TRUE(context.settle());
  reader.frameArrived(code);
  ASSERT_TRUE(context.settle());

  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::vector<std::string>{pointCode});
  EXPECT_TRUE(reader.finished());
  ASSERT_EQ(decoder->threads.size(), 1u)
      << "frames arriving during a decode, or after the answer, are skipped";
  EXPECT_NE(decoder->threads[0], std::this_thread::get_id());
}

// A picture with a transparent background (as a code saved from a web page
// often is) and a light code on a dark ground are read too.
TEST_F(QrFrameReaderTest, ACodeOnATransparentGroundAndALightCodeAreRead) {
  const auto grey = platform::testing::makeQrFrame(pointCode);
  QImage transparent(grey.width, grey.height, QImage::Format_ARGB32);
  QImage light(grey.width, grey.height, QImage::Format_RGB32);
  for (int y = 0; y < grey.height; ++y) {
    for (int x = 0; x < grey.width; ++x) {
      const bool module = grey.pixels[static_cast<std::size_t>(y) * grey.width + x] < 128;
      transparent.setPixel(x, y, module ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0));
      light.setPixel(x, y, module ? qRgb(255, 255, 255) : qRgb(20, 30, 60));
    }
  }
  for (const QImage& image : {transparent, light}) {
    answers.clear();
    qt::QrFrameReader one{[this](const std::vector<std::string>& texts) { answers.push_back(texts); }};
    one.imageArrived(image);
    ASSERT_TRUE(context.settle());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::vector<std::string>{pointCode});
  }
}

TEST_F(QrFrameReaderTest, FramesWithoutACodeHandOverNothingUntilOneHoldsIt) {
  const auto blank = cameraFrame(platform::testing::makeBlankFrame(160, 120));
  for (int i = 0; i < 4; ++i) {
    reader.frameArrived(blank);
    ASSERT_TRUE(context.settle());
  }
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(reader.finished());
  EXPECT_EQ(decoder->threads.size(), 4u);

  // Frames also come as pictures (the preview's image); the same reading.
  const auto& grey = platform::testing::makeQrFrame(pointCode);
  QImage image(grey.pixels.data(), grey.width, grey.height, grey.width, QImage::Format_Grayscale8);
  reader.imageArrived(image.convertToFormat(QImage::Format_RGB32));
  ASSERT_TRUE(context.settle());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::vector<std::string>{pointCode});
}

TEST_F(QrFrameReaderTest, AReaderStoppedWhileAFrameIsDecodedHandsNothingOver) {
  reader.frameArrived(cameraFrame(platform::testing::makeQrFrame(pointCode)));
  reader.stop();  // the window closed
  ASSERT_TRUE(context.settle());
  EXPECT_EQ(decoder->threads.size(), 1u);
  EXPECT_TRUE(answers.empty());
}

}  // namespace
