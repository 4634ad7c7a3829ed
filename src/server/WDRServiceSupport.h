#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "server/WDRHttpAPI.h"
#include "store/records/WDRRecord.h"
#include "store/records/WDRUpdateConnect.h"

namespace wandora::service {

// The current local time as "yyyy-MM-dd HH:mm:ss" (the client's own dates).
std::string nowText();

// The answer parsed as JSON; none for no answer or text that is not JSON.
std::optional<json::Document> parse(const std::optional<std::string>& answer);

// Posts to an endpoint of the catalogue; none without a "Web API" value.
std::optional<std::string> post(const WDREndpoint& endpoint, const WDRRequestParams& params);

// An update record whose date can be sent back (a stored empty date counts as none).
std::optional<std::string> sentDate(const std::optional<WDRUpdateConnect>& record);

// Field setters that leave the field alone when the key is missing or null.
inline void setText(OptionalText& field, const json::Value& value, std::string_view key) {
  if (auto text = value.string(key)) field = std::move(*text);
}
inline void setInt(std::int32_t& field, const json::Value& value, std::string_view key) {
  if (auto number = value.int32(key)) field = *number;
}
inline void setDouble(double& field, const json::Value& value, std::string_view key) {
  if (auto number = value.number(key)) field = *number;
}

}  // namespace wandora::service
