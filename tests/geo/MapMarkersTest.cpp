/*
 * Checks the marker helpers against fixed expectations: which image, size and centre offset each
 * hotspot type and route tag gets, which coordinate pair a record gives for each map type, which
 * pairs count as drawable or centrable, and that the annotation types keep the fields they are
 * built with.
 */
#include <gtest/gtest.h>

#include "geo/MapAnnotations.h"
#include "geo/MapMarkers.h"

namespace wandora {
namespace {

// Types 7, 0 and 15 have no image of their own. An empty image means the platform's default
// marker, and that look still carries the common size and offset.
TEST(MapMarkersTest, HotspotIconsByType) {
  struct Case {
    int type;
    const char* image;  // nullptr: the platform's default marker
  };
  const Case cases[] = {{1, "intrest.png"}, {2, "hotel.png"}, {3, "foot.png"}, {4, "shopping_.png"},
                        {5, "fun_.png"},    {7, nullptr},     {0, nullptr},    {15, nullptr}};
  for (const auto& c : cases) {
    const MarkerLook look = hotspotMarkerLook(c.type);
    if (c.image) {
      EXPECT_EQ(look.image, c.image) << c.type;
    } else {
      EXPECT_FALSE(look.image.has_value()) << c.type;
    }
    // Every hotspot marker, the default one included, stands 25 points up.
    EXPECT_EQ(look.size, (MapScreenSize{36, 50}));
    EXPECT_EQ(look.centerOffset, (MapScreenPoint{0, -25}));
  }
}

TEST(MapMarkersTest, RouteMarkers) {
  EXPECT_EQ(routeMarkerLook(kRouteStartTag)->image, "start_icon.png");
  EXPECT_EQ(routeMarkerLook(kRouteEndTag)->image, "end_icon.png");
  EXPECT_EQ(routeMarkerLook(kRouteEndTag)->size, (MapScreenSize{30, 30}));
  // A tag that is neither the start tag nor the end tag gets no look at all, unlike an unknown
  // hotspot type, which still gets a default look.
  EXPECT_FALSE(routeMarkerLook(9).has_value());
}

// The two record shapes differ in how the latitude offset field is spelled, so
// coordinateForMapType is checked against each spelling as it stands.
struct HotspotLike {
  double latitude = 30.25, longitude = 120.15, latiudeOffset = 30.2477, longitudeOffset = 120.1546;
};
struct TravelSpotLike {
  double latitude = 30.25, longitude = 120.15, latitudeOffset = 30.2478, longitudeOffset = 120.1547;
};

// The standard map is given the offset pair and the satellite map the plain latitude and
// longitude, for both record shapes.
TEST(MapMarkersTest, StreetMapUsesTheShiftedPairSatelliteTheWorldPair) {
  const HotspotLike hotspot;
  EXPECT_EQ(coordinateForMapType(hotspot, kMapTypeStandard), (Coordinate{30.2477, 120.1546}));
  EXPECT_EQ(coordinateForMapType(hotspot, kMapTypeSatellite), (Coordinate{30.25, 120.15}));
  const TravelSpotLike spot;
  EXPECT_EQ(coordinateForMapType(spot, kMapTypeStandard), (Coordinate{30.2478, 120.1547}));
  EXPECT_EQ(coordinateForMapType(spot, kMapTypeSatellite), (Coordinate{30.25, 120.15}));
}

TEST(MapMarkersTest, WhichPairsAreDrawnAndCentredOn) {
  EXPECT_TRUE(isDrawableMarkerCoordinate({89.5, 120}));
  EXPECT_TRUE(isDrawableMarkerCoordinate({30, 179.9}));
  EXPECT_FALSE(isDrawableMarkerCoordinate({30, 180.2}));
  EXPECT_FALSE(isDrawableMarkerCoordinate({90.1, 120}));
  // A zero latitude or a zero longitude counts as no place, so neither pair is drawn.
  EXPECT_FALSE(isDrawableMarkerCoordinate({0, 120}));
  EXPECT_FALSE(isDrawableMarkerCoordinate({30, 0}));
  // Centring refuses a southern latitude and a longitude past 180.
  EXPECT_TRUE(isCenterableCoordinate({30, 120}));
  EXPECT_FALSE(isCenterableCoordinate({-30, 120}));
  EXPECT_FALSE(isCenterableCoordinate({30, 181}));
}

TEST(MapMarkersTest, AnnotationKindsCarryTheirFields) {
  CustomAnnotation start{{30.25, 120.15}, "起点", "", kRouteStartTag};
  WDRPinAnnotation pin{"大头针的位置", {30.26, 120.16}};
  WDRHotspotAnnotation marker{{30.25, 120.15}, "断桥残雪", "", nullptr};
  EXPECT_EQ(routeMarkerLook(start.custag)->image, "start_icon.png");
  EXPECT_EQ(pin.title, "大头针的位置");
  EXPECT_EQ(marker.hotspot, nullptr);
}

}  // namespace
}  // namespace wandora
