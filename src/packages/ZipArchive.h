#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wandora {

// Reading and writing zip archives (minizip). Extraction is confined to its
// target folder: absolute names, ".." components, backslashes and symbolic
// links are refused before anything is written. So is every entry the
// library cannot unpack faithfully (a compression method it does not
// decompress, encryption), a name that cannot be read as text, and a file
// given twice: an archive is unpacked whole or not at all.
class ZipArchive {
 public:
  // Compression methods the zip library decompresses.
  static constexpr int kStored = 0;
  static constexpr int kDeflated = 8;

  struct Entry {
    // UTF-8, with "." components and repeated "/" taken out ("./img/a.jpg"
    // is "img/a.jpg"); a folder keeps its trailing "/". Names written in the
    // Chinese code page without the UTF-8 flag are read as GB18030.
    std::string name;
    std::string storedName;  // the bytes as stored in the archive
    std::uint64_t size = 0;
    bool directory = false;
    bool symlink = false;
    int method = kStored;
    std::string problem;  // why the entry cannot be unpacked; empty when it can
  };

  struct Result {
    bool ok = false;
    std::string error;               // one line saying what went wrong
    bool noSpace = false;            // the device ran out of space while writing
    std::vector<std::string> files;  // relative names of the files written
  };

  // Every entry of the archive; none when it cannot be opened or its central
  // directory is damaged (error says why).
  static std::optional<std::vector<Entry>> list(const std::filesystem::path& zip,
                                                std::string* error = nullptr);

  // The first entry that cannot be unpacked, as one line naming it (its
  // method, encryption, name or repetition); none when all can.
  static std::optional<std::string> firstEntryProblem(const std::vector<Entry>& entries);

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
