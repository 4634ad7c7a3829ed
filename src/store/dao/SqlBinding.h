#pragma once

#include "store/dao/SqlValue.h"

struct sqlite3_stmt;

namespace wandora {

// Binds the parameters from position 1; the null marker is left unbound, so
// the placeholder stays NULL. Texts and blobs are copied by the database when
// copyValues is set, otherwise they must stay alive until the statement is reset.
void bindParams(sqlite3_stmt* statement, const SqlParams& params, bool copyValues);

}  // namespace wandora
