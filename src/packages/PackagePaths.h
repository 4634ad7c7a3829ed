#pragma once

#include <optional>
#include <string>

namespace wandora {

// Where a package named by the server goes. Only the last path component of
// the name is used, and names that could reach outside the zip folder are
// refused, because the unpack folder is later deleted recursively.
class PackagePaths {
 public:
  // The last path component of name when it is usable as a package file name
  // (not empty, not "." or "..", at least five characters so that a folder
  // name remains once the four-character extension is cut off).
  static std::optional<std::string> safeFileName(const std::string& name);

  // Zip folder + safe file name; none for a refused name.
  static std::optional<std::string> packageFile(const std::string& zipFolder, const std::string& name);

  // Zip folder + safe file name without its last four characters; none for a
  // refused name or one whose folder name would be "." or "..".
  static std::optional<std::string> unpackFolder(const std::string& zipFolder, const std::string& name);

  // The same for the current data area's zip folder.
  static std::optional<std::string> packageFile(const std::string& name);
  static std::optional<std::string> unpackFolder(const std::string& name);

  // packagePath without its last four characters (the seed package is
  // unpacked beside itself); none when too short.
  static std::optional<std::string> folderBeside(const std::string& packagePath);
};

}  // namespace wandora
