#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wandora {

// Reading and writing zip archives (minizip). Extraction is confined to its
// target folder: absolute names, ".." components, backslashes and symbolic
// links are refused before anything is written.
class ZipArchive {
 public:
  struct Entry {
    std::string name;  // as stored in the archive ("img/a.jpg", "img/")
    std::uint64_t size = 0;
    bool directory = false;
    bool symlink = false;
  };

  struct Result {
    bool ok = false;
    std::string error;               // one line saying what went wrong
    std::vector<std::string> files;  // relative names of the files written
  };

  // Every entry of the archive; none when it cannot be opened or its central
  // directory is damaged (error says why).
  static std::optional<std::vector<Entry>> list(const std::filesystem::path& zip,
                                                std::string* error = nullptr);

  // The problem with an entry name, or none when it is safe to extract.
  static std::optional<std::string> unsafeEntryName(const std::string& name);

  // Unpacks every entry under target (created when missing), overwriting
  // existing files. All names are checked first, so a refused entry means
  // nothing was written at all.
  static Result extract(const std::filesystem::path& zip, const std::filesystem::path& target);

  // Reads one entry into memory (used by the package tool); none when the
  // entry is missing or damaged.
  static std::optional<std::string> readEntry(const std::filesystem::path& zip, const std::string& name,
                                              std::string* error = nullptr);

  // Writes a new archive holding every file below folder, named by their path
  // relative to it with "/" separators. Symbolic links are not followed.
  static Result create(const std::filesystem::path& folder, const std::filesystem::path& zip);
};

}  // namespace wandora
