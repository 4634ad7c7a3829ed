/*
 * Computes MD5 digests with OpenSSL's one-shot EVP_Digest and writes them as lower-case
 * hexadecimal. Both public overloads pass their bytes to one shared helper.
 */
#include "core/Md5.h"

#include <openssl/evp.h>

namespace wandora {
namespace {

std::string digestHex(const void* data, std::size_t size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data, size, digest, &length, EVP_md5(), nullptr);
  static const char* kHex = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high nibble comes first, so a byte 0xA5 becomes "a5".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0f];
  }
  return hex;
}

}  // namespace

std::string md5sum(std::string_view text) { return digestHex(text.data(), text.size()); }

std::string md5sum(const std::vector<std::uint8_t>& bytes) { return digestHex(bytes.data(), bytes.size()); }

}  // namespace wandora
