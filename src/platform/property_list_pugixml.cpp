#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "platform/PropertyList.h"

namespace platform {
namespace {

std::optional<nlohmann::json> convert(const pugi::xml_node& node) {
  const char* name = node.name();
  if (std::strcmp(name, "dict") == 0) {
    auto object = nlohmann::json::object();
    std::string key;
    bool haveKey = false;
    for (auto child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::strcmp(child.name(), "key") == 0) {
        key = child.text().as_string();
        haveKey = true;
      } else if (haveKey) {
        if (auto value = convert(child)) object[key] = *value;
        haveKey = false;
      }
    }
    return object;
  }
  if (std::strcmp(name, "array") == 0) {
    auto array = nlohmann::json::array();
    for (auto child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (auto value = convert(child)) array.push_back(*value);
    }
    return array;
  }
  if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
    return nlohmann::json(node.text().as_string());
  }
  if (std::strcmp(name, "integer") == 0) return nlohmann::json(std::strtoll(node.text().as_string(), nullptr, 10));
  if (std::strcmp(name, "real") == 0) return nlohmann::json(std::strtod(node.text().as_string(), nullptr));
  if (std::strcmp(name, "true") == 0) return nlohmann::json(true);
  if (std::strcmp(name, "false") == 0) return nlohmann::json(false);
  return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> readPropertyList(const std::filesystem::path& file) {
  pugi::xml_document document;
  if (!document.load_file(file.c_str())) return std::nullopt;
  auto plist = document.child("plist");
  if (!plist) return std::nullopt;
  for (auto child : plist.children()) {
    if (child.type() == pugi::node_element) return convert(child);
  }
  return std::nullopt;
}

}  // namespace platform
