// The browser's Database: the stores as one JSON file in the data folder, which the page
// keeps in IndexedDB (BrowserStorage). Opening never stops the game and never gives up
// a healthy file: a file that cannot be read as stores of ours is moved aside (never
// deleted) to "<file>.corrupt-<local time>" and fresh stores start; a page without
// usable storage keeps this run's stores in memory and says so.
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/services/Database.h"
#include "platform/services/Log.h"
#include "platform/web/BrowserStorage.h"

namespace fs = std::filesystem;

namespace {

// Stores of ours: an object of tables, each an object of keys and values.
bool IsStoresDocument(const nlohmann::json& document) {
  if (!document.is_object()) return false;
  for (const auto& [table, keys] : document.items()) {
    if (!keys.is_object()) return false;
  }
  return true;
}

// What the file holds: its stores, or null when there is no file yet; throws
// std::runtime_error saying why a file that is there cannot be used.
nlohmann::json ReadStores(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(file, error)) return nullptr;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) throw std::runtime_error("it cannot be read");
  nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  if (document.is_discarded()) throw std::runtime_error("it is not JSON");
  if (!IsStoresDocument(document)) throw std::runtime_error("it does not hold stores of ours");
  return document;
}

std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Moves the file to a free name beside it; answers that name, or empty on failure.
fs::path MoveAside(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + LocalTimeStamp();
  fs::path aside = base;
  std::error_code error;
  for (int n = 2; fs::exists(aside, error); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(file, aside, error);
  if (error) return {};
  return aside;
}

}  // namespace

std::unique_ptr<Database> Database::Open(const fs::path& file) {
  if (const std::string trouble = BrowserStorageTrouble(); !trouble.empty()) {
    const std::string problem =
        "the browser's storage cannot be used (" + trouble + "); this run's stores are kept in memory only";
    Log::Error(problem);
    return std::unique_ptr<Database>(new Database({}, EDatabaseOpen::InMemory, {}, problem));
  }
  nlohmann::json stores;
  fs::path aside;
  try {
    stores = ReadStores(file);
  } catch (const std::runtime_error& unusable) {
    aside = MoveAside(file);
    if (aside.empty()) {
      const std::string problem = "store file " + file.string() + " cannot be used (" + unusable.what() +
                                  ") nor moved aside; this run's stores are kept in memory only";
      Log::Error(problem);
      return std::unique_ptr<Database>(new Database({}, EDatabaseOpen::InMemory, {}, problem));
    }
    Log::Error("store file %s is unusable (%s); moved it aside to %s and started fresh stores", file.c_str(),
               unusable.what(), aside.c_str());
  }
  const EDatabaseOpen outcome = aside.empty() ? EDatabaseOpen::Opened : EDatabaseOpen::Recovered;
  std::unique_ptr<Database> database(new Database(file, outcome, aside, {}));
  if (stores.is_object()) database->_tables = std::move(stores);
  return database;
}

std::unique_ptr<Database> Database::OpenEphemeral() {
  return std::unique_ptr<Database>(new Database({}, EDatabaseOpen::InMemory, {}, {}));
}

Database::Database(fs::path file, EDatabaseOpen outcome, fs::path movedAsideTo, std::string problem)
    : _file(std::move(file)), _outcome(outcome), _movedAsideTo(std::move(movedAsideTo)), _problem(std::move(problem)) {}

Database::~Database() = default;

bool Database::Save() {
  if (_openTransactions > 0) {
    _unsaved = true;
    return true;
  }
  if (_file.empty()) return true;
  // A whole new file, then renamed over the old one: a tab closed mid-write keeps the
  // old file whole.
  const fs::path written = _file.string() + ".new";
  {
    std::ofstream out(written, std::ios::binary | std::ios::trunc);
    out << _tables.dump();
    out.close();
    if (!out) {
      CountFailedWrite();
      Log::Error("store file %s cannot be written; the change is not kept", written.c_str());
      return false;
    }
  }
  std::error_code error;
  fs::rename(written, _file, error);
  if (error) {
    CountFailedWrite();
    Log::Error("store file %s cannot be replaced: %s; the change is not kept", _file.c_str(), error.message().c_str());
    return false;
  }
  PersistBrowserStorage();
  return true;
}

void Database::EndTransaction() {
  if (_openTransactions == 0 || --_openTransactions > 0) return;
  if (!_unsaved) return;
  _unsaved = false;
  Save();
}
