#pragma once

#include <filesystem>
#include <memory>

#include "core/WDRSysConfig.h"
#include "integration/GuideServerProcess.h"
#include "platform/KeyStore.h"
#include "platform/testing/TestContext.h"
#include "server/WDRAppCache.h"

namespace wandora::testing {

// A fresh client data area that talks to `server`: its addresses and
// microblog emulations configured, a file key store in the home folder, the
// database created and the session cache empty.
inline void prepareClientFor(const GuideServerProcess& server, platform::testing::TestContext& test) {
  auto& c = test.context();
  for (const auto& [key, value] : server.clientConfig())
    c.configOverrides[key] = value;
  c.services[platform::kKeyStoreService] =
      std::make_shared<platform::FileKeyStore>(test.home() / "keystore.json");
  std::filesystem::create_directories(WDRSysConfig::getDocumentsPath());
  WDRSysConfig::initDataBase();
  WDRAppCache::clearCache();
}

}  // namespace wandora::testing
