#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/MediaSignature.h"
#include "platform/testing/TestContext.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

const fs::path kSpokenDir = WANDORA_TEST_AUDIO_DIR;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string pngOf(int size) {
  Bitmap bitmap;
  bitmap.width = bitmap.height = size;
  bitmap.rgba.assign(static_cast<std::size_t>(size) * size * 4, 90);
  const auto bytes = encodePng(bitmap);
  return {bytes.begin(), bytes.end()};
}

const std::string kLoginPage =
    "<html><head><title>WLAN Login</title></head><body><form>房间号</form></body></html>";

TEST(MediaSignatureTest, ContentIsToldByItsFirstBytesNotItsName) {
  struct Case {
    const char* name;
    std::string head;
    PictureFormat picture;
    AudioFormat audio;
    const char* described;
  };
  const std::vector<Case> cases = {
      {"login page", kLoginPage, PictureFormat::kNone, AudioFormat::kNone, "an HTML page"},
      {"login page with BOM and blanks", "\xEF\xBB\xBF \r\n<!DOCTYPE html><html>", PictureFormat::kNone,
       AudioFormat::kNone, "an HTML page"},
      {"JSON error", "{\"status\":\"0\"}", PictureFormat::kNone, AudioFormat::kNone, "JSON"},
      {"empty", "", PictureFormat::kNone, AudioFormat::kNone, "an empty file"},
      {"PNG", pngOf(4), PictureFormat::kPng, AudioFormat::kNone, "a PNG picture"},
      {"JPEG", "\xFF\xD8\xFF\xE0\x00\x10JFIF", PictureFormat::kJpeg, AudioFormat::kNone, "a JPEG picture"},
      {"GIF", "GIF89a\x01\x00\x01\x00", PictureFormat::kGif, AudioFormat::kNone, "a GIF picture"},
      {"MP3 with a tag", "ID3\x04\x00\x00\x00\x00\x00\x10", PictureFormat::kNone, AudioFormat::kMp3,
       "MP3 audio"},
      {"MP3 frame", std::string("\xFF\xFB\x90\x64\x00", 5), PictureFormat::kNone, AudioFormat::kMp3,
       "MP3 audio"},
      {"ADTS AAC", std::string("\xFF\xF1\x5C\x40\x23\xBF", 6), PictureFormat::kNone, AudioFormat::kAdtsAac,
       "AAC audio"},
      {"M4A",
       std::string("\0\0\0\x1C"
                   "ftypM4A ",
                   12),
       PictureFormat::kNone, AudioFormat::kMp4, "MP4/M4A audio"},
      {"WAV", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), PictureFormat::kNone, AudioFormat::kWav,
       "WAV audio"},
      {"Ogg Opus is not read", std::string("OggS\0\x02", 6) + std::string(22, '\0') + "OpusHead",
       PictureFormat::kNone, AudioFormat::kNone, "unknown content"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pictureFormatOf(c.head), c.picture);
    EXPECT_EQ(audioFormatOf(c.head), c.audio);
    EXPECT_EQ(describeContent(c.head), c.described);
  }
  EXPECT_TRUE(isZipSignature(std::string("PK\x03\x04", 4)));
  EXPECT_FALSE(isZipSignature(kLoginPage));
}

TEST(MediaSignatureTest, AFileIsKeptOnlyWhenItIsWhatWasAskedFor) {
  testing::TestContext test;
  const fs::path dir = test.home();
  const std::string png = pngOf(16);
  write(dir / "city.jpg", kLoginPage);  // a login page under a picture's name
  write(dir / "good.jpg", png);         // a PNG under a JPEG name is still a picture
  write(dir / "cut.png", png.substr(0, png.size() - 20));
  write(dir / "empty.png", "");
  write(dir / "hotspot_1003.mp3", kLoginPage);
  write(dir / "spoken.mp3", readAll(kSpokenDir / "speech.ogg"));
  write(dir / "pack.zip", kLoginPage);
  struct Case {
    const char* file;
    ExpectedContent expected;
    bool bySignature;  // kept by the cheap check
    bool byDecoding;   // kept when decoded
  };
  const std::vector<Case> cases = {
      {"city.jpg", ExpectedContent::kPicture, false, false},
      {"good.jpg", ExpectedContent::kPicture, true, true},
      {"cut.png", ExpectedContent::kPicture, true, false},
      {"empty.png", ExpectedContent::kPicture, false, false},
      {"hotspot_1003.mp3", ExpectedContent::kAudio, false, false},
      {"spoken.mp3", ExpectedContent::kAudio, true, true},
      {"pack.zip", ExpectedContent::kZip, false, false},
      {"pack.zip", ExpectedContent::kAny, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto cheap = unexpectedContent(dir / c.file, c.expected, ContentCheck::kSignature);
    auto decoded = unexpectedContent(dir / c.file, c.expected, ContentCheck::kDecode);
    EXPECT_EQ(!cheap.has_value(), c.bySignature) << cheap.value_or("");
    EXPECT_EQ(!decoded.has_value(), c.byDecoding) << decoded.value_or("");
  }
  EXPECT_EQ(unexpectedContent(dir / "city.jpg", ExpectedContent::kPicture, ContentCheck::kSignature),
            "an HTML page, not a picture");
}

}  // namespace
}  // namespace platform
