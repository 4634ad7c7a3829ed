/*
 * Reads and writes zip archives through minizip. list walks the central directory into Entry
 * values, decoding each name as UTF-8 or GB18030, normalising it and marking problems such as
 * encryption, unsupported methods and names given twice. extract refuses the archive when any
 * entry has a problem or an unsafe or escaping name, then reopens it and writes the entries in the
 * same order, checking each parent folder again on disk. readEntry reads one file into memory and
 * create packs a folder's regular files with Deflate. Results carry the error text and, for
 * writes, whether the device was full.
 */
#include "packages/ZipArchive.h"

#include <iconv.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <system_error>

#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace wandora {

namespace fs = std::filesystem;

namespace {

// Each read or write moves at most 256 KiB at a time.
constexpr std::size_t kBufferSize = 256 * 1024;

struct UnzCloser {
  // Lets a unique_ptr close the minizip handle on every return path.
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
  // Mode bits are read only when the made-by host is 3; entries made on other hosts are never
  // taken as links.
  if ((info.version >> 8) != 3) return false;
  // External attributes 0xA1FF0000 give mode 0xA1FF (octal 0120777), a link type, so S_ISLNK is
  // true.
  const auto mode = static_cast<mode_t>(info.external_fa >> 16);
  return S_ISLNK(mode);
}

// General purpose flag bits: bit 0 marks an encrypted entry, bit 11 a name stored as UTF-8.
constexpr unsigned long kEncryptedFlag = 1u << 0;
constexpr unsigned long kUtf8NameFlag = 1u << 11;

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or values
// past U+10FFFF).
bool isUtf8(const std::string& text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  // Each lead byte fixes the sequence length and its payload bits; each continuation byte must be
  // 10xxxxxx and adds six bits.
  for (std::size_t i = 0; i < size;) {
    const unsigned char c = bytes[i];
    std::size_t length = 0;
    std::uint32_t value = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      value = c & 0x07;
    } else {
      // A stray continuation byte or a lead byte above 0xF7 fails the check.
      return false;
    }
    // A sequence cut off by the end of the text is rejected.
    if (i + length > size) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      value = (value << 6) | (bytes[i + k] & 0x3F);
    }
    // The smallest value each length may encode: C0 80 decodes to 0, below 0x80, so it is refused
    // as overlong.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The name read as GB18030 (which covers GBK), the code page Chinese desktop
// zip tools write names in; none when it is not such text.
std::optional<std::string> fromGb18030(const std::string& text) {
  // A fresh converter per call, so no shift state carries over between names.
  iconv_t converter = iconv_open("UTF-8", "GB18030");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in = text;
  // Each input byte yields at most four UTF-8 bytes, so the output cannot run out; the extra four
  // keep the buffer non-empty for an empty name.
  std::string out(text.size() * 4 + 4, '\0');
  char* inPointer = in.data();
  std::size_t inLeft = in.size();
  char* outPointer = out.data();
  std::size_t outLeft = out.size();
  const std::size_t converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  // A failure or left-over input, such as a two-byte character cut short, means the name is not
  // GB18030 text.
  if (converted == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// Bytes a name could not be read from, shown so a person can find the entry.
std::string printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    // Printable ASCII stays; every other byte becomes \xNN, so byte 0xC3 becomes "\xC3".
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    }
  }
  return out;
}

// Takes "." components and repeated "/" out of a name; a leading "/" stays,
// so an absolute name is still seen as one. "./" (some tools store the root
// folder) becomes "".
std::string normalName(const std::string& name, bool directory) {
  std::string out;
  std::size_t start = 0;
  // Runs up to size inclusive so the part after the last "/" is seen: "a//./b/" splits into a, "",
  // ".", b, "" and yields "a/b".
  while (start <= name.size()) {
    auto end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (!part.empty() && part != ".") out += (out.empty() ? "" : "/") + part;
    start = end + 1;
  }
  // The leading slash is put back so "/x" stays "/x" for unsafeEntryName to refuse; ".." parts are
  // likewise kept for it.
  if (!name.empty() && name.front() == '/') out.insert(0, "/");
  // Directory names get one trailing slash, so "a/b" as a directory becomes "a/b/".
  if (directory && !out.empty() && out != "/") out += '/';
  return out;
}

// Names a few compression method ids for the error text; any other id is shown by its number
// alone.
const char* methodName(int method) {
  switch (method) {
    case 12:
      return ", BZip2";
    case 14:
      return ", LZMA";
    case 93:
      return ", Zstandard";
    case 95:
      return ", XZ";
    case 9:
      return ", Deflate64";
    default:
      return "";
  }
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
  // A name longer than the buffer is cut to 4095 bytes, even though size_filename gives its full
  // length.
  entry.storedName.assign(nameBuffer, std::min<std::size_t>(info.size_filename, sizeof nameBuffer - 1));
  entry.size = info.uncompressed_size;
  // Directories are recognised only by a trailing "/" in the stored name.
  entry.directory = !entry.storedName.empty() && entry.storedName.back() == '/';
  entry.symlink = isSymlink(info);
  entry.method = static_cast<int>(info.compression_method);
  std::optional<std::string> text;
  // A name valid as UTF-8 is taken as it is; only a name without the UTF-8 flag is tried as
  // GB18030, so a flagged name that fails the check stays undecoded.
  if (isUtf8(entry.storedName))
    text = entry.storedName;
  else if (!(info.flag & kUtf8NameFlag))
    text = fromGb18030(entry.storedName);
  // Still returned, with a problem, so list carries on and extract refuses the archive later.
  if (!text) {
    entry.name = printable(entry.storedName);
    entry.problem = "entry name is neither UTF-8 nor GB18030 text: " + entry.name;
    return entry;
  }
  entry.name = normalName(*text, entry.directory);
  // Encryption and method are checked only for files; directories hold no data.
  if (entry.directory) return entry;
  if (info.flag & kEncryptedFlag) {
    entry.problem = "encrypted entry refused: " + entry.name;
  } else if (entry.method != ZipArchive::kStored && entry.method != ZipArchive::kDeflated) {
    entry.problem = "entry compressed with a method that cannot be unpacked (" +
                    std::to_string(entry.method) + methodName(entry.method) + "): " + entry.name;
  }
  return entry;
}

// Moves the archive's cursor to the entry at index; false when it is not there.
bool goToEntry(void* handle, std::size_t index) {
  // Walks from the first entry each time, so reaching index n takes n steps.
  int status = unzGoToFirstFile(handle);
  for (std::size_t i = 0; status == UNZ_OK && i < index; ++i)
    status = unzGoToNextFile(handle);
  return status == UNZ_OK;
}

// True when path lies inside root (both absolute and lexically normal).
bool isInside(const fs::path& root, const fs::path& path) {
  // Compared part by part: root /data/t contains /data/t/x but not /data/tx, since "tx" is not
  // "t".
  auto r = root.begin();
  auto p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // trailing separator of root
    if (p == path.end() || *r != *p) return false;
  }
  return true;
}

bool outOfSpace(int error) {
  // A full device and an exceeded quota both count as out of space.
  return error == ENOSPC || error == EDQUOT;
}

// Writes the current entry to file. A write that fails is told apart from
// damaged data: when the device is full, noSpace is set and the message says
// so (the package itself is sound).
bool writeCurrent(void* handle, const fs::path& file, std::vector<char>& buffer, std::string& error,
                  bool& noSpace) {
  if (unzOpenCurrentFile(handle) != UNZ_OK) {
    error = "cannot open entry";
    return false;
  }
  std::error_code ec;
  // Never write through a link that happens to sit where the file goes.
  if (fs::is_symlink(fs::symlink_status(file, ec))) fs::remove(file, ec);
  // Truncates any earlier file of the same name, so extraction overwrites.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    // errno is read at once, before another call can change it.
    noSpace = outOfSpace(errno);
    unzCloseCurrentFile(handle);
    error = (noSpace ? "no space left on the device: cannot write " : "cannot write ") + file.string();
    return false;
  }
  int read = 0;
  int writeError = 0;
  while ((read = unzReadCurrentFile(handle, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
    // Cleared so a failed write that sets no errno is not taken for a full device.
    errno = 0;
    out.write(buffer.data(), read);
    if (!out) {
      writeError = errno;
      break;
    }
  }
  // Closing the entry also checks its CRC; it runs even after a write failure so the entry is
  // always closed.
  const int closed = unzCloseCurrentFile(handle);
  if (out) {
    errno = 0;
    // Closing flushes buffered data, so a full device can first show here.
    out.close();
    if (!out) writeError = errno;
  }
  // A write failure is reported ahead of damaged data, since the file is incomplete either way.
  if (!out) {
    noSpace = outOfSpace(writeError);
    error = (noSpace ? "no space left on the device: cannot write " : "cannot write ") + file.string();
    return false;
  }
  if (read < 0 || closed != UNZ_OK) {
    // Data that reads without error but fails the CRC gives "checksum mismatch".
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
    // An entry header that cannot be read refuses the whole archive.
    auto entry = currentEntry(handle.get(), error);
    if (!entry) return std::nullopt;
    entries.push_back(std::move(*entry));
    status = unzGoToNextFile(handle.get());
  }
  // A complete directory ends the loop with UNZ_END_OF_LIST_OF_FILE; any other status means it was
  // cut short.
  if (status != UNZ_END_OF_LIST_OF_FILE) {
    if (error) *error = "damaged central directory";
    return std::nullopt;
  }
  // A file given twice would be unpacked as whichever copy comes last, while
  // a reader looking it up finds the first.
  std::set<std::string> files;
  for (auto& entry : entries) {
    // Directories may repeat, and entries already marked keep their first problem.
    if (entry.directory || !entry.problem.empty()) continue;
    // The second and later copies of a name get the problem; the first stays clean.
    if (!files.insert(entry.name).second) entry.problem = "entry given twice: " + entry.name;
  }
  return entries;
}

std::optional<std::string> ZipArchive::firstEntryProblem(const std::vector<Entry>& entries) {
  // In archive order, so the problem reported is the earliest one.
  for (const auto& entry : entries) {
    if (!entry.problem.empty()) return entry.problem;
  }
  return std::nullopt;
}

std::optional<std::string> ZipArchive::unsafeEntryName(const std::string& name) {
  if (name.empty()) return "empty entry name";
  if (name.find('\0') != std::string::npos) return "entry name holds a NUL byte";
  if (name.find('\\') != std::string::npos) return "entry name holds a backslash: " + name;
  // Absolute names, drive letters such as "C:" and backslashes are refused whatever the host.
  if (name.front() == '/') return "absolute entry name: " + name;
  if (name.size() >= 2 && name[1] == ':') return "entry name with a drive letter: " + name;
  std::size_t start = 0;
  // Each part between slashes is compared whole: "a/../b" is refused, "a/..b" is not.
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
  // Listing first means an unreadable archive or damaged directory fails before any folder is
  // created.
  auto entries = list(zip, &error);
  if (!entries) {
    result.error = error;
    return result;
  }
  std::error_code ec;
  fs::create_directories(target, ec);
  // The folder exists before canonicalising, so links in its path are resolved and root is the
  // real folder.
  const fs::path root = fs::weakly_canonical(target, ec);
  if (ec || !fs::is_directory(root, ec)) {
    result.error = "cannot create folder " + target.string();
    return result;
  }
  // Check every entry before writing anything.
  if (auto problem = firstEntryProblem(*entries)) {
    result.error = *problem;
    return result;
  }
  for (const auto& entry : *entries) {
    if (entry.directory && entry.name.empty()) continue;  // the root folder ("./")
    if (auto problem = unsafeEntryName(entry.name)) {
      result.error = *problem;
      return result;
    }
    if (entry.symlink) {
      result.error = "symbolic link entry refused: " + entry.name;
      return result;
    }
    // A lexical check on the joined name against the canonical root; links on disk are checked per
    // file during writing.
    if (!isInside(root, (root / entry.name).lexically_normal())) {
      result.error = "entry name leaves the folder: " + entry.name;
      return result;
    }
  }

  // Reopened and walked in step with entries, which list built in the same directory order, so
  // each entry matches the cursor position.
  auto handle = openZip(zip);
  std::vector<char> buffer(kBufferSize);
  int status = unzGoToFirstFile(handle.get());
  for (const auto& entry : *entries) {
    // A cursor that ends before the list does means the archive no longer matches its listing.
    if (status != UNZ_OK) {
      result.error = "damaged archive";
      return result;
    }
    const fs::path path = (root / entry.name).lexically_normal();
    if (entry.directory && entry.name.empty()) {
      // the root folder: already there
    } else if (entry.directory) {
      fs::create_directories(path, ec);
      // Only a full device stops here; other folder errors are left to the checks and writes that
      // follow.
      if (ec && outOfSpace(ec.value())) {
        result.noSpace = true;
        result.error = "no space left on the device: cannot create " + entry.name;
        return result;
      }
    } else {
      fs::create_directories(path.parent_path(), ec);
      if (ec && outOfSpace(ec.value())) {
        result.noSpace = true;
        result.error = "no space left on the device: cannot create the folder of " + entry.name;
        return result;
      }
      // A folder already in place must still resolve inside the target
      // (a pre-existing link to elsewhere is not followed).
      const auto parent = fs::weakly_canonical(path.parent_path(), ec);
      if (ec || !isInside(root, parent)) {
        result.error = "entry folder resolves outside the target: " + entry.name;
        return result;
      }
      if (!writeCurrent(handle.get(), path, buffer, error, result.noSpace)) {
        result.error = error + ": " + entry.name;
        return result;
      }
      // Only files go into result.files, under their normalised names.
      result.files.push_back(entry.name);
    }
    status = unzGoToNextFile(handle.get());
  }
  result.ok = true;
  return result;
}

std::optional<std::string> ZipArchive::readEntry(const fs::path& zip, const std::string& name,
                                                 std::string* error) {
  auto entries = list(zip, error);
  if (!entries) return std::nullopt;
  std::optional<std::size_t> index;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const auto& entry = (*entries)[i];
    // Directories are skipped and names compared in their normalised form.
    if (entry.directory || entry.name != name) continue;
    // Later copies of a name carry the duplicate problem, so a name given twice refuses the read.
    if (!entry.problem.empty()) {
      if (error) *error = entry.problem;
      return std::nullopt;
    }
    // The first match is kept; the loop goes on only to find problems in later copies.
    if (!index) index = i;
  }
  if (!index) {
    if (error) *error = "missing " + name;
    return std::nullopt;
  }
  auto handle = openZip(zip);
  // index counts every entry, directories included, which matches the order goToEntry steps
  // through.
  if (!handle || !goToEntry(handle.get(), *index) || unzOpenCurrentFile(handle.get()) != UNZ_OK) {
    if (error) *error = "cannot open " + name;
    return std::nullopt;
  }
  std::string text;
  std::vector<char> buffer(kBufferSize);
  int read = 0;
  // The whole entry is read into memory, however large.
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
  // An error ends the walk quietly; files found up to then are still packed.
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Symbolic links are left out, so packing never follows them out of the folder.
    if (it->is_regular_file(ec) && !it->is_symlink(ec)) files.push_back(it->path());
  }
  // Sorted so the same folder always packs in the same entry order.
  std::sort(files.begin(), files.end());
  zipFile out = zipOpen64(zip.c_str(), APPEND_STATUS_CREATE);
  if (!out) {
    result.error = "cannot create " + zip.string();
    return result;
  }
  std::vector<char> buffer(kBufferSize);
  bool ok = true;
  for (const auto& file : files) {
    // The generic form uses "/" separators, as zip names require.
    const std::string name = fs::relative(file, folder, ec).generic_string();
    zip_fileinfo info{};
    // A regular file with mode 0644 in the upper half, where isSymlink reads modes from.
    info.external_fa = (static_cast<uLong>(S_IFREG | 0644)) << 16;
    const auto size = fs::file_size(file, ec);
    if (zipOpenNewFileInZip64(out, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, size >= 0xffffffffULL ? 1 : 0) != ZIP_OK) {
      result.error = "cannot add " + name;
      ok = false;
      break;
    }
    std::ifstream in(file, std::ios::binary);
    // Reads until the stream fails; gcount still passes on the last partial chunk.
    while (in) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      const auto got = in.gcount();
      if (got > 0 && zipWriteInFileInZip(out, buffer.data(), static_cast<unsigned>(got)) != ZIP_OK) {
        ok = false;
        break;
      }
    }
    // Closed even after a failed write, so the archive itself can still be closed.
    zipCloseFileInZip(out);
    if (!ok) {
      result.error = "cannot write " + name;
      break;
    }
    result.files.push_back(name);
  }
  // A close failure counts only when nothing failed before, so the first error text stays.
  if (zipClose(out, nullptr) != ZIP_OK && ok) {
    result.error = "cannot finish " + zip.string();
    ok = false;
  }
  // On any failure the partial archive is removed.
  if (!ok) fs::remove(zip, ec);
  result.ok = ok;
  return result;
}

}  // namespace wandora
