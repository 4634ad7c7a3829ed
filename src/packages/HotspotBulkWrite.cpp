#include "packages/HotspotBulkWrite.h"

#include "store/search/HotspotSearchIndex.h"

namespace wandora {

namespace {

// Runs the statements in order; the first takes the ids.
void runAll(PackageTransaction& tx, const std::vector<std::string>& statements, const std::string& ids) {
  bool first = true;
  for (const auto& sql : statements) {
    if (!tx.execute(sql, first ? ImportRow{ids} : ImportRow{})) return;
    first = false;
  }
}

}  // namespace

HotspotBulkWrite::HotspotBulkWrite(PackageTransaction& tx, const std::vector<std::int32_t>& ids) : tx_(tx) {
  // Without the queue table the store has no index to keep, nor triggers.
  if (ids.empty() || !tx_.ok() ||
      tx_.query("SELECT 1 FROM sqlite_master WHERE name=?", {std::string(HotspotSearchIndex::kQueueTable)})
          .empty()) {
    return;
  }
  ids_.reserve(ids.size() * 8 + 2);
  ids_ += '[';
  for (std::int32_t id : ids) {
    if (ids_.size() > 1) ids_ += ',';
    ids_ += std::to_string(id);
  }
  ids_ += ']';
  runAll(tx_, HotspotSearchIndex::bulkBeginStatements(), ids_);
  active_ = true;
}

void HotspotBulkWrite::finish() {
  if (!active_) return;
  active_ = false;
  runAll(tx_, HotspotSearchIndex::bulkEndStatements(), ids_);
}

}  // namespace wandora
