#include <cmath>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "platform/GpxTrack.h"

namespace platform {
namespace {

std::optional<double> readNumber(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  const char* text = attribute.value();
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

void addPoint(const pugi::xml_node& node, std::vector<Location>& out) {
  auto lat = readNumber(node.attribute("lat"));
  auto lon = readNumber(node.attribute("lon"));
  if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) return;
  Location location;
  location.latitude = *lat;
  location.longitude = *lon;
  if (auto ele = node.child("ele")) location.altitude = ele.text().as_double();
  out.push_back(location);
}

}  // namespace

std::optional<std::vector<Location>> readGpxTrack(const std::string& text) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return std::nullopt;
  auto gpx = document.child("gpx");
  if (!gpx) return std::nullopt;
  std::vector<Location> points;
  for (auto track : gpx.children("trk"))
    for (auto segment : track.children("trkseg"))
      for (auto point : segment.children("trkpt"))
        addPoint(point, points);
  for (auto route : gpx.children("rte"))
    for (auto point : route.children("rtept"))
      addPoint(point, points);
  for (auto point : gpx.children("wpt"))
    addPoint(point, points);
  return points;
}

std::optional<std::vector<Location>> readGpxTrackFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return readGpxTrack(text.str());
}

}  // namespace platform
