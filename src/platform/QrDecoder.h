#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// One decoded bar-code symbol.
struct QrSymbol {
  std::string type;  // symbology name as the decoder reports it ("QR-Code", ...)
  std::string data;  // the decoded text
};

// Decodes bar codes (QR codes above all) in camera frames and picked pictures.
class QrDecoder {
 public:
  virtual ~QrDecoder() = default;

  // Symbols found in an 8-bit grey frame of width x height bytes, rows packed;
  // dark codes on a light ground and light codes on a dark one.
  virtual std::vector<QrSymbol> decodeGrey(const std::uint8_t* pixels, int width, int height) = 0;

  // Symbols found in a PNG or JPEG file; empty when the file cannot be read.
  // A transparent background counts as white (or, for a light code, dark).
  virtual std::vector<QrSymbol> decodeFile(const std::filesystem::path& file) = 0;

  // The data text of the first symbol, empty when there is none (the way the
  // reader hands a scan back).
  static std::string firstText(const std::vector<QrSymbol>& symbols) {
    return symbols.empty() ? std::string() : symbols.front().data;
  }
};

// ZBar with its default symbol configuration.
class ZBarQrDecoder final : public QrDecoder {
 public:
  std::vector<QrSymbol> decodeGrey(const std::uint8_t* pixels, int width, int height) override;
  std::vector<QrSymbol> decodeFile(const std::filesystem::path& file) override;
};

// The decoder of the current context (service "qrDecoder"), ZBar when the
// context has none.
QrDecoder& qrDecoder();

}  // namespace platform
