#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/records/WDRHotspot.h"

// Rows for the search tests: a hotspot with only what a search reads, and
// the keys of a result in its order.
namespace wandora::testing {

inline WDRHotspot searchRow(int id, std::optional<std::string> name, std::optional<std::string> tag,
                            int cityId = 261, int typeId = 1) {
  WDRHotspot h;
  h.hotspotId = id;
  h.hotspotName = std::move(name);
  h.tag = std::move(tag);
  h.cityId = cityId;
  h.hotspotTypeId = typeId;
  return h;
}

inline std::vector<int> ids(const std::vector<WDRHotspot>& hotspots) {
  std::vector<int> v;
  for (const auto& h : hotspots)
    v.push_back(h.hotspotId);
  return v;
}

}  // namespace wandora::testing
