#include "platform/KeyStore.h"

#include "platform/Context.h"

namespace platform {
namespace {

struct KeyStoreHolder {
  std::shared_ptr<KeyStore> store;
};

}  // namespace

std::shared_ptr<KeyStore> keyStore() {
  auto& context = ctx();
  if (auto installed = context.service<KeyStore>(kKeyStoreService)) return installed;
  auto holder = context.lazy<KeyStoreHolder>("platform.keyStore", [&context]() {
    auto made = std::make_shared<KeyStoreHolder>();
    if (SecretServiceKeyStore::available()) {
      made->store = std::make_shared<SecretServiceKeyStore>(context.home);
    } else {
      made->store = std::make_shared<FileKeyStore>(context.home / "keystore.json");
    }
    return std::shared_ptr<const KeyStoreHolder>(made);
  });
  return holder->store;
}

}  // namespace platform
