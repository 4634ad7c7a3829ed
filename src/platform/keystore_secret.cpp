#include <cstdlib>
#include <filesystem>

#include "platform/KeyStore.h"
#include "platform/Log.h"

#ifdef WANDORA_HAVE_LIBSECRET
#include <gio/gio.h>
#include <libsecret/secret.h>
#endif

namespace platform {

SecretServiceKeyStore::SecretServiceKeyStore(std::filesystem::path home) : home_(home.string()) {}

#ifdef WANDORA_HAVE_LIBSECRET
namespace {

const SecretSchema* schema() {
  static const SecretSchema kSchema = {"org.wandora.Secret",
                                       SECRET_SCHEMA_NONE,
                                       {
                                           {"home", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                           {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                           {"NULL", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       },
                                       0,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr};
  return &kSchema;
}

// Logs a failure without any secret in it and frees the error.
void report(const char* what, GError* error) {
  if (error == nullptr) return;
  log().warn("secret service: {} failed: {}", what, error->message);
  g_error_free(error);
}

}  // namespace

bool SecretServiceKeyStore::available() {
  // Without a session bus address GLib would try to autolaunch a bus; asking
  // must never start anything.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  bool haveAddress = address != nullptr && *address != '\0';
  if (!haveAddress) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    if (runtime == nullptr || !std::filesystem::exists(std::filesystem::path(runtime) / "bus", error))
      return false;
  }
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    if (error != nullptr) g_error_free(error);
    return false;
  }
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000,
      nullptr, &error);
  bool owned = false;
  if (reply != nullptr) {
    gboolean value = FALSE;
    g_variant_get(reply, "(b)", &value);
    owned = value != FALSE;
    g_variant_unref(reply);
  } else if (error != nullptr) {
    g_error_free(error);
  }
  g_object_unref(bus);
  return owned;
}

std::optional<std::string> SecretServiceKeyStore::get(const std::string& key) {
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "home", home_.c_str(), "key",
                                              key.c_str(), nullptr);
  report("lookup", error);
  if (secret == nullptr) return std::nullopt;
  std::string value(secret);
  secret_password_free(secret);
  return value;
}

bool SecretServiceKeyStore::set(const std::string& key, const std::string& secret) {
  GError* error = nullptr;
  std::string label = "wandora: " + key;
  gboolean ok =
      secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                 &error, "home", home_.c_str(), "key", key.c_str(), nullptr);
  report("store", error);
  return ok != FALSE;
}

bool SecretServiceKeyStore::remove(const std::string& key) {
  GError* error = nullptr;
  secret_password_clear_sync(schema(), nullptr, &error, "home", home_.c_str(), "key", key.c_str(), nullptr);
  // Clearing reports FALSE when nothing matched, which is not a failure.
  bool failed = error != nullptr;
  report("clear", error);
  return !failed;
}

#else

bool SecretServiceKeyStore::available() {
  return false;
}
std::optional<std::string> SecretServiceKeyStore::get(const std::string&) {
  return std::nullopt;
}
bool SecretServiceKeyStore::set(const std::string&, const std::string&) {
  return false;
}
bool SecretServiceKeyStore::remove(const std::string&) {
  return false;
}

#endif

}  // namespace platform
