#pragma once

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace platform {

// Reads an XML property list: dict -> object, array -> array, string/date/data
// -> text, integer -> integer, real -> number, true/false -> bool.
// None when the file is missing or not a property list.
std::optional<nlohmann::json> readPropertyList(const std::filesystem::path& file);

}  // namespace platform
