#include "packages/HotspotBulkWrite.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "store/search/HotspotSearchIndex.h"

namespace wandora {

namespace {

// Appends value as a JSON string (or null).
void appendJsonText(std::string& out, std::optional<std::string_view> value) {
  if (!value) {
    out += "null";
    return;
  }
  out += '"';
  // Most names need no escape: copied in one piece.
  const bool plain = std::none_of(value->begin(), value->end(), [](char c) {
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
  });
  if (plain) {
    out += *value;
    out += '"';
    return;
  }
  for (char c : *value) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace

HotspotBulkWrite::HotspotBulkWrite(PackageTransaction& tx, const std::vector<std::int32_t>& ids) : tx_(tx) {
  // Without the reading table (made with the queue) there are no indexes to
  // keep here: a store made before it gets them rebuilt at its next start.
  if (ids.empty() || !tx_.ok() ||
      tx_.query("SELECT 1 FROM sqlite_master WHERE name=?", {std::string(HotspotSearchIndex::kReadingTable)})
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
  written_.reserve(ids.size());
  // What the index holds for these hotspots, unless an earlier change
  // already noted it (INSERT OR IGNORE keeps that note).
  if (!tx_.execute(HotspotSearchIndex::kBulkBeginSQL, {ids_})) return;
  active_ = tx_.enableTriggers(false);
}

void HotspotBulkWrite::written(std::int32_t id, std::optional<std::string_view> name) {
  if (!active_) return;
  const std::size_t begin = rows_.size();
  char number[16];
  const auto end = std::to_chars(number, number + sizeof number, id).ptr;
  rows_ += '"';
  rows_.append(number, end);
  rows_ += "\":";
  appendJsonText(rows_, name);
  written_.push_back({id, begin, rows_.size() - begin});
}

std::string HotspotBulkWrite::sortedRows() const {
  // Usually written in ascending id order already; otherwise sorted, keeping
  // the last write of an id (the row the table holds).
  std::vector<Row> rows = written_;
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
  std::string out;
  out.reserve(rows_.size() + 2);
  out += '{';
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i + 1 < rows.size() && rows[i + 1].id == rows[i].id) continue;
    if (out.size() > 1) out += ',';
    out.append(rows_, rows[i].begin, rows[i].size);
  }
  out += '}';
  return out;
}

void HotspotBulkWrite::finish() {
  if (!active_) return;
  active_ = false;
  if (!tx_.enableTriggers(true)) return;
  const std::string rows = sortedRows();
  using Parameter = HotspotSearchIndex::BulkParameter;
  for (const auto& statement : HotspotSearchIndex::bulkEndStatements()) {
    ImportRow params;
    if (statement.parameter == Parameter::kIds) params.emplace_back(ids_);
    if (statement.parameter == Parameter::kNames) params.emplace_back(rows);
    if (!tx_.execute(statement.sql, params)) return;
  }
}

}  // namespace wandora
