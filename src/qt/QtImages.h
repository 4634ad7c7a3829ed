#pragma once

#include <QPixmap>
#include <QString>
#include <filesystem>
#include <map>
#include <string>

#include "ui/Style.h"

namespace qt {

// Pictures of the model as pixmaps: resource names are looked up in the
// resources folder (and its images/ folder), files by path, bytes decoded.
// A picture that cannot be found or decoded comes back null; painters draw a
// neutral placeholder instead.
class QtImages {
 public:
  static QtImages& shared();

  QPixmap pixmap(const ui::Image& image);
  void setResourceRoot(std::filesystem::path root) { root_ = std::move(root); }

 private:
  std::filesystem::path root_;
  std::map<std::string, QPixmap> cache_;
};

}  // namespace qt
