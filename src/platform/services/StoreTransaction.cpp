#include "platform/services/StoreTransaction.h"

#include <sqlite3.h>

#include "platform/services/Database.h"
#include "platform/services/Log.h"

StoreTransaction::StoreTransaction(Database& database) : _database(database) {
  if (_database.WritesInBackground()) {
    _database.BeginBatch();  // the writer thread commits the batch as one transaction
    return;
  }
  if (sqlite3_get_autocommit(_database.Handle()) == 0) return;  // an outer scope holds it
  _began = _database.Exec("BEGIN IMMEDIATE");
}

StoreTransaction::~StoreTransaction() {
  if (_database.WritesInBackground()) {
    _database.EndBatch();
    return;
  }
  if (!_began) return;
  if (_database.Exec("COMMIT")) return;
  Log::Error("store transaction: commit failed; rolling back");
  _database.Exec("ROLLBACK");
}
