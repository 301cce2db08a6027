/*
 * Opens a store transaction, runs the change and saves the record before it closes.
 */
#include "state/RecordWrite.h"

#include "platform/services/Services.h"
#include "platform/services/StoreTransaction.h"
#include "state/DataManager.h"

void CommitWithRecord(const std::function<void()>& change) {
  StoreTransaction write(Services::StoreDatabase());
  change();
  DataManager::Instance().Save();
}
