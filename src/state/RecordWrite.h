#pragma once
// Money and grants in one write: `change` moves counters (coins, helps, the current skin)
// and edits the player record, then the record is saved, and the store keeps all of it
// in one transaction. A process killed at any moment keeps either the whole change or
// none of it: never coins spent on an item that was lost, nor an item without its price.
#include <functional>

void CommitWithRecord(const std::function<void()>& change);
