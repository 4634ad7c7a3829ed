#pragma once

#include <cstdint>
#include <optional>

#include "store/records/WDRNote.h"

namespace wandora {

// Guide articles: served from the store once complete, otherwise fetched and
// stored. Blocks on the server; call it from a worker.
class WDRNoteService {
 public:
  static std::optional<WDRNote> getNoteById(std::int32_t noteId);
};

}  // namespace wandora
