#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wandora {

// The navigation filter a screen puts in front of its page. Every navigation
// the page starts comes here; a command URL is parsed with the command
// grammar and dispatched to the handler the screen registered for it, and the
// answer says whether the navigation itself may proceed.
//
// Commands are taken only from the channel the pages' own scripts use: a
// hidden frame navigating to an address that starts with kCommandChannel.
// Content shown in a page cannot make frames, so a link in a description or
// a comment never acts in the member's name: a followed link is refused, and
// a web address is only offered to open outside the application.
class WDRPageNavigation {
 public:
  // The screens that host pages; each accepts its own commands.
  enum class Screen {
    HotspotDetail,
    NoteDetail,         // note with or without pictures
    PictureNoteDetail,  // picture note
    SpecMesDetail,
    CityInfo,
    ChannelArticle,
    PersonalNoteList,
    PersonalTravelNoteList,
    PersonalNoteDetail,
    PersonalTravelNoteDetail,
  };

  // Commands and their parameter names.
  static constexpr const char* kGetMore = "getMore";            // ps
  static constexpr const char* kAddComment = "addComment";      // content, level
  static constexpr const char* kAdditional = "additional";      // content
  static constexpr const char* kCallPhone = "callPhone";        // phoneNo
  static constexpr const char* kToNav = "toNav";                // hotspotId
  static constexpr const char* kToMap = "toMap";                // hotspotId
  static constexpr const char* kShowSM = "showSM";              // id
  static constexpr const char* kToNote = "toNote";              // noteId
  static constexpr const char* kToTravelNote = "toTravelNote";  // noteId

  // The address prefix of the pages' command channel (see wandora.js).
  static constexpr const char* kCommandChannel = "data:text/plain,wandora!";

  // Where a navigation comes from.
  enum class Source {
    Load,   // the screen's own load of its page
    Link,   // the reader followed a link (or sent a form) in the page
    Frame,  // a frame inside the page: the channel of the pages' scripts
  };

  using Parameters = std::map<std::string, std::string>;
  // Carries out a command; answers whether the navigation may proceed.
  using Handler = std::function<bool(const Parameters&)>;

  struct Decision {
    bool allow = true;
    std::optional<std::string> command;  // an accepted command, when the URL names one
    Parameters parameters;               // its parameters, percent-decoded
    std::optional<std::string> webLink;  // a followed http(s) link, to offer outside
  };

  explicit WDRPageNavigation(Screen screen);

  // The commands a screen accepts, and whether it refuses "#" links.
  static std::vector<std::string> acceptedCommands(Screen screen);
  static bool refusesHashLinks(Screen screen);

  // Registers the handler of an accepted command; false (and nothing
  // registered) for a command the screen does not accept.
  bool on(const std::string& command, Handler handler);

  // What to do with a navigation to `url`, without carrying anything out.
  Decision decide(const std::string& url, Source source) const;
  // The filter itself: decides, runs the matching handler and answers
  // whether the navigation may proceed (a web link is only refused here).
  bool shouldStartLoad(const std::string& url, Source source);

  // Pages write command values as UTF-8 percent-escapes (after the "@"
  // coding), since the engine reports the address in that form: this undoes
  // the escapes. Malformed escapes stay as written.
  static std::string percentDecode(const std::string& text);

  // The dialling address for a page's "callPhone": "tel:" and the number
  // when it is 7 to 16 digits, else none.
  static std::optional<std::string> telAddress(const std::string& phoneNo);

  // A command's parameter as text ("" when the page sent none), and as a
  // whole number (0 when it sent none or no number).
  static std::string text(const Parameters& parameters, const char* name);
  static int number(const Parameters& parameters, const char* name);

  // Whether the last path component of the address text is "#".
  static bool isHashLink(const std::string& url);
  // Whether the address is an http or https address with a host (scheme in
  // any case), the only kind a followed link may open outside.
  static bool isWebAddress(const std::string& url);

 private:
  Screen screen_;
  std::vector<std::string> accepted_;
  std::map<std::string, Handler> handlers_;
};

}  // namespace wandora
