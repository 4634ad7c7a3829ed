// wandora-pack: builds, checks, inspects and installs city packages for the
// people who prepare them.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "PackImport.h"
#include "PackSearch.h"
#include "PackageValidator.h"
#include "packages/ZipArchive.h"

namespace {

namespace fs = std::filesystem;
using wandora::ZipArchive;
using wandora::pack::PackageValidator;

const char* const kUsage =
    "usage: wandora-pack <command> [arguments]\n"
    "\n"
    "commands:\n"
    "  build DIR -o FILE.zip     pack a folder of the ten JSON files and img/, icon/, audio/\n"
    "  validate FILE.zip         check layout, entry names, JSON syntax and required keys\n"
    "  info FILE.zip             print the number of items per file\n"
    "  import FILE.zip --home D  install into the data area D as the application does\n"
    "  search --home D [--city ID] [--also] KEYWORD\n"
    "                            run the application's keyword search on the store of D\n"
    "  index --home D            build or rebuild the keyword search index of the store of D\n"
    "\n"
    "Run 'wandora-pack <command> --help' for a command's details.\n";

const char* const kBuildHelp =
    "usage: wandora-pack build DIR -o FILE.zip\n"
    "Packs every file below DIR into FILE.zip (names relative to DIR), then validates the result.\n"
    "DIR holds city_info.json, the other JSON files and the folders img/, icon/ and audio/.\n"
    "Exit status 1 when the folder cannot be packed or the package has problems.\n";
const char* const kValidateHelp =
    "usage: wandora-pack validate FILE.zip\n"
    "Prints one line per problem: unsafe or symbolic-link entries, unexpected files or folders,\n"
    "a missing city_info.json, files that are not valid JSON (after TAB removal) or of the wrong\n"
    "shape, and entries without the keys the import needs. Exit status 1 when there is any.\n";
const char* const kInfoHelp =
    "usage: wandora-pack info FILE.zip\n"
    "Prints the city and, per JSON file, the number of items; per media folder, the number of files.\n";
const char* const kImportHelp =
    "usage: wandora-pack import FILE.zip --home DIR\n"
    "Unpacks FILE.zip into DIR/Documents/zip and installs it into the database and media folders of\n"
    "the data area DIR, exactly as the application installs a downloaded package (FILE.zip itself\n"
    "is kept). Prints the city id; exit status 1 when the install failed.\n";

const char* const kSearchHelp =
    "usage: wandora-pack search --home DIR [--city ID] [--also] KEYWORD\n"
    "Searches the hotspots of the city ID (default: the current city of DIR) whose name or tag contains\n"
    "KEYWORD, exactly as the application's search does, and prints one line per hit (identifier, TAB,\n"
    "name) in the application's order, then the number of hits and the time the search took.\n"
    "--also then prints the line \"further matches:\" and the matches the application lists after\n"
    "those (by pinyin, initials, traditional characters, full-width forms and letters in any case),\n"
    "in the same way.\n"
    "Exit status 1 when DIR has no store or no city is given or current.\n";
const char* const kIndexHelp =
    "usage: wandora-pack index --home DIR\n"
    "Builds the keyword search index of the store of DIR from its hotspots, replacing any index it\n"
    "has, in one transaction, printing progress. The application builds a missing index by itself at\n"
    "its next start; this command is for stores prepared or repaired by hand.\n";

bool wantsHelp(const std::vector<std::string>& args) {
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

int usageError(const char* help, const std::string& message) {
  std::cerr << "wandora-pack: " << message << "\n" << help;
  return 2;
}

int printProblems(const PackageValidator::Report& report) {
  for (const auto& problem : report.problems)
    std::cout << problem << "\n";
  return report.problems.empty() ? 0 : 1;
}

int build(const std::vector<std::string>& args) {
  if (wantsHelp(args)) return std::cout << kBuildHelp, 0;
  std::string dir, out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size()) {
      out = args[++i];
    } else if (dir.empty()) {
      dir = args[i];
    } else {
      return usageError(kBuildHelp, "unexpected argument " + args[i]);
    }
  }
  if (dir.empty() || out.empty()) return usageError(kBuildHelp, "build needs DIR and -o FILE.zip");
  if (!fs::exists(fs::path(dir) / "city_info.json")) {
    std::cout << dir << ": missing city_info.json\n";
    return 1;
  }
  std::error_code ec;
  fs::remove(out, ec);
  auto result = ZipArchive::create(dir, out);
  if (!result.ok) {
    std::cout << result.error << "\n";
    return 1;
  }
  const int status = printProblems(PackageValidator::check(out));
  if (status == 0) std::cout << out << ": " << result.files.size() << " files\n";
  return status;
}

int validate(const std::vector<std::string>& args) {
  if (wantsHelp(args)) return std::cout << kValidateHelp, 0;
  if (args.size() != 1) return usageError(kValidateHelp, "validate needs exactly one FILE.zip");
  const int status = printProblems(PackageValidator::check(args[0]));
  if (status == 0) std::cout << args[0] << ": ok\n";
  return status;
}

int info(const std::vector<std::string>& args) {
  if (wantsHelp(args)) return std::cout << kInfoHelp, 0;
  if (args.size() != 1) return usageError(kInfoHelp, "info needs exactly one FILE.zip");
  auto report = PackageValidator::check(args[0]);
  if (report.counts.empty()) return printProblems(report);
  if (!report.cityLine.empty()) std::cout << "city: " << report.cityLine << "\n";
  for (const auto& [name, count] : report.counts)
    std::cout << name << ": " << count << "\n";
  if (!report.problems.empty()) std::cout << report.problems.size() << " problems (see validate)\n";
  return 0;
}

int import(const std::vector<std::string>& args) {
  if (wantsHelp(args)) return std::cout << kImportHelp, 0;
  std::string zip, home;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--home" && i + 1 < args.size()) {
      home = args[++i];
    } else if (zip.empty()) {
      zip = args[i];
    } else {
      return usageError(kImportHelp, "unexpected argument " + args[i]);
    }
  }
  if (zip.empty() || home.empty()) return usageError(kImportHelp, "import needs FILE.zip and --home DIR");
  std::string message;
  const auto cityId = wandora::pack::importPackage(zip, home, message);
  if (cityId == 0) {
    std::cout << "import failed: " << message << "\n";
    return 1;
  }
  std::cout << cityId << "\n";
  return 0;
}

int search(const std::vector<std::string>& args) {
  if (wantsHelp(args)) return std::cout << kSearchHelp, 0;
  std::string home;
  std::optional<std::string> keyword;
  std::optional<std::int32_t> city;
  bool also = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--also") {
      also = true;
    } else if (args[i] == "--home" && i + 1 < args.size()) {
      home = args[++i];
    } else if (args[i] == "--city" && i + 1 < args.size()) {
      try {
        city = static_cast<std::int32_t>(std::stol(args[++i]));
      } catch (const std::exception&) {
        return usageError(kSearchHelp, "--city needs a number");
      }
    } else if (!keyword) {
      keyword = args[i];
    } else {
      return usageError(kSearchHelp, "unexpected argument " + args[i]);
    }
  }
  if (home.empty() || !keyword) return usageError(kSearchHelp, "search needs --home DIR and KEYWORD");
  return wandora::pack::searchStore(home, city, *keyword, also, std::cout, std::cerr);
}

int rebuildIndex(const std::vector<std::string>& args) {
  if (wantsHelp(args)) return std::cout << kIndexHelp, 0;
  if (args.size() != 2 || args[0] != "--home") return usageError(kIndexHelp, "index needs --home DIR");
  return wandora::pack::indexStore(args[1], std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return std::cerr << kUsage, 2;
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "help") return std::cout << kUsage, 0;
  if (command == "build") return build(args);
  if (command == "validate") return validate(args);
  if (command == "info") return info(args);
  if (command == "import") return import(args);
  if (command == "search") return search(args);
  if (command == "index") return rebuildIndex(args);
  std::cerr << "wandora-pack: unknown command " << command << "\n" << kUsage;
  return 2;
}
