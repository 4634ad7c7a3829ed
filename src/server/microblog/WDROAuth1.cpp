/*
 * Implements OAuth 1.0 HMAC-SHA1 signing. percentEncode, parseQuery and baseStringUri feed
 * signatureBaseString, and signature hashes that string with the joined secrets. signedOAuthParams
 * builds the oauth_* set, signs it together with the request parameters, and appends
 * oauth_signature. authorizationHeader renders that set as a header value, and
 * parseAuthorizationHeader turns a header value back into decoded pairs.
 */
#include "server/microblog/WDROAuth1.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace wandora {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string trim(std::string_view text) {
  auto begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  auto end = text.find_last_not_of(" \t");
  return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

std::string WDROAuth1::percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Iterating as unsigned char keeps bytes 0x80 and above positive, so each UTF-8 byte is escaped
  // on its own: 0xC3 gives kHex[12] and kHex[3], that is "%C3".
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Hex digits are upper case, and a space becomes "%20", never "+".
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string WDROAuth1::percentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+' && plusIsSpace) {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

WDROAuth1::Params WDROAuth1::parseQuery(std::string_view query) {
  Params params;
  while (!query.empty()) {
    auto amp = query.find('&');
    auto piece = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Empty pieces, as between "&&", are skipped, so "a=1&&b" gives (a,1) and (b,"").
    if (piece.empty()) continue;
    auto eq = piece.find('=');
    if (eq == std::string_view::npos) {
      params.emplace_back(percentDecode(piece), std::string());
    } else {
      params.emplace_back(percentDecode(piece.substr(0, eq)), percentDecode(piece.substr(eq + 1)));
    }
  }
  return params;
}

std::string WDROAuth1::formEncode(const Params& params) {
  std::string out;
  for (const auto& [name, value] : params) {
    if (!out.empty()) out += '&';
    out += percentEncode(name) + "=" + percentEncode(value);
  }
  return out;
}

std::string WDROAuth1::baseStringUri(std::string_view url) {
  // The query and fragment are cut first, so a "/" or ":" inside them is never taken for the path
  // or the port.
  auto cut = url.find_first_of("?#");
  if (cut != std::string_view::npos) url = url.substr(0, cut);
  auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return std::string(url);
  std::string scheme = lower(url.substr(0, schemeEnd));
  auto rest = url.substr(schemeEnd + 3);
  auto slash = rest.find('/');
  std::string authority = lower(rest.substr(0, slash));
  std::string path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
  auto colon = authority.rfind(':');
  if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
    auto port = authority.substr(colon + 1);
    if ((scheme == "http" && port == "80") || (scheme == "https" && port == "443")) authority.resize(colon);
  }
  return scheme + "://" + authority + path;
}

std::string WDROAuth1::signatureBaseString(std::string_view method, std::string_view url,
                                           const Params& params) {
  std::vector<std::pair<std::string, std::string>> encoded;
  auto query = url.find('?');
  if (query != std::string_view::npos) {
    auto end = url.find('#', query);
    // Query pairs are decoded and then encoded again, so "%7e" and "~" both end up as "~".
    for (auto& [name, value] :
         parseQuery(url.substr(query + 1, end == std::string_view::npos ? end : end - query - 1)))
      encoded.emplace_back(percentEncode(name), percentEncode(value));
  }
  for (const auto& [name, value] : params) {
    if (name == "oauth_signature" || name == "realm") continue;
    encoded.emplace_back(percentEncode(name), percentEncode(value));
  }
  // Pairs compare as encoded byte strings, first by name and then by value; duplicates stay.
  std::sort(encoded.begin(), encoded.end());
  std::string normalized;
  for (const auto& [name, value] : encoded) {
    if (!normalized.empty()) normalized += '&';
    normalized += name + "=" + value;
  }
  std::string upperMethod(method);
  std::transform(upperMethod.begin(), upperMethod.end(), upperMethod.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  // The normalized list is encoded a second time, so "a=1&b=2" appears as "a%3D1%26b%3D2".
  return upperMethod + "&" + percentEncode(baseStringUri(url)) + "&" + percentEncode(normalized);
}

std::string WDROAuth1::hmacSha1Base64(std::string_view key, std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
  // A SHA-1 digest is 20 bytes, which gives 4*((20+2)/3) = 28 Base64 characters. The count
  // returned by EVP_EncodeBlock sets the final size.
  std::string out(4 * ((length + 2) / 3), '\0');
  int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), digest, static_cast<int>(length));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::string WDROAuth1::signature(std::string_view method, std::string_view url, const Params& params,
                                 std::string_view consumerSecret, std::string_view tokenSecret) {
  // The "&" stays even when the token secret is empty, as while asking for a request token.
  std::string key = percentEncode(consumerSecret) + "&" + percentEncode(tokenSecret);
  return hmacSha1Base64(key, signatureBaseString(method, url, params));
}

std::string WDROAuth1::makeNonce() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string nonce;
  for (int i = 0; i < 32; ++i)
    nonce += kAlphabet[random() % (sizeof kAlphabet - 1)];
  return nonce;
}

WDROAuth1::Params WDROAuth1::signedOAuthParams(std::string_view method, std::string_view url,
                                               const Params& requestParams, const Credentials& credentials,
                                               const Params& extraOAuth, std::optional<std::string> nonce,
                                               std::optional<std::int64_t> timestamp) {
  // A given timestamp or nonce replaces the fresh one, so the same inputs always sign to the same
  // result.
  if (!timestamp) {
    timestamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
  }
  Params oauth;
  oauth.emplace_back("oauth_consumer_key", credentials.consumerKey);
  oauth.emplace_back("oauth_nonce", nonce ? *nonce : makeNonce());
  oauth.emplace_back("oauth_signature_method", "HMAC-SHA1");
  oauth.emplace_back("oauth_timestamp", std::to_string(*timestamp));
  if (!credentials.token.empty()) oauth.emplace_back("oauth_token", credentials.token);
  oauth.emplace_back("oauth_version", "1.0");
  for (const auto& pair : extraOAuth)
    oauth.push_back(pair);
  // The signature covers the request parameters plus every oauth_* pair. oauth_signature is
  // appended afterwards, so it comes last.
  Params all = requestParams;
  all.insert(all.end(), oauth.begin(), oauth.end());
  oauth.emplace_back("oauth_signature",
                     signature(method, url, all, credentials.consumerSecret, credentials.tokenSecret));
  return oauth;
}

std::string WDROAuth1::authorizationHeader(const Params& oauthParams, std::string_view realm) {
  std::string header = "OAuth ";
  bool first = true;
  if (!realm.empty()) {
    header += "realm=\"" + percentEncode(realm) + "\"";
    first = false;
  }
  for (const auto& [name, value] : oauthParams) {
    if (!first) header += ", ";
    first = false;
    header += percentEncode(name) + "=\"" + percentEncode(value) + "\"";
  }
  return header;
}

std::optional<WDROAuth1::Params> WDROAuth1::parseAuthorizationHeader(std::string_view header) {
  auto text = trim(header);
  // The word "oauth" is matched case-insensitively and must be followed by a space.
  if (text.size() < 6 || lower(std::string_view(text).substr(0, 6)) != "oauth ") return std::nullopt;
  Params params;
  std::string_view rest = std::string_view(text).substr(6);
  while (!rest.empty()) {
    auto comma = rest.find(',');
    auto piece = trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (piece.empty()) continue;
    auto eq = piece.find('=');
    // A piece without "=" invalidates the whole header instead of being skipped.
    if (eq == std::string::npos) return std::nullopt;
    std::string name = percentDecode(trim(std::string_view(piece).substr(0, eq)), false);
    std::string value = trim(std::string_view(piece).substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (name == "realm") continue;
    // "+" is kept as it is, because a Base64 signature may contain it literally.
    params.emplace_back(std::move(name), percentDecode(value, false));
  }
  return params;
}

}  // namespace wandora
