#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Location.h"

namespace platform {

// Metres of horizontal accuracy per unit of dilution of precision (the range
// error of a typical satellite receiver): a point with <hdop>2</hdop> is
// accurate to about 10 m.
inline constexpr double kGpxRangeError = 5.0;
// The accuracy of a point that states neither <hdop> nor <pdop>: what a
// receiver under open sky reaches.
inline constexpr double kGpxDefaultAccuracy = 10.0;

// The points of a GPX file (track points, then route points, then way
// points, in document order), for replaying a walk as positions. None when
// the text is not GPX; points without a valid latitude and longitude are
// skipped. Element names may carry a namespace prefix ("gpx:trkpt").
// A point's <time> becomes its timestamp (seconds since 1970); without a
// readable one the timestamp is 0. Its accuracy is <hdop> (else <pdop>)
// times kGpxRangeError, else kGpxDefaultAccuracy; <course> and <speed>
// (GPX 1.0) are kept when valid, otherwise they stay unknown (-1).
std::optional<std::vector<Location>> readGpxTrack(const std::string& text);
std::optional<std::vector<Location>> readGpxTrackFile(const std::string& path);

// An ISO 8601 date and time as GPX files carry it, as seconds since 1970:
// "2026-05-01T08:00:00Z", with fractions of a second ("...:00.250Z"), with an
// offset ("2026-05-01T16:00:00+08:00", "+0800", "+08"), or without a zone
// (read as UTC). None for anything else.
std::optional<double> readIsoTime(const char* text);

}  // namespace platform
