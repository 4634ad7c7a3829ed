#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Storage for secrets only (access tokens and their secrets). Values never
// go to the database, the preferences or the log. Every operation may be
// called from any thread.
class KeyStore {
 public:
  virtual ~KeyStore() = default;
  virtual std::optional<std::string> get(const std::string& key) = 0;
  virtual bool set(const std::string& key, const std::string& secret) = 0;
  // Removing a key that is not there succeeds.
  virtual bool remove(const std::string& key) = 0;
};

// A JSON file readable by its owner only (mode 0600), rewritten through a
// temporary file of the same mode so a crash never leaves half a file.
class FileKeyStore final : public KeyStore {
 public:
  explicit FileKeyStore(std::filesystem::path file);
  std::optional<std::string> get(const std::string& key) override;
  bool set(const std::string& key, const std::string& secret) override;
  bool remove(const std::string& key) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void load();
  bool save();

  std::filesystem::path file_;
  std::mutex mutex_;
  bool loaded_ = false;
  nlohmann::json values_ = nlohmann::json::object();
};

// The desktop's Secret Service through libsecret. Items carry the data area
// in their attributes, so two data areas never share secrets.
class SecretServiceKeyStore final : public KeyStore {
 public:
  explicit SecretServiceKeyStore(std::filesystem::path home);
  std::optional<std::string> get(const std::string& key) override;
  bool set(const std::string& key, const std::string& secret) override;
  bool remove(const std::string& key) override;

  // True when libsecret is built in and a Secret Service answers on the
  // session bus (nothing is started for the question).
  static bool available();

 private:
  std::string home_;
};

// The key store of the current context: the one installed as the service
// "keyStore", else the Secret Service when one runs, else "keystore.json" in
// the data area.
std::shared_ptr<KeyStore> keyStore();
inline constexpr const char* kKeyStoreService = "keyStore";

}  // namespace platform
