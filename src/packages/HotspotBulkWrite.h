#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packages/PackageTransaction.h"

namespace wandora {

// Replaces many hotspots inside a package import without the keyword search
// index's per-row triggers: the index is told up front which hotspots will be
// written (what it holds for them is noted set-wise) and the import's
// connection runs the writes with its triggers switched off (the schema is
// not touched, so no other connection is affected). The writer reports each
// hotspot it wrote with the name it wrote (package hotspots have no TAG);
// finish() (or the destructor) then indexes those values set-wise, without
// reading the rows back, and switches the triggers on again, all in the
// import's transaction.
class HotspotBulkWrite {
 public:
  // ids: every hotspot the import will write between here and finish().
  HotspotBulkWrite(PackageTransaction& tx, const std::vector<std::int32_t>& ids);
  ~HotspotBulkWrite() { finish(); }
  HotspotBulkWrite(const HotspotBulkWrite&) = delete;
  HotspotBulkWrite& operator=(const HotspotBulkWrite&) = delete;

  // A hotspot was written with this NAME (none: NULL) and a NULL TAG.
  void written(std::int32_t id, std::optional<std::string_view> name);

  void finish();

 private:
  // Where each written row's "ID":NAME member text sits in rows_.
  struct Row {
    std::int32_t id;
    std::size_t begin;
    std::size_t size;
  };
  std::string sortedRows() const;

  PackageTransaction& tx_;
  std::string ids_;   // a JSON array
  std::string rows_;  // the written rows' JSON members, back to back
  std::vector<Row> written_;
  bool active_ = false;
};

}  // namespace wandora
