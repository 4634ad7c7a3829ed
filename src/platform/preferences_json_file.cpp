#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/Preferences.h"

namespace platform {

JsonFilePreferences::JsonFilePreferences(std::filesystem::path file) : file_(std::move(file)) {
  std::ifstream in(file_);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_object()) {
    stored_ = std::move(parsed);
  } else {
    log().warn("preferences file {} is unreadable; starting empty", file_.string());
  }
}

std::optional<nlohmann::json> JsonFilePreferences::value(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = stored_.find(key); it != stored_.end()) return *it;
  if (auto it = defaults_.find(key); it != defaults_.end()) return *it;
  return std::nullopt;
}

void JsonFilePreferences::setValue(const std::string& key, const nlohmann::json& value) {
  std::lock_guard lock(mutex_);
  stored_[key] = value;
  save();
}

void JsonFilePreferences::removeValue(const std::string& key) {
  std::lock_guard lock(mutex_);
  stored_.erase(key);
  save();
}

void JsonFilePreferences::registerDefaults(const nlohmann::json& defaults) {
  std::lock_guard lock(mutex_);
  if (!defaults.is_object()) return;
  for (auto it = defaults.begin(); it != defaults.end(); ++it)
    defaults_[it.key()] = it.value();
}

void JsonFilePreferences::save() const {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  auto temporary = file_;
  temporary += ".tmp";
  {
    // The text sits in the stream's buffer until it is flushed: a full disk
    // shows only then, and a short file must never replace the good one.
    std::ofstream out(temporary, std::ios::trunc);
    out << stored_.dump(2);
    out.close();
    if (out.fail()) {
      log().error("could not write preferences to {}", temporary.string());
      std::filesystem::remove(temporary, error);
      return;
    }
  }
  std::filesystem::rename(temporary, file_, error);
  if (error) log().error("could not replace preferences file: {}", error.message());
}

}  // namespace platform
