#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Per-user preference store with registered defaults: a stored value wins
// over a default; neither gives none.
class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual std::optional<nlohmann::json> value(const std::string& key) const = 0;
  virtual void setValue(const std::string& key, const nlohmann::json& value) = 0;
  virtual void removeValue(const std::string& key) = 0;
  virtual void registerDefaults(const nlohmann::json& defaults) = 0;
};

// Preferences kept in a JSON file, rewritten (via a temporary file and a
// rename) on every change so a crash never leaves a half-written file.
class JsonFilePreferences final : public Preferences {
 public:
  explicit JsonFilePreferences(std::filesystem::path file);
  std::optional<nlohmann::json> value(const std::string& key) const override;
  void setValue(const std::string& key, const nlohmann::json& value) override;
  void removeValue(const std::string& key) override;
  void registerDefaults(const nlohmann::json& defaults) override;

 private:
  void save() const;

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  nlohmann::json stored_ = nlohmann::json::object();
  nlohmann::json defaults_ = nlohmann::json::object();
};

}  // namespace platform
