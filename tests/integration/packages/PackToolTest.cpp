#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <minizip/zip.h>

#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

struct Run {
  int status;
  std::string out;
};

Run pack(const std::string& arguments) {
  const std::string command = std::string(WANDORA_PACK_TOOL) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
    out.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

void writeFiles(const fs::path& dir, const std::map<std::string, std::string>& files) {
  for (const auto& [name, content] : files) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << content;
  }
}

TEST(PackToolTest, BuildValidateInfoAndImport) {
  platform::testing::TestContext test;
  const auto dir = test.home() / "city";
  writeFiles(dir, {{"city_info.json", R"({"id":77,"name":"Testville","cityUpdateDate":"d1"})"},
                   {"hotspot_info.json", R"([{"id":1,"name":"a"},{"id":2,"name":"b"}])"},
                   {"note_info.json", "[{\"id\":5,\"noteTypeId\":1,\"title\":\"tab\there\"}]"},
                   {"img/a.jpg", "jpeg"},
                   {"audio/a.mp3", "mp3"}});
  const auto zip = test.home() / "testville.zip";
  auto built = pack("build " + dir.string() + " -o " + zip.string());
  EXPECT_EQ(built.status, 0) << built.out;
  auto valid = pack("validate " + zip.string());
  EXPECT_EQ(valid.status, 0) << valid.out;
  auto info = pack("info " + zip.string());
  EXPECT_EQ(info.status, 0);
  EXPECT_NE(info.out.find("city: 77 Testville"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("hotspot_info.json: 2"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("img/: 1"), std::string::npos) << info.out;

  const auto home = test.home() / "area";
  auto imported = pack("import " + zip.string() + " --home " + home.string());
  EXPECT_EQ(imported.status, 0) << imported.out;
  EXPECT_EQ(imported.out, "77\n");
  EXPECT_TRUE(fs::exists(home / "Documents" / "images" / "a.jpg"));
  EXPECT_TRUE(fs::exists(zip));  // the user's package stays
  EXPECT_FALSE(fs::exists(home / "Documents" / "zip" / "testville"));

  for (const char* command : {"build", "validate", "info", "import"}) {
    auto help = pack(std::string(command) + " --help");
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_NE(help.out.find(std::string("usage: wandora-pack ") + command), std::string::npos) << command;
  }
}

// The app's keyword search run on an installed store, before and after its
// search index is built: the same hits in the app's order, found literally.
TEST(PackToolTest, SearchAndIndexAnInstalledStore) {
  platform::testing::TestContext test;
  const auto dir = test.home() / "city";
  writeFiles(dir, {{"city_info.json", R"({"id":77,"name":"Testville","cityUpdateDate":"d1"})"},
                   {"hotspot_info.json",
                    R"([{"id":1,"name":"西湖","cityId":77},{"id":2,"name":"灵隐寺","cityId":77},)"
                    R"({"id":3,"name":"西湖边的O'Brien's","cityId":77},)"
                    R"({"id":4,"name":"100% 果汁","cityId":77}])"}});
  const auto zip = test.home() / "testville.zip";
  ASSERT_EQ(pack("build " + dir.string() + " -o " + zip.string()).status, 0);
  const auto home = test.home() / "area";
  ASSERT_EQ(pack("import " + zip.string() + " --home " + home.string()).status, 0);

  auto hitsOf = [&](const std::string& keyword) {
    auto found = pack("search --home " + home.string() + " --city 77 '" + keyword + "'");
    EXPECT_EQ(found.status, 0) << keyword;
    // The hit lines, without the closing count and time.
    const auto last = found.out.rfind('\n', found.out.size() - 2);
    return last == std::string::npos ? std::string() : found.out.substr(0, last + 1);
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"西湖", "1\t西湖\n3\t西湖边的O'Brien's\n"},
      {"灵隐", "2\t灵隐寺\n"},
      {"%", "4\t100% 果汁\n"},
      {"_", ""},
      {"天堂", ""},
  };
  std::vector<std::string> before;
  for (const auto& [keyword, hits] : cases)
    before.push_back(hitsOf(keyword));
  auto indexed = pack("index --home " + home.string());
  EXPECT_EQ(indexed.status, 0) << indexed.out;
  EXPECT_NE(indexed.out.find("indexed 4 of 4 hotspots"), std::string::npos) << indexed.out;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    EXPECT_EQ(before[i], cases[i].second);
    EXPECT_EQ(hitsOf(cases[i].first), cases[i].second) << "the same with the index";
  }
  EXPECT_NE(pack("search --home " + (test.home() / "nowhere").string() + " 西湖").status, 0);

  // --also: the further matches after the search's own lines, which stay as they are.
  auto withFurther = [&](const std::string& keyword) {
    auto found = pack("search --also --home " + home.string() + " --city 77 '" + keyword + "'");
    EXPECT_EQ(found.status, 0) << keyword;
    return found.out;
  };
  const std::string xihu = withFurther("Xi Hu");
  EXPECT_EQ(xihu.find("0 hits in "), 0u) << xihu;
  const auto further = xihu.find("further matches:\n1\t西湖\n3\t西湖边的O'Brien's\n2 further hits in ");
  EXPECT_NE(further, std::string::npos) << xihu;
  const std::string lingyin = withFurther("灵隐");
  EXPECT_EQ(lingyin.find("2\t灵隐寺\n1 hit in "), 0u) << lingyin;
  EXPECT_NE(lingyin.find("further matches:\n0 further hits in "), std::string::npos) << lingyin;
  EXPECT_NE(withFurther("lys").find("further matches:\n2\t灵隐寺\n"), std::string::npos);
  EXPECT_EQ(pack("search --home " + home.string() + " --city 77 lys").out.find("further"), std::string::npos);
}

TEST(PackToolTest, ProblemsAreListedOneLineEachWithAFailingStatus) {
  platform::testing::TestContext test;
  const auto zip = test.home() / "bad.zip";
  zipFile out = zipOpen64(zip.c_str(), APPEND_STATUS_CREATE);
  for (const auto& [name, content] :
       std::map<std::string, std::string>{{"city_info.json", R"({"name":"no id"})"},
                                          {"../escape.txt", "x"},
                                          {"hotspot_info.json", R"([{"name":"no id"}])"},
                                          {"channel.json", "{not json"},
                                          {"readme.txt", "?"}}) {
    zip_fileinfo info{};
    zipOpenNewFileInZip64(out, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
    zipWriteInFileInZip(out, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(out);
  }
  zipClose(out, nullptr);

  auto result = pack("validate " + zip.string());
  EXPECT_EQ(result.status, 1);
  for (const char* expected :
       {"unsafe entry: entry name leaves the folder: ../escape.txt",
        "city_info.json: \"id\" missing or not positive", "hotspot_info.json[0]: \"id\" missing",
        "channel.json: not valid JSON", "unexpected file at the top level: readme.txt"}) {
    EXPECT_NE(result.out.find(std::string(expected) + "\n"), std::string::npos) << expected << "\n"
                                                                                << result.out;
  }
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 5) << result.out;

  auto imported = pack("import " + zip.string() + " --home " + (test.home() / "area").string());
  EXPECT_EQ(imported.status, 1);
  EXPECT_FALSE(fs::exists(test.home() / "area" / "Documents" / "escape.txt"));
  EXPECT_FALSE(fs::exists(test.home() / "area" / "Documents" / "zip" / "escape.txt"));

  std::ofstream(test.home() / "page.zip") << "<html>error</html>";
  auto notZip = pack("validate " + (test.home() / "page.zip").string());
  EXPECT_EQ(notZip.status, 1);
  EXPECT_NE(notZip.out.find("not a zip archive"), std::string::npos);
}

}  // namespace
}  // namespace wandora
