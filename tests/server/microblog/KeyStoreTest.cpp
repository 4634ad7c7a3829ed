/*
 * Checks the file-backed key store and the microblog token layer built on it. The store file stays
 * owner-only across writes and reopening, and the default store falls back to a file in the data
 * area when no Secret Service runs. Legacy tokens move out of the preferences only once, and each
 * service's token is removed on its own. The fixture registers a FileKeyStore under
 * kKeyStoreService in the test context, so WDRMicroblogTokens reads and writes that file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/KeyStore.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "server/microblog/WDRMicroblogTokens.h"

namespace wandora {
namespace {

// Reads the whole file as text, so a search for a secret covers everything written to it.
std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class KeyStoreTest : public ::testing::Test {
 protected:
  KeyStoreTest() {
    store = std::make_shared<platform::FileKeyStore>(test.home() / "keystore.json");
    test.context().services[platform::kKeyStoreService] = store;
  }
  platform::testing::TestContext test;
  std::shared_ptr<platform::FileKeyStore> store;
};

TEST_F(KeyStoreTest, FileStoreIsOwnerOnlyAndSurvivesReopening) {
  ASSERT_TRUE(store->set("a", "secret-1"));
  struct stat info {};
  ASSERT_EQ(::stat(store->file().c_str(), &info), 0);
  // Only the permission bits are compared; 0600 means read and write for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600);

  platform::FileKeyStore reopened(store->file());
  EXPECT_EQ(reopened.get("a"), "secret-1");
  EXPECT_TRUE(reopened.remove("a"));
  // Removing an absent key still reports success, so callers can remove without checking first.
  EXPECT_TRUE(reopened.remove("never there"));
  // A fresh instance on the same file confirms that the removal reached disk.
  EXPECT_FALSE(platform::FileKeyStore(store->file()).get("a").has_value());
}

TEST_F(KeyStoreTest, FileStoreTightensAWidenedFile) {
  ASSERT_TRUE(store->set("a", "1"));
  ::chmod(store->file().c_str(), 0644);
  // Opening the store and reading is enough to bring a file widened to 0644 back to 0600.
  platform::FileKeyStore reopened(store->file());
  EXPECT_EQ(reopened.get("a"), "1");
  struct stat info {};
  ::stat(store->file().c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(KeyStoreTest, DefaultStoreWithoutSecretServiceIsTheDataAreaFile) {
  test.context().services.erase(platform::kKeyStoreService);
  // A running Secret Service would be chosen over the file, so the fallback can only be checked
  // where none is available.
  if (platform::SecretServiceKeyStore::available()) GTEST_SKIP() << "a Secret Service runs here";
  auto chosen = std::dynamic_pointer_cast<platform::FileKeyStore>(platform::keyStore());
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->file(), test.home() / "keystore.json");
}

TEST_F(KeyStoreTest, LegacyTencentTokenMovesOutOfThePreferencesOnce) {
  auto& preferences = *test.context().preferences;
  preferences.setValue("tokenKey", "legacy-key-0123");
  preferences.setValue("tokenSecret", "legacy-secret-4567");
  platform::LogCapture log;

  EXPECT_TRUE(WDRMicroblogTokens::migrateLegacyPreferences());
  auto token = WDRMicroblogTokens::tencent();
  ASSERT_TRUE(token.has_value());
  EXPECT_EQ(token->key, "legacy-key-0123");
  EXPECT_EQ(token->secret, "legacy-secret-4567");
  EXPECT_FALSE(preferences.value("tokenKey").has_value());
  EXPECT_FALSE(preferences.value("tokenSecret").has_value());
  // The preferences file is read as well, since clearing the in-memory values alone could leave
  // the secrets on disk.
  auto preferencesFile = readAll(test.home() / "preferences.json");
  EXPECT_EQ(preferencesFile.find("legacy-key-0123"), std::string::npos);
  EXPECT_EQ(preferencesFile.find("legacy-secret-4567"), std::string::npos);
  // No captured log line may contain the secret.
  for (const auto& line : log.lines())
    EXPECT_EQ(line.find("legacy-secret"), std::string::npos) << line;

  // Later starts find nothing to move, and a newer token is never replaced
  // by stale preferences that reappear (a restored backup).
  EXPECT_FALSE(WDRMicroblogTokens::migrateLegacyPreferences());
  WDRMicroblogTokens::setTencent({"new-key", "new-secret"});
  preferences.setValue("tokenKey", "stale");
  preferences.setValue("tokenSecret", "stale");
  EXPECT_FALSE(WDRMicroblogTokens::migrateLegacyPreferences());
  EXPECT_EQ(WDRMicroblogTokens::tencent()->key, "new-key");
  // The stale values are still taken out of the preferences even though they do not replace the
  // newer token.
  EXPECT_FALSE(preferences.value("tokenKey").has_value());
}

TEST_F(KeyStoreTest, TokensAreRemovedPerService) {
  WDRMicroblogTokens::setTencent({"t", "ts"});
  WDRMicroblogTokens::setNetEase({"n", "ns"});
  // A Sina token carries a uid besides its key; removing one service's token leaves the others in
  // place.
  WDRMicroblogTokens::setSina({"s", "uid", 0});
  WDRMicroblogTokens::removeNetEase();
  EXPECT_FALSE(WDRMicroblogTokens::netEase().has_value());
  EXPECT_TRUE(WDRMicroblogTokens::tencent().has_value());
  ASSERT_TRUE(WDRMicroblogTokens::sina().has_value());
  EXPECT_EQ(WDRMicroblogTokens::sina()->uid, "uid");
  WDRMicroblogTokens::removeTencent();
  WDRMicroblogTokens::removeSina();
  EXPECT_FALSE(WDRMicroblogTokens::tencent().has_value());
  EXPECT_FALSE(WDRMicroblogTokens::sina().has_value());
}

}  // namespace
}  // namespace wandora
