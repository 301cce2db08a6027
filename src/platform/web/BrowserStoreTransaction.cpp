// The browser's StoreTransaction: the writes of the scope reach the store file once, when
// the outermost scope ends.
#include "platform/services/Database.h"
#include "platform/services/StoreTransaction.h"

StoreTransaction::StoreTransaction(Database& database) : _database(database) {
  if (_database.InTransaction()) return;  // an outer scope holds it
  _began = true;
  _database.BeginTransaction();
}

StoreTransaction::~StoreTransaction() {
  if (_began) _database.EndTransaction();
}
