/*
 * Validates a city package zip without unpacking it, in two passes. The first pass walks the entry
 * listing: it rejects broken, unsafe and symbolic-link entries, sorts the rest into top-level
 * files and media folders, and counts the media files. The second pass reads and parses the city
 * file and every known list file that the first pass recorded in present, then checks their shape
 * and required key paths. Problems accumulate in Report.problems in the order they are found.
 * counts and cityLine are filled only for files that were read and parsed, and a listing failure
 * returns at once with a single problem.
 */
#include "PackageValidator.h"

#include <algorithm>
#include <set>

#include "core/Json.h"
#include "packages/JsonToDatabase.h"
#include "packages/ZipArchive.h"

namespace wandora::pack {

namespace {

using Required = std::vector<std::vector<std::string>>;  // key paths, e.g. {"hotspot","id"}

// One list file the import reads, paired with the key paths that each of its elements must have.
struct ListFile {
  const char* name;
  Required required;
};

// A path of two keys requires a nested object; for example, {"city","id"} needs the element to
// have a "city" member that itself has an "id".
const ListFile kListFiles[] = {
    {JsonToDatabase::kNoteTypeFile, {{"id"}}},
    {JsonToDatabase::kNoteFile, {{"id"}, {"noteTypeId"}}},
    {JsonToDatabase::kImgFile, {{"id"}}},
    {JsonToDatabase::kHotspotFile, {{"id"}}},
    {JsonToDatabase::kChannelFile, {{"id"}, {"city", "id"}}},
    {JsonToDatabase::kHotspotLineFile, {{"hotspot", "id"}, {"travelLine", "id"}}},
    {JsonToDatabase::kTravelLineFile, {{"id"}}},
    {JsonToDatabase::kTravelSpotFile, {{"id"}}},
    {JsonToDatabase::kHotspotSpotFile, {{"id"}, {"hotspot", "id"}, {"travelSpot", "id"}}},
};

// The only top-level folders allowed; their files are counted under "img/", "icon/" and "audio/".
const char* const kMediaFolders[] = {"img", "icon", "audio"};

// Follows the keys in order and fails at the first one that is absent; an empty path is always
// present.
bool hasPath(const json::Value& item, const std::vector<std::string>& path) {
  json::Value current = item;
  for (const auto& key : path) {
    auto next = current.get(key);
    if (!next) return false;
    current = *next;
  }
  return true;
}

// Dot-joins the keys for messages: {"hotspot","id"} gives "hotspot.id".
std::string joinPath(const std::vector<std::string>& path) {
  std::string text;
  for (const auto& key : path)
    text += (text.empty() ? "" : ".") + key;
  return text;
}

// Drops every TAB, including any inside JSON strings, before the text is parsed.
std::string withoutTabs(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\t'), text.end());
  return text;
}

}  // namespace

PackageValidator::Report PackageValidator::check(const std::filesystem::path& zip) {
  Report report;
  auto& problems = report.problems;
  std::string error;
  auto entries = ZipArchive::list(zip, &error);
  if (!entries) {
    problems.push_back(zip.string() + ": " + error);
    return report;
  }

  // Top-level names the import uses: the city file plus one name per list file.
  std::set<std::string> known{JsonToDatabase::kCityFile};
  for (const auto& file : kListFiles)
    known.insert(file.name);
  std::set<std::string> present;
  for (const auto& entry : *entries) {
    if (entry.directory && entry.name.empty()) continue;  // the root folder ("./")
    if (!entry.problem.empty()) {
      // What the import would refuse the whole package for: a method it
      // cannot unpack, encryption, an unreadable name, a file given twice.
      problems.push_back(entry.problem);
      continue;
    }
    // A non-empty result is the reason the name is unsafe, and such an entry is not classified
    // further.
    if (auto unsafe = ZipArchive::unsafeEntryName(entry.name)) {
      problems.push_back("unsafe entry: " + *unsafe);
      continue;
    }
    if (entry.symlink) {
      problems.push_back("symbolic link entry: " + entry.name);
      continue;
    }
    // top is the text before the first slash, or the whole name when it has no slash.
    const auto slash = entry.name.find('/');
    const std::string top = entry.name.substr(0, slash);
    const bool media =
        std::find(std::begin(kMediaFolders), std::end(kMediaFolders), top) != std::end(kMediaFolders);
    if (slash == std::string::npos) {
      // An unknown top-level name is reported but still recorded in present; the second pass only
      // ever looks up known names, so it is never read.
      if (!known.count(top)) problems.push_back("unexpected file at the top level: " + entry.name);
      present.insert(top);
    } else if (!media) {
      problems.push_back("unexpected folder: " + entry.name);
    } else if (!entry.directory) {
      if (entry.name.find('/', slash + 1) != std::string::npos) {
        problems.push_back("nested folder inside " + top + " (its files are not installed): " + entry.name);
      }
      ++report.counts[top + "/"];
    }
  }

  // The city object.
  if (!present.count(JsonToDatabase::kCityFile)) {
    problems.push_back(std::string("missing ") + JsonToDatabase::kCityFile);
  } else if (auto text = ZipArchive::readEntry(zip, JsonToDatabase::kCityFile, &error); !text) {
    problems.push_back(std::string(JsonToDatabase::kCityFile) + ": " + error);
  } else if (auto document = json::Document::parse(withoutTabs(*text)); !document) {
    problems.push_back(std::string(JsonToDatabase::kCityFile) + ": not valid JSON");
  } else if (!document->root().isObject()) {
    problems.push_back(std::string(JsonToDatabase::kCityFile) + ": not a JSON object");
  } else {
    const auto city = document->root();
    const auto id = city.int32("id");
    if (!id || *id <= 0)
      problems.push_back(std::string(JsonToDatabase::kCityFile) + ": \"id\" missing or not positive");
    if (!city.has("name")) problems.push_back(std::string(JsonToDatabase::kCityFile) + ": \"name\" missing");
    // The count and cityLine are set even when id or name is missing, so cityLine can then read "0
    // " followed by the name.
    report.counts[JsonToDatabase::kCityFile] = 1;
    report.cityLine = std::to_string(id.value_or(0)) + " " + city.string("name").value_or("");
  }

  // The lists.
  for (const auto& file : kListFiles) {
    if (!present.count(file.name)) continue;  // optional: imports nothing
    auto text = ZipArchive::readEntry(zip, file.name, &error);
    if (!text) {
      problems.push_back(std::string(file.name) + ": " + error);
      continue;
    }
    auto document = json::Document::parse(withoutTabs(*text));
    if (!document) {
      problems.push_back(std::string(file.name) + ": not valid JSON");
      continue;
    }
    // The list is checked element by element only when the root is an array; any other shape is
    // one problem for the whole file.
    if (!document->root().isArray()) {
      problems.push_back(std::string(file.name) + ": not a JSON array");
      continue;
    }
    // index counts every element, object or not, and becomes the file's item count.
    std::size_t index = 0;
    for (const auto& item : document->root().elements()) {
      if (!item.isObject()) {
        problems.push_back(std::string(file.name) + "[" + std::to_string(index) + "]: not an object");
      } else {
        // Each missing path is reported separately, for example "hotspots[3]: \"hotspot.id\"
        // missing" style lines with the file's name and the element's position.
        for (const auto& path : file.required) {
          if (!hasPath(item, path)) {
            problems.push_back(std::string(file.name) + "[" + std::to_string(index) + "]: \"" +
                               joinPath(path) + "\" missing");
          }
        }
      }
      ++index;
    }
    report.counts[file.name] = index;
  }
  return report;
}

}  // namespace wandora::pack
