#pragma once

#include <filesystem>
#include <string>

namespace guide {

class GuideServer;

// Builds the offline package of every city from the server's data: the ten
// JSON files the client imports and the img/, icon/ and audio/ folders,
// zipped to <site>/api/<pinyin>.zip. Existing packages are rebuilt.
// Answers the number of packages written.
int buildCityPackages(GuideServer& server);

// The package file name of a city (what the "pack" endpoint hands out).
std::string packageNameFor(const std::string& pinyin);

}  // namespace guide
