#include "packages/ZipArchive.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <system_error>

#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace wandora {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

struct UnzCloser {
  void operator()(void* handle) const {
    if (handle) unzClose(handle);
  }
};
using UnzHandle = std::unique_ptr<void, UnzCloser>;

UnzHandle openZip(const fs::path& zip) {
  return UnzHandle(unzOpen64(zip.c_str()));
}

// Unix file mode kept in the upper half of the external attributes by zip
// tools on Unix-like systems (made-by host 3).
bool isSymlink(const unz_file_info64& info) {
  if ((info.version >> 8) != 3) return false;
  const auto mode = static_cast<mode_t>(info.external_fa >> 16);
  return S_ISLNK(mode);
}

std::optional<ZipArchive::Entry> currentEntry(void* handle, std::string* error) {
  unz_file_info64 info{};
  char nameBuffer[4096];
  if (unzGetCurrentFileInfo64(handle, &info, nameBuffer, sizeof nameBuffer, nullptr, 0, nullptr, 0) !=
      UNZ_OK) {
    if (error) *error = "damaged entry header";
    return std::nullopt;
  }
  ZipArchive::Entry entry;
  entry.name.assign(nameBuffer, std::min<std::size_t>(info.size_filename, sizeof nameBuffer - 1));
  entry.size = info.uncompressed_size;
  entry.directory = !entry.name.empty() && entry.name.back() == '/';
  entry.symlink = isSymlink(info);
  return entry;
}

// True when path lies inside root (both absolute and lexically normal).
bool isInside(const fs::path& root, const fs::path& path) {
  auto r = root.begin();
  auto p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // trailing separator of root
    if (p == path.end() || *r != *p) return false;
  }
  return true;
}

bool writeCurrent(void* handle, const fs::path& file, std::vector<char>& buffer, std::string& error) {
  if (unzOpenCurrentFile(handle) != UNZ_OK) {
    error = "cannot open entry";
    return false;
  }
  std::error_code ec;
  // Never write through a link that happens to sit where the file goes.
  if (fs::is_symlink(fs::symlink_status(file, ec))) fs::remove(file, ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    unzCloseCurrentFile(handle);
    error = "cannot write " + file.string();
    return false;
  }
  int read = 0;
  while ((read = unzReadCurrentFile(handle, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
    out.write(buffer.data(), read);
  }
  const int closed = unzCloseCurrentFile(handle);
  out.close();
  if (read < 0 || closed != UNZ_OK || !out) {
    error = closed == UNZ_CRCERROR ? "checksum mismatch" : "damaged data";
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<ZipArchive::Entry>> ZipArchive::list(const fs::path& zip, std::string* error) {
  auto handle = openZip(zip);
  if (!handle) {
    if (error) *error = "not a zip archive or unreadable: " + zip.string();
    return std::nullopt;
  }
  std::vector<Entry> entries;
  int status = unzGoToFirstFile(handle.get());
  while (status == UNZ_OK) {
    auto entry = currentEntry(handle.get(), error);
    if (!entry) return std::nullopt;
    entries.push_back(std::move(*entry));
    status = unzGoToNextFile(handle.get());
  }
  if (status != UNZ_END_OF_LIST_OF_FILE) {
    if (error) *error = "damaged central directory";
    return std::nullopt;
  }
  return entries;
}

std::optional<std::string> ZipArchive::unsafeEntryName(const std::string& name) {
  if (name.empty()) return "empty entry name";
  if (name.find('\0') != std::string::npos) return "entry name holds a NUL byte";
  if (name.find('\\') != std::string::npos) return "entry name holds a backslash: " + name;
  if (name.front() == '/') return "absolute entry name: " + name;
  if (name.size() >= 2 && name[1] == ':') return "entry name with a drive letter: " + name;
  std::size_t start = 0;
  while (start <= name.size()) {
    auto end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) {
      return "entry name leaves the folder: " + name;
    }
    start = end + 1;
  }
  return std::nullopt;
}

ZipArchive::Result ZipArchive::extract(const fs::path& zip, const fs::path& target) {
  Result result;
  std::string error;
  auto entries = list(zip, &error);
  if (!entries) {
    result.error = error;
    return result;
  }
  std::error_code ec;
  fs::create_directories(target, ec);
  const fs::path root = fs::weakly_canonical(target, ec);
  if (ec || !fs::is_directory(root, ec)) {
    result.error = "cannot create folder " + target.string();
    return result;
  }
  // Check every name before writing anything.
  for (const auto& entry : *entries) {
    if (auto problem = unsafeEntryName(entry.name)) {
      result.error = *problem;
      return result;
    }
    if (entry.symlink) {
      result.error = "symbolic link entry refused: " + entry.name;
      return result;
    }
    if (!isInside(root, (root / entry.name).lexically_normal())) {
      result.error = "entry name leaves the folder: " + entry.name;
      return result;
    }
  }

  auto handle = openZip(zip);
  std::vector<char> buffer(kBufferSize);
  int status = unzGoToFirstFile(handle.get());
  for (const auto& entry : *entries) {
    if (status != UNZ_OK) {
      result.error = "damaged archive";
      return result;
    }
    const fs::path path = (root / entry.name).lexically_normal();
    if (entry.directory) {
      fs::create_directories(path, ec);
    } else {
      fs::create_directories(path.parent_path(), ec);
      // A folder already in place must still resolve inside the target
      // (a pre-existing link to elsewhere is not followed).
      const auto parent = fs::weakly_canonical(path.parent_path(), ec);
      if (ec || !isInside(root, parent)) {
        result.error = "entry folder resolves outside the target: " + entry.name;
        return result;
      }
      if (!writeCurrent(handle.get(), path, buffer, error)) {
        result.error = error + ": " + entry.name;
        return result;
      }
      result.files.push_back(entry.name);
    }
    status = unzGoToNextFile(handle.get());
  }
  result.ok = true;
  return result;
}

std::optional<std::string> ZipArchive::readEntry(const fs::path& zip, const std::string& name,
                                                 std::string* error) {
  auto handle = openZip(zip);
  if (!handle) {
    if (error) *error = "not a zip archive or unreadable: " + zip.string();
    return std::nullopt;
  }
  if (unzLocateFile(handle.get(), name.c_str(), 1) != UNZ_OK) {
    if (error) *error = "missing " + name;
    return std::nullopt;
  }
  if (unzOpenCurrentFile(handle.get()) != UNZ_OK) {
    if (error) *error = "cannot open " + name;
    return std::nullopt;
  }
  std::string text;
  std::vector<char> buffer(kBufferSize);
  int read = 0;
  while ((read = unzReadCurrentFile(handle.get(), buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
    text.append(buffer.data(), read);
  }
  const int closed = unzCloseCurrentFile(handle.get());
  if (read < 0 || closed != UNZ_OK) {
    if (error) *error = "damaged data in " + name;
    return std::nullopt;
  }
  return text;
}

ZipArchive::Result ZipArchive::create(const fs::path& folder, const fs::path& zip) {
  Result result;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    result.error = "not a folder: " + folder.string();
    return result;
  }
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && !it->is_symlink(ec)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  zipFile out = zipOpen64(zip.c_str(), APPEND_STATUS_CREATE);
  if (!out) {
    result.error = "cannot create " + zip.string();
    return result;
  }
  std::vector<char> buffer(kBufferSize);
  bool ok = true;
  for (const auto& file : files) {
    const std::string name = fs::relative(file, folder, ec).generic_string();
    zip_fileinfo info{};
    info.external_fa = (static_cast<uLong>(S_IFREG | 0644)) << 16;
    const auto size = fs::file_size(file, ec);
    if (zipOpenNewFileInZip64(out, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, size >= 0xffffffffULL ? 1 : 0) != ZIP_OK) {
      result.error = "cannot add " + name;
      ok = false;
      break;
    }
    std::ifstream in(file, std::ios::binary);
    while (in) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      const auto got = in.gcount();
      if (got > 0 && zipWriteInFileInZip(out, buffer.data(), static_cast<unsigned>(got)) != ZIP_OK) {
        ok = false;
        break;
      }
    }
    zipCloseFileInZip(out);
    if (!ok) {
      result.error = "cannot write " + name;
      break;
    }
    result.files.push_back(name);
  }
  if (zipClose(out, nullptr) != ZIP_OK && ok) {
    result.error = "cannot finish " + zip.string();
    ok = false;
  }
  if (!ok) fs::remove(zip, ec);
  result.ok = ok;
  return result;
}

}  // namespace wandora
