#pragma once

#include <mutex>

namespace wandora {

// The one lock every package install takes (downloads, the seed package and
// online imports of city information): installs share the images and audio
// folders and write the same tables, so they run one at a time.
class InstallLock {
 public:
  static std::mutex& mutex() {
    static std::mutex instance;
    return instance;
  }
};

}  // namespace wandora
