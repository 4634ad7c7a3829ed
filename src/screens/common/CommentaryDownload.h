#pragma once

#include <functional>
#include <string>

namespace wandora {

// Blocks: fetches a commentary (or any file) from an address into `file`,
// through "<file>.tmp" renamed only when complete, resuming a partial one.
// `progress` (may be empty) gets the fraction received on the worker. False
// when it failed; no half file is ever left under the final name.
bool downloadCommentary(const std::string& url, const std::string& file,
                        const std::function<void(double fraction)>& progress);

}  // namespace wandora
