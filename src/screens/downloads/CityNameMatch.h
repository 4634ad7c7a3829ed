#pragma once

#include <string>

namespace wandora {

// Whether the city name begins with the search text, letters compared
// without regard to case or diacritics ("Zur" finds "Zürich"). An empty text
// matches every name; a name shorter than the text matches none.
bool cityNameBeginsWith(const std::string& name, const std::string& text);

}  // namespace wandora
