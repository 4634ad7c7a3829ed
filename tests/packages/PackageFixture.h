#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace wandora::testing {

// Creates every table of the store in the current context's database,
// which must be databasePath.
void createGuideTables(const std::string& databasePath);

// Runs a query and answers the first column of the first row as text (none
// for no row or NULL).
std::optional<std::string> queryText(const std::string& databasePath, const std::string& sql);
// Every row of the table, in storage order, as text.
std::string dumpTable(const std::string& databasePath, const std::string& table);
int queryCount(const std::string& databasePath, const std::string& sql);
void executeSql(const std::string& databasePath, const std::string& sql);

// A small, complete city package (city 261 with every file and the three
// media folders) written as files; tests replace single files to make
// variants.
struct FixturePackage {
  std::map<std::string, std::string> files;  // relative path -> content

  static FixturePackage demoCity();
  void writeTo(const std::filesystem::path& folder) const;
  // Writes the files into a zip archive at zipPath.
  void zipTo(const std::filesystem::path& zipPath) const;
};

// Writes an archive with raw entry names and contents, optionally marking
// entries as symbolic links, for unsafe-archive tests.
void writeRawZip(const std::filesystem::path& zipPath, const std::map<std::string, std::string>& entries,
                 const std::string& symlinkEntry = "");

std::string readFile(const std::filesystem::path& path);

}  // namespace wandora::testing
