#pragma once

#include <cstdint>
#include <vector>

#include "geo/Coordinate.h"
#include "geo/Distance.h"
#include "geo/MapGeometry.h"

namespace wandora {

// The zoom-level model on top of the zoom-20 pixel space: spans for a zoom
// level, the zoom level of a shown region and the automatic level for a list
// of places. Map views apply the results; nothing here touches a view.
class MapZoom {
 public:
  static constexpr unsigned kMaxZoomLevel = 28;
  // The level used when no distance band matches.
  static constexpr int kDefaultAutoLevel = 13;

  // Span that a view of `viewSize` points shows around `center` at `zoom`
  // (computed in pixel space, rounding through the pixel conversions).
  static MapSpan coordinateSpanWithMapView(const MapScreenSize& viewSize, const Coordinate& center,
                                           double zoom);
  // Region for `setCenterCoordinate:zoomLevel:animated:`: any zoom above 27
  // becomes 28, then the span for the view's current size.
  static MapRegion setCenterCoordinate(const Coordinate& center, unsigned zoomLevel,
                                       const MapScreenSize& viewSize);
  // 21 - round(log2(longitude delta * R * pi / (180 * view width))), truncated.
  static int getZoomLevel(const MapSpan& span, double viewWidth);

  // Level for an average distance d in metres: 18 - i for the first band
  // 56.25 * 2^(i-1) < d < 56.25 * 2^i (i = 0..18); 13 when none matches
  // (d at or below 28.125 m, exactly on a band limit, or from 14,745,600 m).
  static int autoMapLevelForDistance(double averageMetres);

  // Average distance from `center` over the usable world pairs; divided by 1
  // when there are fewer than two usable pairs.
  template <typename Range, typename WorldPairOf>
  static double averageDistance(const Range& items, const Coordinate& center, WorldPairOf worldPairOf) {
    double sum = 0.0;
    std::size_t usable = 0;
    for (const auto& item : items) {
      const Coordinate pair = worldPairOf(item);
      if (!isUsableCoordinate(pair)) continue;
      sum += distanceBetween(pair, center);
      ++usable;
    }
    return usable > 1 ? sum / static_cast<double>(usable) : sum;
  }

  // `getAutoMapLevel:withCenterCoordinate:` over records (or pointers to
  // records) with a world pair `latitude`/`longitude`.
  template <typename Range>
  static int getAutoMapLevel(const Range& records, const Coordinate& center) {
    return autoMapLevelForDistance(averageDistance(records, center, [](const auto& item) -> Coordinate {
      if constexpr (detail::IsPointer<std::remove_cvref_t<decltype(item)>>::value) {
        if (!item) return {};
        return {item->latitude, item->longitude};
      } else {
        return {item.latitude, item.longitude};
      }
    }));
  }
};

}  // namespace wandora
