// wandora-pack: builds, checks, inspects and installs city packages for the
// people who prepare them.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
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

// Printed for --help, for the help command, and (on stderr) when no command is given.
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
    "Run 'wandora-pack <command> --help' for a command's details, 'wandora-pack --version' for the "
    "version.\n";

// Each command's full help text; addCommand installs it as that subcommand's --help output.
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
    "is kept). Refused while a wandora runs on DIR. Prints the city id; exit status 1 when the\n"
    "install failed or was refused.\n";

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

// One line naming the mistake and where the command is explained.
int usageError(const std::string& command, const std::string& message) {
  // An empty command gives "(wandora-pack --help explains)", and "build" gives "(wandora-pack
  // build --help explains)".
  std::cerr << "wandora-pack: " << message << " (wandora-pack " << (command.empty() ? "" : command + " ")
            << "--help explains)\n";
  // Status 2 marks a command-line mistake, as distinct from status 1 for a failed operation.
  return 2;
}

// Problems go to stdout one per line; the return value is the exit status, 0 when there are none
// and 1 otherwise.
int printProblems(const PackageValidator::Report& report) {
  for (const auto& problem : report.problems)
    std::cout << problem << "\n";
  return report.problems.empty() ? 0 : 1;
}

// What the command line asked for, filled by the parser.
struct Arguments {
  // dir and out are used by build, zip by validate, info and import, and home by import, search
  // and index.
  std::string dir;
  std::string out;
  std::string zip;
  std::string home;
  // Unset unless --city is given, so that searchStore can fall back to the current city.
  std::optional<std::int32_t> city;
  // Optional, so that a missing KEYWORD can be told apart from an empty one.
  std::optional<std::string> keyword;
  bool also = false;
};

int build(const Arguments& a) {
  if (a.dir.empty() || a.out.empty()) return usageError("build", "build needs DIR and -o FILE.zip");
  // Only the presence of city_info.json is checked before packing; everything else is left to the
  // validation after packing.
  if (!fs::exists(fs::path(a.dir) / "city_info.json")) {
    std::cout << a.dir << ": missing city_info.json\n";
    return 1;
  }
  std::error_code ec;
  // Removes any earlier FILE.zip before create writes the new one; through the error_code, a file
  // that does not exist is not an error.
  fs::remove(a.out, ec);
  auto result = ZipArchive::create(a.dir, a.out);
  if (!result.ok) {
    std::cout << result.error << "\n";
    return 1;
  }
  // The freshly written package is validated, and its problems make the status 1 while the zip
  // stays on disk.
  const int status = printProblems(PackageValidator::check(a.out));
  if (status == 0) std::cout << a.out << ": " << result.files.size() << " files\n";
  return status;
}

int validate(const Arguments& a) {
  if (a.zip.empty()) return usageError("validate", "validate needs exactly one FILE.zip");
  const int status = printProblems(PackageValidator::check(a.zip));
  if (status == 0) std::cout << a.zip << ": ok\n";
  return status;
}

int info(const Arguments& a) {
  if (a.zip.empty()) return usageError("info", "info needs exactly one FILE.zip");
  auto report = PackageValidator::check(a.zip);
  // Empty counts mean nothing could be read, for example when the listing failed, so only the
  // problems are printed. Otherwise the status is 0 even when problems exist; only their number is
  // shown.
  if (report.counts.empty()) return printProblems(report);
  if (!report.cityLine.empty()) std::cout << "city: " << report.cityLine << "\n";
  for (const auto& [name, count] : report.counts)
    std::cout << name << ": " << count << "\n";
  if (!report.problems.empty()) std::cout << report.problems.size() << " problems (see validate)\n";
  return 0;
}

int import(const Arguments& a) {
  if (a.zip.empty() || a.home.empty()) return usageError("import", "import needs FILE.zip and --home DIR");
  std::string message;
  const auto cityId = wandora::pack::importPackage(a.zip, a.home, message);
  // importPackage signals failure with city id 0 and puts the reason in message.
  if (cityId == 0) {
    std::cout << "import failed: " << message << "\n";
    return 1;
  }
  std::cout << cityId << "\n";
  return 0;
}

int search(const Arguments& a) {
  // KEYWORD may be the empty string; only its absence is an error.
  if (a.home.empty() || !a.keyword) return usageError("search", "search needs --home DIR and KEYWORD");
  return wandora::pack::searchStore(a.home, a.city, *a.keyword, a.also, std::cout, std::cerr);
}

int rebuildIndex(const Arguments& a) {
  if (a.home.empty()) return usageError("index", "index needs --home DIR");
  return wandora::pack::indexStore(a.home, std::cout, std::cerr);
}

struct Command {
  const char* name;
  // A subcommand's name, its full help text and the function that runs it.
  const char* help;  // printed by --help (the parser's own listing would say less)
  int (*run)(const Arguments&);
};

// One entry per subcommand. main registers each of them and runs the first one the parser marked
// as given.
const Command kCommands[] = {
    {"build", kBuildHelp, build},    {"validate", kValidateHelp, validate},
    {"info", kInfoHelp, info},       {"import", kImportHelp, import},
    {"search", kSearchHelp, search}, {"index", kIndexHelp, rebuildIndex},
};

CLI::App* addCommand(CLI::App& cli, const Command& command) {
  auto* sub = cli.add_subcommand(command.name);
  // Replaces the parser's generated help for this subcommand with the hand-written text, whatever
  // the format mode.
  sub->formatter_fn(
      [help = command.help](const CLI::App*, std::string, CLI::AppFormatMode) { return std::string(help); });
  return sub;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"", "wandora-pack"};
  cli.formatter_fn([](const CLI::App*, std::string, CLI::AppFormatMode) { return std::string(kUsage); });
  // WANDORA_VERSION must be defined when this file is compiled.
  cli.set_version_flag("--version", std::string("wandora-pack ") + WANDORA_VERSION);
  // Accepts at most one subcommand; giving none is allowed here and handled at the end of main.
  cli.require_subcommand(0, 1);

  Arguments a;
  std::map<std::string, CLI::App*> commands;
  // The map lets the option setup below reach each subcommand by its name.
  for (const auto& command : kCommands)
    commands[command.name] = addCommand(cli, command);
  // Names without a leading dash ("DIR", "FILE.zip", "KEYWORD") are positional arguments; each
  // option writes into a field of a.
  commands["build"]->add_option("DIR", a.dir);
  commands["build"]->add_option("-o", a.out);
  commands["validate"]->add_option("FILE.zip", a.zip);
  commands["info"]->add_option("FILE.zip", a.zip);
  commands["import"]->add_option("FILE.zip", a.zip);
  commands["import"]->add_option("--home", a.home);
  commands["search"]->add_option("--home", a.home);
  commands["search"]->add_option("--city", a.city);
  commands["search"]->add_flag("--also", a.also);
  commands["search"]->add_option("KEYWORD", a.keyword);
  commands["index"]->add_option("--home", a.home);
  // "wandora-pack help" is the same as --help.
  auto* help = cli.add_subcommand("help");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version arrive as ParseErrors with the Success code, and cli.exit prints their
    // text.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(e);
    const auto given = cli.get_subcommands();
    // When no subcommand matched and the first argument is not a flag, it is named as an unknown
    // command; for example, "wandora-pack pakc" gives "unknown command pakc".
    if (given.empty() && argc > 1 && argv[1][0] != '-')
      return usageError("", std::string("unknown command ") + argv[1]);
    // Otherwise the parser's message is shown, pointing to the given subcommand's help when there
    // is one.
    return usageError(given.empty() ? "" : given.front()->get_name(), e.what());
  }
  // The comma expression prints the usage text and then returns 0.
  if (*help) return std::cout << kUsage, 0;
  for (const auto& command : kCommands) {
    // Because at most one subcommand can be given, at most one of these tests is true.
    if (*commands[command.name]) return command.run(a);
  }
  // No command at all: the usage text goes to stderr with status 2.
  return std::cerr << kUsage, 2;
}
