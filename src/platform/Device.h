#pragma once

#include <filesystem>
#include <string>

namespace platform {

class Device {
 public:
  virtual ~Device() = default;
  // Stable identifier of this installation (the same at every start).
  virtual std::string identifier() = 0;
  // Version text of the operating system, e.g. "6.1".
  virtual std::string systemVersion() = 0;
  virtual std::string model() = 0;
};

// Linux: the identifier is made once and kept in "device-id" in the data area;
// the system version is the kernel release's leading "major.minor".
class LinuxDevice final : public Device {
 public:
  explicit LinuxDevice(std::filesystem::path home);
  std::string identifier() override;
  std::string systemVersion() override;
  std::string model() override { return "Linux"; }

 private:
  std::filesystem::path home_;
};

class FakeDevice final : public Device {
 public:
  std::string id = "0123456789abcdef0123456789abcdef01234567";
  std::string version = "6.1";
  std::string modelName = "Linux";
  std::string identifier() override { return id; }
  std::string systemVersion() override { return version; }
  std::string model() override { return modelName; }
};

}  // namespace platform
