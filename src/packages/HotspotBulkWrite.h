#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "packages/PackageTransaction.h"

namespace wandora {

// Replaces many hotspots inside a package import without the keyword search
// index's per-row triggers: the index is told up front which hotspots will be
// written (what it holds for them is noted set-wise), the triggers are
// dropped for the writes, and finish() (or the destructor) notes the written
// hotspots and creates the triggers again, all in the import's transaction.
// The import's catch-up before its commit then updates the index in one pass.
// A failed or killed import rolls the triggers back in with everything else.
class HotspotBulkWrite {
 public:
  // ids: every hotspot the import will write between here and finish().
  HotspotBulkWrite(PackageTransaction& tx, const std::vector<std::int32_t>& ids);
  ~HotspotBulkWrite() { finish(); }
  HotspotBulkWrite(const HotspotBulkWrite&) = delete;
  HotspotBulkWrite& operator=(const HotspotBulkWrite&) = delete;

  void finish();

 private:
  PackageTransaction& tx_;
  std::string ids_;  // a JSON array
  bool active_ = false;
};

}  // namespace wandora
