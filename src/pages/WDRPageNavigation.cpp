/*
 * Decides, for one screen, whether each navigation its page starts may proceed, and dispatches
 * page commands to the handlers registered with `on`. decide looks only at the URL and its source:
 * on screens that refuse them a "#" link is refused first; the screen's own load may reach only
 * file: and about:blank addresses; a followed link is refused, with any http(s) address kept as
 * webLink. A frame navigation counts only when it starts with kCommandChannel and names a command
 * in accepted_; its parameters come from WDRFormatter::htmlRequestParse and are then
 * percent-decoded. shouldStartLoad acts on that decision by running the matching handler.
 */
#include "pages/WDRPageNavigation.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "pages/WDRFormatter.h"

namespace wandora {

// accepted_ is fixed at construction; both `on` and decide check against it, so a screen never
// registers or runs a command outside its list.
WDRPageNavigation::WDRPageNavigation(Screen screen) : screen_(screen), accepted_(acceptedCommands(screen)) {}

std::vector<std::string> WDRPageNavigation::acceptedCommands(Screen screen) {
  switch (screen) {
    case Screen::HotspotDetail:
    case Screen::NoteDetail:
    case Screen::PictureNoteDetail:
      return {kGetMore, kAddComment, kAdditional, kCallPhone, kToNav, kToMap};
    case Screen::SpecMesDetail:
      return {kCallPhone, kToMap, kToNav};
    case Screen::CityInfo:
      return {kShowSM};
    case Screen::PersonalNoteList:
      return {kToNote};
    case Screen::PersonalTravelNoteList:
      return {kToTravelNote};
    case Screen::ChannelArticle:
      return {kCallPhone};
    case Screen::PersonalNoteDetail:
    case Screen::PersonalTravelNoteDetail:
      return {};
  }
  // Reached only for a value outside the enumerators, which then accepts no command.
  return {};
}

bool WDRPageNavigation::refusesHashLinks(Screen screen) {
  return screen == Screen::HotspotDetail || screen == Screen::NoteDetail ||
         screen == Screen::PictureNoteDetail || screen == Screen::SpecMesDetail;
}

bool WDRPageNavigation::on(const std::string& command, Handler handler) {
  if (std::find(accepted_.begin(), accepted_.end(), command) == accepted_.end()) return false;
  // Registering the same command again replaces its earlier handler.
  handlers_[command] = std::move(handler);
  return true;
}

namespace {

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  // Compares byte by byte after std::tolower, so only ASCII letters fold; the text must be at
  // least as long as the prefix.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The screen's own pages are loaded from the resource folder (or as a blank
// page); nothing else may replace them.
bool isOwnPageAddress(const std::string& url) {
  return startsWithIgnoringCase(url, "file:") || startsWithIgnoringCase(url, "about:blank");
}

}  // namespace

WDRPageNavigation::Decision WDRPageNavigation::decide(const std::string& url, Source source) const {
  Decision decision;
  // Checked before the source, so on these screens a "#" address is refused even as the screen's
  // own load.
  if (refusesHashLinks(screen_) && isHashLink(url)) {
    decision.allow = false;
    return decision;
  }
  switch (source) {
    case Source::Load:
      decision.allow = isOwnPageAddress(url);
      return decision;
    case Source::Link:
      decision.allow = false;
      if (isWebAddress(url)) decision.webLink = url;
      return decision;
    case Source::Frame:
      break;
  }
  // A frame navigation: a command on the pages' channel, or nothing at all.
  decision.allow = false;
  // rfind from position 0 only tests whether the prefix stands at the very start.
  if (url.rfind(kCommandChannel, 0) != 0) return decision;
  Parameters parsed = WDRFormatter::htmlRequestParse(url);
  auto method = parsed.find("method");
  if (method == parsed.end()) return decision;
  // An empty or unknown method is refused the same way as a missing one.
  if (std::find(accepted_.begin(), accepted_.end(), method->second) == accepted_.end()) return decision;
  decision.allow = true;
  decision.command = method->second;
  for (const auto& [name, value] : parsed) {
    // Decoding runs after htmlRequestParse has restored the "@" codes, so "%40" ends as "@" and is
    // not read as the start of a code.
    if (name != "method") decision.parameters[name] = percentDecode(value);
  }
  return decision;
}

bool WDRPageNavigation::shouldStartLoad(const std::string& url, Source source) {
  Decision decision = decide(url, source);
  // A refusal, or an allowed navigation with no command such as a file: load, is answered without
  // any handler.
  if (!decision.allow || !decision.command) return decision.allow;
  auto handler = handlers_.find(*decision.command);
  // An accepted command with no handler, or an empty one, lets the navigation proceed.
  if (handler == handlers_.end() || !handler->second) return true;
  return handler->second(decision.parameters);
}

std::string WDRPageNavigation::percentDecode(const std::string& text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two hex digits after "%": "%41" gives "A", while "%4" and "%zz" are copied as written,
    // and "%%41" gives "%A".
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<std::string> WDRPageNavigation::telAddress(const std::string& phoneNo) {
  // The length limits match the 7 to 16 digits of kTelPattern; the empty text and numbers with "+"
  // or "-" give none.
  if (phoneNo.size() < 7 || phoneNo.size() > 16) return std::nullopt;
  if (!std::all_of(phoneNo.begin(), phoneNo.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return "tel:" + phoneNo;
}

std::string WDRPageNavigation::text(const Parameters& parameters, const char* name) {
  auto it = parameters.find(name);
  return it == parameters.end() ? std::string() : it->second;
}

int WDRPageNavigation::number(const Parameters& parameters, const char* name) {
  try {
    // std::stoi throws invalid_argument when there are no digits and out_of_range when the number
    // is too large, both kinds of std::logic_error. It reads a leading number and ignores the
    // rest, so "12abc" gives 12.
    return std::stoi(text(parameters, name));
  } catch (const std::logic_error&) {  // no digits, or out of range
    return 0;
  }
}

bool WDRPageNavigation::isHashLink(const std::string& url) {
  // The last path component ignores trailing slashes, as a path's does.
  std::size_t end = url.find_last_not_of('/');
  if (end == std::string::npos) return false;
  std::size_t slash = url.rfind('/', end);
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return url.compare(start, end + 1 - start, "#") == 0;
}

bool WDRPageNavigation::isWebAddress(const std::string& url) {
  std::size_t rest = 0;
  if (startsWithIgnoringCase(url, "http://"))
    rest = 7;
  else if (startsWithIgnoringCase(url, "https://"))
    rest = 8;
  else
    return false;
  return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

}  // namespace wandora
