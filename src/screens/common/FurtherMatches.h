#pragma once

namespace wandora {

// The small header over the matches a search lists after its own: found by
// pinyin, initials, traditional characters, full-width forms or letters in
// another case. Shared by the channel search screens and city selection.
inline constexpr const char kFurtherMatchesHeader[] = "拼音/繁体匹配";

}  // namespace wandora
