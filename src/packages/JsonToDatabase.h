#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wandora {

// Imports the JSON files of an unpacked city package into the store. The
// whole package is one transaction: when the city has no id, or any statement
// fails, nothing of it is kept. A core list (see isCoreList) that is present
// but cannot be read refuses the whole package; another file that is missing
// or not valid JSON imports nothing from itself while the others import.
class JsonToDatabase {
 public:
  // The package's file names, in import order after the city.
  static constexpr const char* kCityFile = "city_info.json";
  static constexpr const char* kNoteTypeFile = "note_type_info.json";
  static constexpr const char* kNoteFile = "note_info.json";
  static constexpr const char* kImgFile = "img_info.json";
  static constexpr const char* kHotspotFile = "hotspot_info.json";
  static constexpr const char* kChannelFile = "channel.json";
  static constexpr const char* kHotspotLineFile = "hotspot_line.json";
  static constexpr const char* kTravelLineFile = "travel_line.json";
  static constexpr const char* kTravelSpotFile = "travel_spot_info.json";
  static constexpr const char* kHotspotSpotFile = "hotspot_spot.json";

  // The city object and the hotspot, channel and note lists: a package
  // whose copy of one of them cannot be read (cut short, not JSON, nested
  // past the reader's depth, not a list) is not installed at all.
  static bool isCoreList(const std::string& name);

  // The address under which the city-information date is kept.
  static std::string cityInfoUpdateUrl();

  // Imports folder into the current data area's database; the city id, 0 on
  // failure.
  static std::int32_t jsonToDatabase(const std::string& folder);
  // The same against a given database file.
  static std::int32_t jsonToDatabase(const std::string& folder, const std::string& databasePath);

  // The file's UTF-8 text with every TAB and a leading byte-order mark
  // removed; none when it cannot be read.
  static std::optional<std::string> getJsonFromFile(const std::string& path);
};

}  // namespace wandora
