/*
 * Keeps named secrets as string values in one JSON object file, read lazily on first use and
 * written whole after each change. get, set and remove each hold mutex_ and call load. load reads
 * the file once, and starts empty when the file is missing or is not a JSON object. save writes a
 * 0600 temporary file, syncs it and renames it over the store.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/KeyStore.h"
#include "platform/Log.h"

namespace platform {

FileKeyStore::FileKeyStore(std::filesystem::path file) : file_(std::move(file)) {}

void FileKeyStore::load() {
  if (loaded_) return;
  loaded_ = true;
  std::ifstream in(file_);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  // The false argument turns off exceptions, so bad JSON gives a discarded value that fails
  // is_object.
  auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_object()) {
    values_ = std::move(parsed);
  } else {
    log().warn("key store file {} is unreadable; starting empty", file_.string());
  }
  // A file left readable by others (copied in, restored from a backup) is
  // tightened before anything else is kept in it.
  ::chmod(file_.c_str(), S_IRUSR | S_IWUSR);
}

bool FileKeyStore::save() {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  auto temporary = file_;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    log().error("could not write the key store {}", temporary.string());
    return false;
  }
  // The umask cannot widen 0600, but an existing temporary file keeps its mode.
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  std::string text = values_.dump();
  std::size_t written = 0;
  // write may write only part of the text or be interrupted. The loop continues after EINTR and
  // stops on any other error, which then fails the size check below.
  while (written < text.size()) {
    auto n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  bool ok = written == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    log().error("could not write the key store {}", temporary.string());
    std::filesystem::remove(temporary, error);
    return false;
  }
  std::filesystem::rename(temporary, file_, error);
  if (error) {
    log().error("could not replace the key store {}", file_.string());
    return false;
  }
  return true;
}

std::optional<std::string> FileKeyStore::get(const std::string& key) {
  std::lock_guard lock(mutex_);
  load();
  auto it = values_.find(key);
  // A key that holds a non-string JSON value reads as absent.
  if (it == values_.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool FileKeyStore::set(const std::string& key, const std::string& secret) {
  std::lock_guard lock(mutex_);
  load();
  values_[key] = secret;
  return save();
}

bool FileKeyStore::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  load();
  // Removing an absent key succeeds without rewriting the file.
  if (!values_.contains(key)) return true;
  values_.erase(key);
  return save();
}

}  // namespace platform
