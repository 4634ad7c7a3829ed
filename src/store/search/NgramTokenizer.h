#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wandora {

// The FTS5 tokenizer behind the keyword search, registered under
// kNgramTokenizerName. It indexes every run of 2 and of 3 characters of a
// text (a 3-character run shares the position of the 2-character run that
// starts at the same character), so that a substring of any length from 2
// characters up is found through the index:
//  - a 2-character keyword is looked up as its one 2-character token;
//  - a longer keyword becomes the phrase of its overlapping 3-character
//    tokens, which matches exactly where the keyword occurs.
// Characters are split the way SQLite's LIKE reads UTF-8 (a lead byte with
// all continuation bytes that follow), and only ASCII letters are folded to
// lower case, as LIKE folds them, so the index finds every row LIKE finds.
inline constexpr const char* kNgramTokenizerName = "wandora_ngram";

// Makes the tokenizer available on every SQLite connection the process
// opens from now on. Safe to call many times and from any thread.
void registerNgramTokenizer();

// The tokens the tokenizer gives for text, in order (for checks and tools).
// Document tokens that share a position are listed after the token they
// share it with.
std::vector<std::string> ngramTokens(std::string_view text, bool asQuery);

}  // namespace wandora
