#pragma once
// Several writes to the game's stores kept as one: while a StoreTransaction lives, every
// write to either key-value store joins one SQLite transaction, committed when the last
// open StoreTransaction ends. A process killed before that keeps none of them; killed
// after, keeps all. Nested scopes join the outer one. Main thread only.
//
//   {
//     StoreTransaction write;
//     coins.SetInt("Coin", left);
//     prefs.SetString("PlayerData", record);
//   }  // both reach the file here, or neither
class Database;

class StoreTransaction {
 public:
  explicit StoreTransaction(Database& database);
  ~StoreTransaction();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

 private:
  Database& _database;
  bool _began = false;  // this scope opened the transaction (it is the outermost)
};
