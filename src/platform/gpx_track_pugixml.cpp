/*
 * Reads a GPX document into a flat list of Location points, using pugixml and matching element
 * names without their namespace prefix. readGpxTrack collects track points from every track
 * segment first, then route points, then waypoints, each through addPoint. addPoint drops any
 * point whose latitude or longitude is missing or out of range. readIsoTime turns an ISO 8601 time
 * into UTC seconds since the epoch, keeping a fractional part and applying a zone offset.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "platform/GpxTrack.h"

namespace platform {
namespace {

// An element's name without its namespace prefix ("gpx:trkpt" -> "trkpt"):
// files written with a prefixed GPX namespace are as valid as plain ones.
const char* localName(const pugi::xml_node& node) {
  const char* name = node.name();
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}

// Returns the first element child with that local name, or an empty node. The empty node's
// text().get() is an empty string, which readNumber and readIsoTime reject.
pugi::xml_node child(const pugi::xml_node& parent, const char* name) {
  for (auto node : parent.children())
    if (node.type() == pugi::node_element && std::strcmp(localName(node), name) == 0) return node;
  return {};
}

template <typename Each>
void forEachChild(const pugi::xml_node& parent, const char* name, Each each) {
  for (auto node : parent.children())
    if (node.type() == pugi::node_element && std::strcmp(localName(node), name) == 0) each(node);
}

// The whole text must be one finite number followed only by whitespace, and strtod skips leading
// whitespace itself. So " 12.5 " gives 12.5, while "12.5m", "nan" and "inf" give nothing.
std::optional<double> readNumber(const char* text) {
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r'))
    ++end;
  if (end == text || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Reads exactly count decimal digits, moving at past each one. On a non-digit it returns false and
// leaves at on that character.
bool digits(const char*& at, int count, int& value) {
  value = 0;
  for (int i = 0; i < count; ++i, ++at) {
    if (*at < '0' || *at > '9') return false;
    value = value * 10 + (*at - '0');
  }
  return true;
}

}  // namespace

std::optional<double> readIsoTime(const char* text) {
  if (!text) return std::nullopt;
  while (*text == ' ' || *text == '\n' || *text == '\r' || *text == '\t')
    ++text;
  const char* at = text;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // A string that ends early fails at its terminating NUL, because of the digit or separator
  // check. Short-circuiting stops the reading there, so nothing past the end is read.
  if (!digits(at, 4, year) || *at++ != '-' || !digits(at, 2, month) || *at++ != '-' || !digits(at, 2, day) ||
      (*at != 'T' && *at != 't' && *at != ' '))
    return std::nullopt;
  ++at;
  if (!digits(at, 2, hour) || *at++ != ':' || !digits(at, 2, minute) || *at++ != ':' ||
      !digits(at, 2, second))
    return std::nullopt;
  double fraction = 0;
  if (*at == '.' || *at == ',') {
    ++at;
    double scale = 0.1;
    if (*at < '0' || *at > '9') return std::nullopt;
    // For example, ".25" gives 2*0.1 + 5*0.01 = 0.25.
    for (; *at >= '0' && *at <= '9'; ++at, scale /= 10)
      fraction += (*at - '0') * scale;
  }
  // The zone: "Z", an offset (+08:00, +0800, +08), or none, which is read as
  // UTC (what GPX asks writers to use).
  int offsetSeconds = 0;
  if (*at == 'Z' || *at == 'z') {
    ++at;
  } else if (*at == '+' || *at == '-') {
    const int sign = *at++ == '-' ? -1 : 1;
    int offsetHours = 0, offsetMinutes = 0;
    if (!digits(at, 2, offsetHours)) return std::nullopt;
    if (*at == ':') ++at;
    // Minutes are optional: "+08" leaves them at 0. A lone digit after the hours fails the
    // two-digit read.
    if (*at >= '0' && *at <= '9' && !digits(at, 2, offsetMinutes)) return std::nullopt;
    if (offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
    offsetSeconds = sign * (offsetHours * 3600 + offsetMinutes * 60);
  }
  while (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')
    ++at;
  // Day is checked only against 31, and second may be 60; timegm folds such values into the
  // following day or minute. Hour 24 is accepted only as exactly 24:00:00.
  if (*at != '\0' || month < 1 || month > 12 || day < 1 || day > 31 || hour > 24 || minute > 59 ||
      second > 60 || (hour == 24 && (minute != 0 || second != 0 || fraction != 0)))
    return std::nullopt;
  std::tm broken{};
  broken.tm_year = year - 1900;
  broken.tm_mon = month - 1;
  broken.tm_mday = day;
  broken.tm_hour = hour;
  broken.tm_min = minute;
  broken.tm_sec = second;
  // Subtracting the offset turns local time into UTC: 10:00+02:00 becomes 08:00Z.
  return static_cast<double>(timegm(&broken)) + fraction - offsetSeconds;
}

namespace {

void addPoint(const pugi::xml_node& node, std::vector<Location>& out) {
  auto lat = readNumber(node.attribute("lat").value());
  auto lon = readNumber(node.attribute("lon").value());
  // The bounds are inclusive, so latitudes of ±90 and longitudes of ±180 are kept.
  if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) return;
  Location location;
  location.latitude = *lat;
  location.longitude = *lon;
  if (auto ele = readNumber(child(node, "ele").text().get())) location.altitude = *ele;
  if (auto seconds = readIsoTime(child(node, "time").text().get())) location.timestamp = *seconds;
  // Accuracy: the horizontal dilution of precision, else the position
  // dilution, times the range error of a typical receiver; a stated
  // default when the track has neither.
  location.horizontalAccuracy = kGpxDefaultAccuracy;
  // hdop is tried before pdop. A zero or negative value falls through to the next one, and then to
  // the default.
  for (const char* dop : {"hdop", "pdop"}) {
    if (auto value = readNumber(child(node, dop).text().get()); value && *value > 0) {
      location.horizontalAccuracy = *value * kGpxRangeError;
      break;
    }
  }
  // GPX 1.0 writes course (degrees) and speed (m/s) beside the position.
  if (auto course = readNumber(child(node, "course").text().get()); course && *course >= 0 && *course < 360)
    location.course = *course;
  if (auto speed = readNumber(child(node, "speed").text().get()); speed && *speed >= 0)
    location.speed = *speed;
  out.push_back(location);
}

}  // namespace

std::optional<std::vector<Location>> readGpxTrack(const std::string& text) {
  pugi::xml_document document;
  // A parse error, or a document without a gpx root, gives nullopt. A valid document with no
  // points gives an empty list.
  if (!document.load_buffer(text.data(), text.size())) return std::nullopt;
  auto gpx = child(document, "gpx");
  if (!gpx) return std::nullopt;
  std::vector<Location> points;
  forEachChild(gpx, "trk", [&](const pugi::xml_node& track) {
    forEachChild(track, "trkseg", [&](const pugi::xml_node& segment) {
      forEachChild(segment, "trkpt", [&](const pugi::xml_node& point) { addPoint(point, points); });
    });
  });
  forEachChild(gpx, "rte", [&](const pugi::xml_node& route) {
    forEachChild(route, "rtept", [&](const pugi::xml_node& point) { addPoint(point, points); });
  });
  forEachChild(gpx, "wpt", [&](const pugi::xml_node& point) { addPoint(point, points); });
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
