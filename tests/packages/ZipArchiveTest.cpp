/*
 * Exercises ZipArchive's create, list, extract and readEntry, the entry-name check
 * unsafeEntryName, WDRPackService::decompressZipFromOldPath and PackagePaths' folder naming.
 * Archives are written under each test's TestContext home, either by ZipArchive::create, by the
 * fixture helpers writeRawZip and FixturePackage, or by minizip directly. setMethod patches an
 * entry's method field after the archive is written. Across the tests, a refused or damaged
 * archive makes decompressZipFromOldPath return false and leaves no target folder, and the problem
 * is logged. One test forks a child into its own mount namespace so that it can unpack onto a
 * small memory file system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <minizip/zip.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PackageFixture.h"
#include "packages/PackagePaths.h"
#include "packages/WDRPackService.h"
#include "packages/ZipArchive.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeRawZip;

TEST(ZipArchiveTest, CreateAndExtractRoundTripKeepsFoldersAndBytes) {
  platform::testing::TestContext test;
  const auto source = test.home() / "src";
  // Byte i is i*7 mod 251, so the values run through 0..250 and include zero bytes; the round trip
  // must keep them exactly.
  std::string binary(70000, '\0');
  for (std::size_t i = 0; i < binary.size(); ++i)
    binary[i] = static_cast<char>(i * 7 % 251);
  fs::create_directories(source / "img" / "deep");
  std::ofstream(source / "city_info.json") << R"({"id":1})";
  std::ofstream(source / "img" / "deep" / "a.bin", std::ios::binary) << binary;

  auto created = ZipArchive::create(source, test.home() / "p.zip");
  ASSERT_TRUE(created.ok) << created.error;
  auto entries = ZipArchive::list(test.home() / "p.zip");
  ASSERT_TRUE(entries);
  // Two files give two entries, so the folders img and img/deep add no entries of their own to
  // what list returns.
  EXPECT_EQ(entries->size(), 2u);

  // Extraction overwrites a file already in the target.
  const auto target = test.home() / "out";
  fs::create_directories(target);
  std::ofstream(target / "city_info.json") << "old";
  // The "old" file already in the target must be replaced by the archive's bytes, as the reads
  // below check.
  auto extracted = ZipArchive::extract(test.home() / "p.zip", target);
  ASSERT_TRUE(extracted.ok) << extracted.error;
  EXPECT_EQ(readFile(target / "img" / "deep" / "a.bin"), binary);
  EXPECT_EQ(readFile(target / "city_info.json"), R"({"id":1})");
  // readEntry reads one entry straight from the archive, with no extraction.
  EXPECT_EQ(ZipArchive::readEntry(test.home() / "p.zip", "city_info.json"), R"({"id":1})");
}

TEST(ZipArchiveTest, EntryNamesThatLeaveTheFolderAreRefused) {
  struct Case {
    const char* name;
    bool safe;
  };
  const Case cases[] = {
      {"city_info.json", true},
      {"img/a.jpg", true},
      {"img/", true},
      {"a..b/c", true},
      {"../evil", false},
      {"img/../../evil", false},
      {"/etc/passwd", false},
      {"C:/windows/evil", false},
      {"img\\..\\..\\evil", false},
      {"..", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // A returned value means a problem was found, so a name is accepted only when nothing comes
    // back. The cases show that ".." counts only as a whole component ("a..b/c" passes), that
    // backslashes act as separators, and that absolute, drive-letter and empty names are refused.
    EXPECT_EQ(!ZipArchive::unsafeEntryName(c.name).has_value(), c.safe) << c.name;
  }
}

TEST(ZipArchiveTest, UnsafeArchivesWriteNothingAnywhere) {
  platform::testing::TestContext test;
  struct Case {
    const char* label;
    std::map<std::string, std::string> entries;
    std::string symlink;
  };
  const Case cases[] = {
      {"dot-dot", {{"city_info.json", "{}"}, {"../outside.txt", "x"}}, ""},
      {"nested dot-dot", {{"a.txt", "a"}, {"img/../../outside.txt", "x"}}, ""},
      {"absolute", {{"a.txt", "a"}, {(test.home() / "outside.txt").string(), "x"}}, ""},
      {"symlink", {{"a.txt", "a"}, {"link", "/etc"}}, "link"},
  };
  for (const auto& c : cases) {
    const auto zip = test.home() / "evil.zip";
    // Every case reuses the same archive path, so the previous case's file is removed first.
    fs::remove(zip);
    writeRawZip(zip, c.entries, c.symlink);
    const auto target = test.home() / "zip" / "evil";
    platform::LogCapture log;
    EXPECT_FALSE(WDRPackService::decompressZipFromOldPath(zip.string(), target.string())) << c.label;
    // After a refusal the target must not exist even in part, and no file may appear in the home
    // or the zip folder.
    EXPECT_FALSE(fs::exists(target)) << c.label;
    EXPECT_FALSE(fs::exists(test.home() / "outside.txt")) << c.label;
    EXPECT_FALSE(fs::exists(test.home() / "zip" / "outside.txt")) << c.label;
    // Each refusal must be logged with text containing "unzip of".
    EXPECT_TRUE(log.contains("unzip of")) << c.label;
  }
}

TEST(ZipArchiveTest, DamagedArchivesFailAndLeaveNoFolder) {
  platform::testing::TestContext test;
  const auto good = test.home() / "good.zip";
  testing::FixturePackage::demoCity().zipTo(good);
  std::string bytes = readFile(good);

  // Not a zip at all (an HTML error page saved as a package).
  const auto html = test.home() / "html.zip";
  std::ofstream(html) << "<html><body>500 Internal Server Error</body></html>";
  // Cut off in the middle.
  const auto truncated = test.home() / "truncated.zip";
  std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  // Compressed data flipped (the central directory is intact).
  const auto flipped = test.home() / "flipped.zip";
  std::string damaged = bytes;
  // Bytes 60 to 399 are XORed. The size check keeps the loop inside a shorter file.
  for (std::size_t i = 60; i < 400 && i < damaged.size(); ++i)
    damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
  std::ofstream(flipped, std::ios::binary) << damaged;

  for (const auto& zip : {html, truncated, flipped}) {
    const auto target = test.home() / "zip" / "broken";
    EXPECT_FALSE(WDRPackService::decompressZipFromOldPath(zip.string(), target.string())) << zip;
    EXPECT_FALSE(fs::exists(target)) << zip;
  }
  // A missing or empty target folder is refused even for a good archive.
  EXPECT_FALSE(WDRPackService::decompressZipFromOldPath(good.string(), std::nullopt));
  EXPECT_FALSE(WDRPackService::decompressZipFromOldPath(good.string(), std::string()));
  EXPECT_TRUE(WDRPackService::decompressZipFromOldPath(good.string(), (test.home() / "zip" / "ok").string()));
}

// Rewrites the compression method recorded for the entry `name` (in its
// local header and its central directory record): minizip writes only the
// methods it can compress, other tools write others.
void setMethod(const fs::path& zip, const std::string& name, int method) {
  std::string bytes;
  {
    std::ifstream in(zip, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  // Scans every offset for a local or central header signature; the at + 46 bound keeps a central
  // record's 46-byte fixed part, the larger of the two, inside the buffer before its fields are
  // read.
  for (std::size_t at = 0; at + 46 < bytes.size(); ++at) {
    const bool local = bytes.compare(at, 4, "PK\x03\x04") == 0;
    const bool central = bytes.compare(at, 4, "PK\x01\x02") == 0;
    if (!local && !central) continue;
    // In the zip format the name follows the 30-byte local header or the 46-byte central record,
    // and its 16-bit length sits at offset 26 or 28 respectively.
    const std::size_t nameAt = at + (local ? 30 : 46);
    const std::size_t length = u16(at + (local ? 26 : 28));
    // Only headers whose stored name equals name exactly are changed, so both the local and the
    // central copy of that entry are patched.
    if (length != name.size() || bytes.compare(nameAt, length, name) != 0) continue;
    const std::size_t methodAt = at + (local ? 8 : 10);
    // The method is a little-endian 16-bit field, at offset 8 in a local header and offset 10 in a
    // central record.
    bytes[methodAt] = static_cast<char>(method & 0xFF);
    bytes[methodAt + 1] = static_cast<char>(method >> 8);
  }
  // The whole file is rewritten. Sizes and CRC stay as minizip wrote them, so only the method
  // differs.
  std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
}

// Entries as other zip tools write them, unpacked on the app's download
// path: a GBK name without the UTF-8 flag lands under its UTF-8 name, "./"
// names lose their "./"; an entry the library cannot unpack (BZip2) or a
// file given twice refuses the whole archive, naming the entry, with nothing
// written.
TEST(ZipArchiveTest, EntriesFromOtherToolsAreUnpackedFaithfullyOrRefusedByName) {
  platform::testing::TestContext test;
  struct Raw {
    std::string name;
    std::string content;
    // Entries left at Z_DEFLATED are compressed by minizip; any other value is written raw and has
    // its method patched afterwards by setMethod.
    int method = Z_DEFLATED;
  };
  auto write = [](const fs::path& zip, const std::vector<Raw>& entries) {
    zipFile out = zipOpen64(zip.c_str(), APPEND_STATUS_CREATE);
    for (const auto& e : entries) {
      zip_fileinfo info{};
      // A raw entry is opened with method 0 and the raw flag set, so its content goes in
      // unchanged. zipCloseFileInZipRaw64 must then be given the size and the CRC32 computed here,
      // because minizip never saw uncompressed data.
      const bool raw = e.method != Z_DEFLATED;
      zipOpenNewFileInZip4_64(out, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                              raw ? 0 : Z_DEFLATED, raw ? 0 : 6, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL,
                              Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0, 0);
      zipWriteInFileInZip(out, e.content.data(), static_cast<unsigned>(e.content.size()));
      if (raw)
        zipCloseFileInZipRaw64(
            out, e.content.size(),
            crc32(0, reinterpret_cast<const Bytef*>(e.content.data()), static_cast<uInt>(e.content.size())));
      else
        zipCloseFileInZip(out);
    }
    zipClose(out, nullptr);
  };
  const fs::path good = test.home() / "good.zip";
  // The "./" names check that the prefix is dropped. The third name is written as bytes without
  // the UTF-8 flag and must come out under the name read below.
  write(good, {{"./", ""}, {"./city_info.json", "{}"}, {"img/\xCE\xF7\xBA\xFE.jpg", "lake"}});
  const fs::path target = test.home() / "zip" / "good";
  ASSERT_TRUE(WDRPackService::decompressZipFromOldPath(good.string(), target.string()));
  EXPECT_EQ(readFile(target / "city_info.json"), "{}");
  EXPECT_EQ(readFile(target / "img" / "西湖.jpg"), "lake");
  EXPECT_EQ(ZipArchive::readEntry(good, "city_info.json"), "{}");

  struct Case {
    const char* label;
    std::vector<Raw> entries;
    const char* named;
  };
  const Case cases[] = {
      {"BZip2", {{"city_info.json", "{}"}, {"img/a.jpg", "BZh91AY&SY", 12}}, "img/a.jpg"},
      {"given twice", {{"hotspot_info.json", "[]"}, {"./hotspot_info.json", "[{"}}, "hotspot_info.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path zip = test.home() / (std::string(c.label) + ".zip");
    write(zip, c.entries);
    for (const auto& e : c.entries)
      if (e.method != Z_DEFLATED) setMethod(zip, e.name, e.method);
    const fs::path folder = test.home() / "zip" / "bad";
    platform::LogCapture log;
    EXPECT_FALSE(WDRPackService::decompressZipFromOldPath(zip.string(), folder.string()));
    EXPECT_FALSE(fs::exists(folder));
    // The entry that caused the refusal must be named both in the log and in the error text from
    // readEntry.
    EXPECT_TRUE(log.contains(c.named));
    std::string error;
    EXPECT_FALSE(ZipArchive::readEntry(zip, c.named, &error));
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

// A device that fills up while a sound package is unpacked: the failure says
// the space ran out (not that the package is damaged), and nothing of the
// unpack stays. Run in a child with a mount namespace of its own, on a
// 256 KB memory file system; skipped where it cannot be mounted.
TEST(ZipArchiveTest, AFullDeviceIsToldApartFromADamagedPackage) {
  platform::testing::TestContext test;
  const auto source = test.home() / "src";
  fs::create_directories(source / "audio");
  // 600000 bytes of content is more than the 256 KB (262144 bytes) mount, so extraction onto it
  // cannot complete.
  std::string noise(600000, '\0');
  for (std::size_t i = 0; i < noise.size(); ++i)
    noise[i] = static_cast<char>((i * 2654435761u) >> 13);
  std::ofstream(source / "city_info.json") << R"({"id":1})";
  std::ofstream(source / "audio" / "a.mp3", std::ios::binary) << noise;
  const auto zip = test.home() / "p.zip";
  ASSERT_TRUE(ZipArchive::create(source, zip).ok);
  const auto small = test.home() / "small";
  fs::create_directories(small);

  // The child reports its outcome only through these _exit codes, which the parent reads with
  // waitpid. 77 marks a child that could not set up the mount.
  enum : int {
    kToldFull = 0,
    kNotFull = 1,
    kUnpacked = 2,
    kNotToldByPackService = 3,
    kLeftFiles = 4,
    kNoMount = 77
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // unshare gives the child its own mount namespace, the recursive private remount keeps new
    // mounts from reaching the parent, and a 256k tmpfs is then mounted over small.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0)
      _exit(kNoMount);
    const auto result = ZipArchive::extract(zip, small / "direct");
    if (result.ok) _exit(kUnpacked);
    // The failure must both set noSpace and contain "no space" in its error text.
    if (!result.noSpace || result.error.find("no space") == std::string::npos) _exit(kNotFull);
    bool full = false;
    // The third argument receives whether the failure came from lack of space; the call must fail
    // and set full.
    if (WDRPackService::decompressZipFromOldPath(zip.string(), (small / "city").string(), &full) || !full)
      _exit(kNotToldByPackService);
    // The failed unpack must leave no city folder behind on the full device.
    if (fs::exists(small / "city")) _exit(kLeftFiles);
    _exit(kToldFull);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code is read only after checking that the child exited normally.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoMount) GTEST_SKIP() << "no memory file system can be mounted here";
  EXPECT_EQ(WEXITSTATUS(status), kToldFull);
  // The same package unpacks where there is room.
  auto whole = ZipArchive::extract(zip, test.home() / "roomy");
  EXPECT_TRUE(whole.ok) << whole.error;
  EXPECT_FALSE(whole.noSpace);
}

TEST(PackagePathsTest, OnlyTheLastComponentOfAUsableNameCounts) {
  struct Case {
    const char* name;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {"hangzhou.zip", "/z/hangzhou"},
      {"packs/2026/hangzhou.zip", "/z/hangzhou"},
      {"../../etc/hangzhou.zip", "/z/hangzhou"},
      {"x.zip", "/z/x"},
      {"", std::nullopt},
      {".", std::nullopt},
      {"..", std::nullopt},
      {"a.zi", std::nullopt},    // under five characters: no folder name left
      {"..zip", std::nullopt},   // folder "."
      {"...zip", std::nullopt},  // folder ".."
      {"dir/..", std::nullopt},
  };
  for (const auto& c : cases) {
    // Only the last component of the name counts, without its four-character ending, placed under
    // "/z". This is why "../../etc/hangzhou.zip" still gives /z/hangzhou. Names too short to leave
    // a folder name, and results of ".", ".." or empty, give nullopt.
    EXPECT_EQ(PackagePaths::unpackFolder("/z", c.name), c.folder) << c.name;
  }
  // packageFile keeps only the file name under the folder; folderBeside drops the ".zip" ending
  // and stays in the same directory.
  EXPECT_EQ(PackagePaths::packageFile("/z", "a/b/hangzhou.zip"), "/z/hangzhou.zip");
  EXPECT_EQ(PackagePaths::folderBeside("/res/seed.zip"), "/res/seed");
}

}  // namespace
}  // namespace wandora
