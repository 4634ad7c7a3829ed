#pragma once

#include <string>
#include <vector>

namespace wandora {

// File moves used by downloads and package installation. Errors are not
// reported (callers notice missing files on their own); they are logged.
class WDRFileOper {
 public:
  static void renameFile(const std::string& path, const std::string& newPath);
  // Moves every entry of oldFolder into newFolder under the same name; an
  // entry whose target exists stays where it is. Always true. The targets
  // that were created are added to `moved` when given.
  static bool moveFilesFromOldFolder(const std::string& oldFolder, const std::string& newFolder,
                                     std::vector<std::string>* moved = nullptr);
  // Creates the directory when nothing exists at path; no parents are made.
  static void createFolder(const std::string& path);
};

}  // namespace wandora
