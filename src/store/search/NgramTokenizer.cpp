#include "store/search/NgramTokenizer.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

#include "store/search/ReadingFunctions.h"

namespace wandora {

namespace {

// Byte offsets at which the characters of text start, plus text's length.
// A character is a byte followed by every continuation byte (10xxxxxx) after
// it, which is how SQLite's LIKE steps through UTF-8 text, valid or not.
std::vector<int> characterStarts(const char* text, int length) {
  std::vector<int> starts;
  starts.reserve(static_cast<std::size_t>(length) + 1);
  int i = 0;
  while (i < length) {
    starts.push_back(i);
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead >= 0xC0) {
      while (i < length && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        ++i;
    }
  }
  starts.push_back(length);
  return starts;
}

// Calls emit(tflags, token, size, start, end) for each token of text.
template <typename Emit>
int tokenize(const char* text, int length, bool asQuery, Emit&& emit) {
  const std::vector<int> starts = characterStarts(text, length);
  const int characters = static_cast<int>(starts.size()) - 1;
  std::string token;
  auto run = [&](int first, int count) {
    const int from = starts[static_cast<std::size_t>(first)];
    const int to = starts[static_cast<std::size_t>(first + count)];
    token.assign(text + from, static_cast<std::size_t>(to - from));
    for (char& c : token) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return std::pair{from, to};
  };
  if (asQuery) {
    if (characters == 2) {
      auto [from, to] = run(0, 2);
      return emit(0, token, from, to);
    }
    for (int i = 0; i + 3 <= characters; ++i) {
      auto [from, to] = run(i, 3);
      if (int rc = emit(0, token, from, to); rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
  }
  for (int i = 0; i + 2 <= characters; ++i) {
    {
      auto [from, to] = run(i, 2);
      if (int rc = emit(0, token, from, to); rc != SQLITE_OK) return rc;
    }
    if (i + 3 <= characters) {
      auto [from, to] = run(i, 3);
      if (int rc = emit(FTS5_TOKEN_COLOCATED, token, from, to); rc != SQLITE_OK) return rc;
    }
  }
  return SQLITE_OK;
}

// The tokenizer has no options and no state; every table shares one instance.
int createTokenizer(void*, const char**, int, Fts5Tokenizer** out) {
  static char instance;
  *out = reinterpret_cast<Fts5Tokenizer*>(&instance);
  return SQLITE_OK;
}

void deleteTokenizer(Fts5Tokenizer*) {}

int tokenizeForFts(Fts5Tokenizer*, void* context, int flags, const char* text, int length,
                   int (*xToken)(void*, int, const char*, int, int, int)) {
  const bool asQuery = (flags & FTS5_TOKENIZE_QUERY) != 0;
  return tokenize(text, length, asQuery, [&](int tflags, const std::string& token, int from, int to) {
    return xToken(context, tflags, token.data(), static_cast<int>(token.size()), from, to);
  });
}

fts5_api* fts5Api(sqlite3* db) {
  fts5_api* api = nullptr;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_pointer(statement, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(statement);
  }
  sqlite3_finalize(statement);
  return api;
}

// Run by SQLite for every connection it opens.
int addTokenizerToConnection(sqlite3* db, char** errorMessage, const sqlite3_api_routines*) {
  fts5_api* api = fts5Api(db);
  if (!api) {
    // Without FTS5 the search falls back to scanning; the connection stays usable.
    (void)errorMessage;
    return SQLITE_OK;
  }
  static fts5_tokenizer tokenizer{createTokenizer, deleteTokenizer, tokenizeForFts};
  return api->xCreateTokenizer(api, kNgramTokenizerName, nullptr, &tokenizer, nullptr);
}

}  // namespace

void registerNgramTokenizer() {
  // The reading index's functions go wherever the tokenizer goes: every
  // connection that may write the keyword index writes the reading index too.
  registerReadingFunctions();
  static std::once_flag once;
  std::call_once(once,
                 [] { sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(addTokenizerToConnection)); });
}

std::vector<std::string> ngramTokens(std::string_view text, bool asQuery) {
  std::vector<std::string> tokens;
  tokenize(text.data(), static_cast<int>(text.size()), asQuery,
           [&tokens](int, const std::string& token, int, int) {
             tokens.push_back(token);
             return SQLITE_OK;
           });
  return tokens;
}

}  // namespace wandora
