#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Location.h"
#include "store/records/WDRImg.h"
#include "store/records/WDRNoteType.h"
#include "store/records/WDRRecord.h"

namespace wandora {

// A city of the catalogue (table SM_T_CITY).
struct WDRCity {
  static constexpr const char* kClassName = "WDRCity";

  std::int32_t cityId = 0;  // key
  OptionalText cityCode;
  OptionalText cityName;
  std::int32_t isDownload = 0;  // 1 when the offline package is installed
  OptionalText description;
  OptionalText pinyin;
  OptionalText weatherCity;  // name the weather service knows the city by
  OptionalText thumbImg;
  OptionalText localImgPath;  // transient
  double longitude = 0.0;
  double latitude = 0.0;
  double distance = 0.0;  // transient: metres from the user
  OptionalText tags;
  std::int32_t isRecome = 0;
  std::int32_t isPub = 0;
  std::int32_t valid = 0;
  OptionalText historyDate;  // when the user last chose the city; none for never
  OptionalText intro;

  // Transient collections. The note types are shared between the ordered list
  // and the look-up by identifier, so a change through one shows in the other.
  std::vector<std::shared_ptr<WDRNoteType>> noteTypeArray;
  std::map<std::string, std::shared_ptr<WDRNoteType>> noteTypes;  // key: identifier as "%ld"
  std::vector<WDRImg> imgArray;

  // Appends the note type and registers it under its identifier.
  void addNoteType(const WDRNoteType& noteType);
  void addNoteType(std::shared_ptr<WDRNoteType> noteType);
  const std::vector<std::shared_ptr<WDRNoteType>>& getNoteTypeArray() const { return noteTypeArray; }
  void addImg(const WDRImg& img) { imgArray.push_back(img); }
  const std::vector<WDRImg>& getImgArray() const { return imgArray; }

  // Metres from the city's centre to the position; also kept in `distance`.
  double getDistance(const platform::Location& position);

  static std::span<const Field<WDRCity>> fields();
};

}  // namespace wandora
