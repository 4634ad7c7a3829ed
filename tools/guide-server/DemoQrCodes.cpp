/*
 * Writes the demo's sign-in QR codes as PNG files under the site folder, along with the download
 * page that every code points to. Each row of activity points read from the member database
 * becomes one code. Points are numbered within their activity, and the server's site address is
 * baked into every code, so this must run once that address is known.
 */
#include "DemoQrCodes.h"

#include <qrencode.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GuideServer.h"
#include "MemberDb.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace guide {
namespace {

namespace fs = std::filesystem;

constexpr int kScale = 8;  // pixels per module
constexpr int kQuiet = 4;  // white modules around the code

bool writeCode(const std::string& text, const fs::path& file) {
  // Version 0 lets the library choose the smallest version that fits the text in 8-bit mode at
  // error correction level M. A null result means encoding failed.
  std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M),
                                                  QRcode_free);
  if (!code) return false;
  // The quiet zone is added on every side. For example, a 21-module code becomes (21 + 8) × 8 =
  // 232 pixels square.
  const int size = (code->width + 2 * kQuiet) * kScale;
  // One grey byte per pixel, all white to start, so only the dark modules need to be painted.
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size, 255);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      if (!(code->data[y * code->width + x] & 1)) continue;  // bit 0: a dark module
      for (int dy = 0; dy < kScale; ++dy)
        for (int dx = 0; dx < kScale; ++dx)
          pixels[static_cast<std::size_t>((y + kQuiet) * kScale + dy) * size + (x + kQuiet) * kScale + dx] =
              0;
    }
  }
  // One channel, with each row exactly `size` bytes long. Returns false when the file cannot be
  // written.
  return stbi_write_png(file.string().c_str(), size, size, 1, pixels.data(), size) != 0;
}

// The page the codes lead to when a phone's own camera reads them.
void writeDownloadPage(const fs::path& file) {
  // An existing page is left untouched, so one that was edited by hand survives a rerun.
  if (fs::exists(file)) return;
  std::ofstream out(file);
  out << "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>漫途客</title></head>"
         "<body><h1>漫途客</h1><p>请用漫途客的签到功能扫描此二维码。</p></body></html>\n";
}

}  // namespace

fs::path writeDemoQrCodes(GuideServer& server) {
  const fs::path folder = server.siteDir() / "qr";
  fs::create_directories(folder);
  writeDownloadPage(server.siteDir() / "download.html");
  MemberDb& db = MemberDb::of(server);
  long long activity = -1;
  int number = 0;
  for (const auto& spot :
       db.query("SELECT activity_id, hotspot_id FROM activity_spots ORDER BY activity_id, hotspot_id")) {
    const long long spotActivity = spot.at("activity_id").get<long long>();
    const long long hotspot = spot.at("hotspot_id").get<long long>();
    number = spotActivity == activity ? number + 1 : 1;
    activity = spotActivity;
    const std::string name =
        std::to_string(activity) + "-" + std::to_string(number) + "-" + std::to_string(hotspot) + ".png";
    writeCode(server.siteUrl() + "download.html?id=" + std::to_string(hotspot), folder / name);
  }
  return folder;
}

}  // namespace guide
