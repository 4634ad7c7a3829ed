#pragma once

#include <cstdint>
#include <vector>

#include "store/records/WDRPersonalNote.h"

namespace wandora {

// The member's personal guides, written on the guide's web site and kept on
// the device in MB_T_PERSONAL_NOTE.
class WDRPersonalNoteService {
 public:
  // Online: the server's list, which replaces the stored guides as a whole
  // (an empty or missing answer leaves them alone and gives an empty list).
  // Offline: the stored guides.
  static std::vector<WDRPersonalNote> syncPersonalNote(std::int64_t memberId);
  static std::vector<WDRPersonalNote> syncPersonalNoteOffModel();
};

}  // namespace wandora
