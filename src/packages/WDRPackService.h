#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace wandora {

// City packages on the server and on disk: the package name of a city,
// unpacking a package file and installing an unpacked package.
class WDRPackService {
 public:
  static constexpr const char* kAlertTitle = "温馨提示";
  static constexpr const char* kInstallFailedMessage = "安装数据库文件失败";
  static constexpr const char* kAlertButton = "确定";
  static constexpr const char* kUnzipFailedLog = "解压路径不存在，解压失败";
  static constexpr int kPackType = 3;

  // The package file name the server gives for the city ("name" of the
  // "pack" answer); none when there is no answer or no name. Blocks.
  static std::optional<std::string> getPackName(std::int32_t cityId, int type);

  // Unpacks the archive into target (created when missing), overwriting
  // files. Refuses an empty target, damaged archives and entries that would
  // land outside target; on failure whatever this call created is removed.
  // ranOutOfSpace, when given, tells whether it failed because the device was
  // full (the package is then sound).
  static bool decompressZipFromOldPath(const std::string& zipPath, const std::optional<std::string>& target,
                                       bool* ranOutOfSpace = nullptr);

  // Installs an unpacked package: moves its "img", "icon" and "audio" files
  // into the data area (existing files are kept), imports its JSON in one
  // transaction, deletes the folder and, when given, the package file. The
  // city id, 0 on failure (the user is told). Runs under the install lock.
  static std::int32_t installFiles(const std::string& folder, const std::optional<std::string>& packPath);

  // Shows an alert (title, message, button) on the interface thread. Set by
  // the application; without one the message is only logged.
  using AlertPresenter = std::function<void(const std::string&, const std::string&, const std::string&)>;
  static void setAlertPresenter(AlertPresenter presenter);
};

}  // namespace wandora
