#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace wandora {

// The calling thread's connection to the database file. It is opened on the
// first data-access call of the thread and reused by every later call, so a
// single read costs a prepared statement instead of opening the file (and
// reading its schema) again. The connection is closed when its thread ends,
// and reopened when the configured file changes or is replaced on disk.
//
// Statements with the same text are prepared once per connection and reused;
// one that is still being read when its text is asked for again is not
// shared, a fresh one is prepared for the second caller.
class WDRThreadConnection {
 public:
  // The thread's connection to the configured file, or nullptr (logged).
  static sqlite3* acquire();
  // Called when an operation is done with the connection: empties a long
  // write-ahead log left by the operation's commits.
  static void release(sqlite3* database);

  // A prepared statement for sql on database (which must be this thread's
  // connection), or nullptr when it fails to prepare (the caller logs
  // sqlite3_errmsg). Hand it back with returnStatement().
  static sqlite3_stmt* statement(sqlite3* database, const std::string& sql);
  // Resets a statement from statement(): kept for reuse when it belongs to
  // the thread's current connection, finalized otherwise.
  static void returnStatement(sqlite3* database, sqlite3_stmt* statement);

  // Closes the calling thread's connection now; the next call reopens it.
  static void closeThisThread();
  // Closes the calling thread's connection and makes every other thread
  // reopen its own at its next call (after the store's data was cleared).
  static void closeAll();
};

}  // namespace wandora
