#include <memory>

#include <zbar.h>

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/QrDecoder.h"

// stb_image is compiled into this file only, with internal linkage, so other
// users of stb in the same program cannot collide with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {
namespace {

struct ScannerDeleter {
  void operator()(zbar::zbar_image_scanner_t* scanner) const { zbar::zbar_image_scanner_destroy(scanner); }
};
struct ImageDeleter {
  void operator()(zbar::zbar_image_t* image) const { zbar::zbar_image_destroy(image); }
};

bool isValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80             ? 1
                    : (c & 0xE0) == 0xC0 ? 2
                    : (c & 0xF0) == 0xE0 ? 3
                    : (c & 0xF8) == 0xF0 ? 4
                                         : 0;
    if (n == 0 || (n == 2 && c < 0xC2) || i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

// One scan with the default symbol configuration; `binary` only asks for QR
// byte data as it is instead of a guessed character-set conversion.
std::vector<QrSymbol> scan(const std::uint8_t* pixels, int width, int height, bool binary) {
  std::vector<QrSymbol> symbols;
  // A scanner per call: ZBar scanners are not safe to share between threads.
  std::unique_ptr<zbar::zbar_image_scanner_t, ScannerDeleter> scanner(zbar::zbar_image_scanner_create());
  std::unique_ptr<zbar::zbar_image_t, ImageDeleter> image(zbar::zbar_image_create());
  if (!scanner || !image) return symbols;
  if (binary) zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
  zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
  // The frame stays owned by the caller; ZBar only reads it during the scan.
  zbar::zbar_image_set_data(image.get(), pixels, static_cast<unsigned long>(width) * height, nullptr);

  if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) return symbols;
  for (auto* symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
       symbol = zbar::zbar_symbol_next(symbol)) {
    const char* data = zbar::zbar_symbol_get_data(symbol);
    unsigned length = zbar::zbar_symbol_get_data_length(symbol);
    symbols.push_back({zbar::zbar_get_symbol_name(zbar::zbar_symbol_get_type(symbol)),
                       data ? std::string(data, length) : std::string()});
  }
  return symbols;
}

std::vector<QrSymbol> scanText(const std::uint8_t* pixels, int width, int height) {
  // ZBar guesses a character set for QR byte data and turns UTF-8 text into
  // Shift-JIS look-alikes. The raw bytes are taken when they are valid UTF-8;
  // otherwise the default (guessing) scan decides.
  auto raw = scan(pixels, width, height, true);
  for (const auto& symbol : raw) {
    if (!isValidUtf8(symbol.data)) return scan(pixels, width, height, false);
  }
  return raw;
}

// Grey levels of RGBA pixels laid over a plain ground of the given level, so
// a code drawn on a transparent background keeps its contrast (dropping the
// alpha would leave black modules on black).
std::vector<std::uint8_t> greyOver(const stbi_uc* rgba, std::size_t count, int ground) {
  std::vector<std::uint8_t> grey(count);
  for (std::size_t i = 0; i < count; ++i) {
    const stbi_uc* p = rgba + i * 4;
    const int luma = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
    grey[i] = static_cast<std::uint8_t>((luma * p[3] + ground * (255 - p[3]) + 127) / 255);
  }
  return grey;
}

}  // namespace

std::vector<QrSymbol> ZBarQrDecoder::decodeGrey(const std::uint8_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return {};
  auto found = scanText(pixels, width, height);
  if (!found.empty()) return found;
  // Light modules on a dark ground: ZBar's default configuration looks for
  // dark ones only, while phone camera apps read both.
  std::vector<std::uint8_t> inverted(pixels, pixels + static_cast<std::size_t>(width) * height);
  for (auto& level : inverted)
    level = static_cast<std::uint8_t>(255 - level);
  return scanText(inverted.data(), width, height);
}

std::vector<QrSymbol> ZBarQrDecoder::decodeFile(const std::filesystem::path& file) {
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
      stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
  if (!rgba) {
    log().warn("QR picture not readable: {}", file.string());
    return {};
  }
  const auto count = static_cast<std::size_t>(width) * height;
  auto found = decodeGrey(greyOver(rgba.get(), count, 255).data(), width, height);
  const bool translucent = channels == 2 || channels == 4;
  if (found.empty() && translucent) {
    // Light modules on a transparent background are meant for a dark one.
    found = decodeGrey(greyOver(rgba.get(), count, 0).data(), width, height);
  }
  return found;
}

QrDecoder& qrDecoder() {
  if (auto decoder = ctx().service<QrDecoder>("qrDecoder")) return *decoder;
  static ZBarQrDecoder fallback;
  return fallback;
}

}  // namespace platform
