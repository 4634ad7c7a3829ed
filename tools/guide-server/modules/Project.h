#pragma once

#include <initializer_list>

#include <nlohmann/json.hpp>

namespace guide {

// The listed keys of `body` (missing keys are left out).
inline nlohmann::json project(const nlohmann::json& body, std::initializer_list<const char*> keys) {
  nlohmann::json out = nlohmann::json::object();
  for (const char* key : keys) {
    if (auto it = body.find(key); it != body.end()) out[key] = *it;
  }
  return out;
}

}  // namespace guide
