#include <fstream>

#include <gtest/gtest.h>

#include "QrTestImages.h"
#include "platform/QrDecoder.h"
#include "platform/testing/TestContext.h"

namespace platform {
namespace {

using testing::makeBlankFrame;
using testing::makeQrFrame;

TEST(QrDecoderTest, DecodesTextFromGreyFrame) {
  ZBarQrDecoder decoder;
  // Chinese text and form characters survive as UTF-8.
  for (std::string text : {"http://guide.example/download.html?id=1234", "签到点=7&x", "0"}) {
    auto frame = makeQrFrame(text);
    auto symbols = decoder.decodeGrey(frame.pixels.data(), frame.width, frame.height);
    ASSERT_EQ(symbols.size(), 1u) << text;
    EXPECT_EQ(symbols[0].data, text);
    EXPECT_EQ(symbols[0].type, "QR-Code");
    EXPECT_EQ(QrDecoder::firstText(symbols), text);
  }
}

TEST(QrDecoderTest, FrameWithoutCodeGivesNoSymbolAndEmptyText) {
  ZBarQrDecoder decoder;
  auto frame = makeBlankFrame(200, 150);
  auto symbols = decoder.decodeGrey(frame.pixels.data(), frame.width, frame.height);
  EXPECT_TRUE(symbols.empty());
  EXPECT_EQ(QrDecoder::firstText(symbols), "");
  EXPECT_TRUE(decoder.decodeGrey(nullptr, 10, 10).empty());
  EXPECT_TRUE(decoder.decodeGrey(frame.pixels.data(), 0, 0).empty());
}

TEST(QrDecoderTest, DecodesPngAndJpegFilesAndRefusesOthers) {
  testing::TestContext context;
  ZBarQrDecoder decoder;
  const std::string text = "http://guide.example/download.html?id=42";
  auto frame = makeQrFrame(text, 6);
  auto png = context.home() / "code.png";
  auto jpeg = context.home() / "code.jpg";
  ASSERT_TRUE(testing::writePng(frame, png));
  ASSERT_TRUE(testing::writeJpeg(frame, jpeg));
  EXPECT_EQ(QrDecoder::firstText(decoder.decodeFile(png)), text);
  EXPECT_EQ(QrDecoder::firstText(decoder.decodeFile(jpeg)), text);

  auto blank = context.home() / "blank.png";
  ASSERT_TRUE(testing::writePng(makeBlankFrame(120, 120), blank));
  EXPECT_TRUE(decoder.decodeFile(blank).empty());

  auto garbage = context.home() / "garbage.png";
  std::ofstream(garbage) << "not a picture";
  EXPECT_TRUE(decoder.decodeFile(garbage).empty());
  EXPECT_TRUE(decoder.decodeFile(context.home() / "missing.png").empty());
}

// As phone camera apps read them: a code on a transparent background and a
// light code on a dark ground.
TEST(QrDecoderTest, ReadsCodesOnTransparentGroundsAndLightCodesOnDarkOnes) {
  testing::TestContext context;
  ZBarQrDecoder decoder;
  const std::string text = "http://guide.example/download.html?id=1003";
  const auto frame = makeQrFrame(text, 6);
  const auto light = testing::inverted(frame);
  EXPECT_EQ(QrDecoder::firstText(decoder.decodeGrey(light.pixels.data(), light.width, light.height)), text);

  struct Case {
    const char* name;
    std::uint32_t module, ground;  // RGBA
  };
  for (const auto& c : {Case{"black on transparent black", 0x000000FFu, 0x00000000u},
                        Case{"black on transparent white", 0x000000FFu, 0xFFFFFF00u},
                        Case{"white on transparent", 0xFFFFFFFFu, 0x00000000u},
                        Case{"white on dark blue", 0xFFFFFFFFu, 0x102040FFu}}) {
    SCOPED_TRACE(c.name);
    const auto file = context.home() / "code.png";
    ASSERT_TRUE(testing::writeRgbaPng(frame, file, c.module, c.ground));
    EXPECT_EQ(QrDecoder::firstText(decoder.decodeFile(file)), text);
  }
  const auto lightFile = context.home() / "light.png";
  ASSERT_TRUE(testing::writePng(light, lightFile));
  EXPECT_EQ(QrDecoder::firstText(decoder.decodeFile(lightFile)), text);
}

TEST(QrDecoderTest, ContextServiceReplacesTheDefaultDecoder) {
  struct Fixed final : QrDecoder {
    std::vector<QrSymbol> decodeGrey(const std::uint8_t*, int, int) override {
      return {{"QR-Code", "fixed"}};
    }
    std::vector<QrSymbol> decodeFile(const std::filesystem::path&) override { return {}; }
  };
  testing::TestContext context;
  EXPECT_NE(dynamic_cast<ZBarQrDecoder*>(&qrDecoder()), nullptr);
  context.context().services["qrDecoder"] = std::make_shared<Fixed>();
  std::uint8_t pixel = 0;
  EXPECT_EQ(QrDecoder::firstText(qrDecoder().decodeGrey(&pixel, 1, 1)), "fixed");
}

}  // namespace
}  // namespace platform
