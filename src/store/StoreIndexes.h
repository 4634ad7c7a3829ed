#pragma once

namespace wandora {

class WDRBaseDao;

// The indexes behind the content queries that filter or order a large table
// (notes by city, type and order; hotspots by city; channels by parent; images
// by owner; ...). Created when missing, so stores made before an index was
// added gain it at their next start. Every table must exist.
//
// Equality columns come first and the ORDER BY column last, so each query
// reads just its rows, already in order; rows that tie keep their key order,
// as a scan of the table gives them.
bool createStoreIndexes(WDRBaseDao& dao);

}  // namespace wandora
