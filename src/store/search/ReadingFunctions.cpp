/*
 * Registers two SQL functions on every SQLite connection opened later, through an auto-extension.
 * registerReadingFunctions installs the hook only once per process, and each new connection then
 * runs addFunctionsToConnection, which defines wandora_reading (the joined index words of a name
 * and a tag) and wandora_reads_as (whether either text reads as a given reading).
 */
#include "store/search/ReadingFunctions.h"

#include <sqlite3.h>

#include <mutex>
#include <string>
#include <string_view>

#include "store/search/HanReadings.h"

namespace wandora {

namespace {

// A NULL argument gives an empty view. Otherwise the length comes from sqlite3_value_bytes, taken
// after sqlite3_value_text so that it counts the bytes of the text as converted.
std::string_view textArgument(sqlite3_value* value) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  if (!text) return {};
  return {text, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

void readingOf(sqlite3_context* context, int, sqlite3_value** arguments) {
  std::string words = HanReadings::indexWords(textArgument(arguments[0]));
  const std::string tagWords = HanReadings::indexWords(textArgument(arguments[1]));
  // The space goes in only when both parts have words, so a hotspot whose tag gives none yields
  // just the name words, with no trailing space.
  if (!words.empty() && !tagWords.empty()) words += ' ';
  words += tagWords;
  sqlite3_result_text(context, words.data(), static_cast<int>(words.size()), SQLITE_TRANSIENT);
}

void readsAs(sqlite3_context* context, int, sqlite3_value** arguments) {
  const std::string_view reading = textArgument(arguments[2]);
  // The tag is only checked when the name does not match.
  const bool found = HanReadings::readsAs(textArgument(arguments[0]), reading) ||
                     HanReadings::readsAs(textArgument(arguments[1]), reading);
  sqlite3_result_int(context, found ? 1 : 0);
}

// Run by SQLite for every connection it opens.
int addFunctionsToConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
  constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  int rc = sqlite3_create_function(db, "wandora_reading", 2, kFlags, nullptr, readingOf, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function(db, "wandora_reads_as", 3, kFlags, nullptr, readsAs, nullptr, nullptr);
  return rc;
}

}  // namespace

void registerReadingFunctions() {
  static std::once_flag once;
  std::call_once(once,
                 [] { sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(addFunctionsToConnection)); });
}

}  // namespace wandora
