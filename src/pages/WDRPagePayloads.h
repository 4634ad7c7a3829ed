#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wandora {

// The values of a picture that its page object carries (paths as stored;
// the builder turns them into local file paths).
struct WDRPageImage {
  std::int32_t imgId = 0;
  std::optional<std::string> bigImg, smaImg, midImg;
  std::int32_t type = 0;
  std::int32_t objId = 0;
  std::optional<std::string> name, title;
  std::optional<std::string> formattedDescription;  // the markup already turned into buttons
  std::int32_t imgHotspotId = 0;
  std::int32_t imgOrderId = 0;
};

// The values of a special message that its page object carries.
struct WDRPageSpecMes {
  std::int32_t id = 0;
  std::optional<std::string> title, content, pic;
  std::int32_t cityId = 0;
  std::optional<std::string> cityName, updateDate, intro;
  std::int32_t recome = 0;
};

// The texts handed to the pages' entry points. Every JSON payload is written
// by the JSON writer, so record text can never break its structure; absent
// texts are written as "(null)" where the page objects have always carried
// them that way.
class WDRPagePayloads {
 public:
  using Text = std::optional<std::string>;
  // Starts the download of a member picture (its server path).
  using PictureDownload = std::function<void(const std::string& picture)>;

  // {"name":..., "description":...}; the description (already formatted)
  // passes through stringFixed and is left out when absent or empty; so is
  // an absent name.
  static std::string hotspotObject(const Text& name, const Text& formattedDescription);

  // The picture object for "changeContent": imgId and imgOrderId as numbers,
  // type, objId and imgHotspotId as texts of digits, the three local picture
  // paths (the small one under the key "smaIg"), the formatted description
  // through stringFixed.
  static std::string imageObject(const WDRPageImage& image);

  // The special message object; content through stringFixed, an absent or
  // empty picture as "(null)".
  static std::string specMesObject(const WDRPageSpecMes& message);
  // "[object,object,...]", or the empty text for no messages.
  static std::string specMesList(const std::vector<WDRPageSpecMes>& messages);
  // The special message detail's argument: the object with the telephone,
  // map and navigation markup of its content turned into buttons; the empty
  // text without a message.
  static std::string specMesDetail(const std::optional<WDRPageSpecMes>& message);

  // The comment page answer adjusted for the page: every member picture that
  // is wanted (status 0 or 1) is downloaded, every member picture becomes its
  // local path, non-empty contents pass through stringFixed. An absent answer
  // stays absent; a text that is not a JSON object is returned unchanged.
  static Text commentList(const Text& answer, const PictureDownload& download);

  // Formatted record content for "getNoteInfo" (stringFixed of it).
  static Text formattedContent(const Text& formatted);

  // A channel article for "getNoteInfo": telephone markup as buttons,
  // stringFixed, every "<input ...>" removed.
  static Text channelArticle(const Text& content);

  // {"title":...,"content":...} of a personal travel note (texts unchanged).
  static std::string personalTravelNote(const Text& title, const Text& content);
};

}  // namespace wandora
