#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// An ISO 8601 UTC time ("2026-05-01T08:00:00Z", fractions of a second
// allowed) as seconds since 1970; none for anything else.
std::optional<double> readTime(const char* text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
  char zone = 0;
  if (std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%lf%c", &year, &month, &day, &hour, &minute, &second, &zone) !=
          7 ||
      zone != 'Z' || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
      second < 0 || second >= 61)
    return std::nullopt;
  std::tm broken{};
  broken.tm_year = year - 1900;
  broken.tm_mon = month - 1;
  broken.tm_mday = day;
  broken.tm_hour = hour;
  broken.tm_min = minute;
  return static_cast<double>(timegm(&broken)) + second;
}

void addPoint(const pugi::xml_node& node, std::vector<Location>& out) {
  auto lat = readNumber(node.attribute("lat"));
  auto lon = readNumber(node.attribute("lon"));
  if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) return;
  Location location;
  location.latitude = *lat;
  location.longitude = *lon;
  if (auto ele = node.child("ele")) location.altitude = ele.text().as_double();
  if (auto time = node.child("time"))
    if (auto seconds = readTime(time.text().get())) location.timestamp = *seconds;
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
