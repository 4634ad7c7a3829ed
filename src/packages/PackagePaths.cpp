/*
 * Turns a server-given package name into paths under the zip folder. Every entry point goes
 * through safeFileName, which keeps only the last component and refuses a name whose file or
 * folder name would be empty, "." or "..". Folder names are the file name minus a fixed
 * four-character extension.
 */
#include "packages/PackagePaths.h"

#include <filesystem>

#include "core/WDRSysConfig.h"

namespace wandora {

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kExtensionLength = 4;

bool isDotName(const std::string& name) {
  return name.empty() || name == "." || name == "..";
}
}  // namespace

std::optional<std::string> PackagePaths::safeFileName(const std::string& name) {
  // A name with an embedded NUL is refused, since the path would end at that byte once it reaches
  // the system.
  if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
  std::string component = lastPathComponent(name);
  // A separator still left after taking the last component refuses the name, backslash included.
  if (component.find('/') != std::string::npos || component.find('\\') != std::string::npos)
    return std::nullopt;
  // More than four characters are needed: "a.zip" passes, ".zip" is refused.
  if (isDotName(component) || component.size() <= kExtensionLength) return std::nullopt;
  // "...zip" is refused because its folder name would be "..", and "..zip" because it would be
  // ".".
  if (isDotName(component.substr(0, component.size() - kExtensionLength))) return std::nullopt;
  return component;
}

std::optional<std::string> PackagePaths::packageFile(const std::string& zipFolder, const std::string& name) {
  auto file = safeFileName(name);
  if (!file || zipFolder.empty()) return std::nullopt;
  return (fs::path(zipFolder) / *file).string();
}

std::optional<std::string> PackagePaths::unpackFolder(const std::string& zipFolder, const std::string& name) {
  auto file = safeFileName(name);
  if (!file || zipFolder.empty()) return std::nullopt;
  // "beijing.zip" in "/data/zip" gives "/data/zip/beijing".
  return (fs::path(zipFolder) / file->substr(0, file->size() - kExtensionLength)).string();
}

std::optional<std::string> PackagePaths::packageFile(const std::string& name) {
  return packageFile(WDRSysConfig::getZipForderPath(), name);
}

std::optional<std::string> PackagePaths::unpackFolder(const std::string& name) {
  return unpackFolder(WDRSysConfig::getZipForderPath(), name);
}

std::optional<std::string> PackagePaths::folderBeside(const std::string& packagePath) {
  fs::path path(packagePath);
  // Only the file name is checked; the parent path is kept as given.
  auto file = safeFileName(path.filename().string());
  if (!file) return std::nullopt;
  return (path.parent_path() / file->substr(0, file->size() - kExtensionLength)).string();
}

}  // namespace wandora
