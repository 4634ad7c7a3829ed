/*
 * Sends synchronous form posts to the guide server and checks the text that comes back. Outgoing
 * parameter text is first repaired to valid UTF-8 by lossyUtf8. Addresses come from urlFor, and
 * every call reads a process-wide time-out.
 */
#include "server/WDRHttpAPI.h"

#include <atomic>

#include <simdjson.h>

#include "core/WDRSysConfig.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace wandora {
namespace {

// Atomic, so the time-out can be changed while worker threads read it for their requests.
std::atomic<double> gTimeout{WDRHttpAPI::kDefaultTimeoutSeconds};

// Length of the valid UTF-8 sequence at text[i], or 0 when it is not one.
std::size_t utf8Length(const std::string& text, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  std::uint32_t min = 0;
  if ((c & 0xE0) == 0xC0)
    n = 2, min = 0x80;
  else if ((c & 0xF0) == 0xE0)
    n = 3, min = 0x800;
  else if ((c & 0xF8) == 0xF0)
    n = 4, min = 0x10000;
  else
    return 0;
  if (i + n > text.size()) return 0;
  // Keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
  // example, C3 A9 gives (0x03<<6)|0x29 = 0xE9, which is at least 0x80, so the length is 2.
  std::uint32_t code = c & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past U+10FFFF and UTF-16
  // surrogate values.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string WDRHttpAPI::lossyUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto n = utf8Length(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is replaced and skipped, so a valid sequence that starts at the next byte is
      // still kept.
      ++i;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  return out;
}

double WDRHttpAPI::timeoutSeconds() {
  return gTimeout.load();
}
void WDRHttpAPI::setTimeoutSeconds(double seconds) {
  gTimeout.store(seconds);
}

std::optional<std::string> WDRHttpAPI::urlFor(const WDREndpoint& endpoint) {
  auto base = WDRSysConfig::getWebAPI();
  if (!base) return std::nullopt;
  return *base + endpoint.path();
}

std::optional<std::string> WDRHttpAPI::postRequest(const std::string& url,
                                                   const std::optional<std::string>& params) {
  // Absent parameters post an empty body.
  auto response = platform::http().post(url, params ? lossyUtf8(*params) : std::string(), timeoutSeconds());
  if (!response.transportOk()) {
    platform::log().info("Something wrong: {}", *response.error);
    return std::nullopt;
  }
  if (response.body.empty()) return std::nullopt;
  if (!simdjson::validate_utf8(response.body.data(), response.body.size())) return std::nullopt;
  return std::move(response.body);
}

}  // namespace wandora
