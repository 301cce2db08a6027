#pragma once
// A multicast callback. Every event starts with one empty handler, so raising it never
// needs a check. Handlers may add or remove handlers (themselves included) while the
// event is being raised: removed ones are skipped at once, added ones are first called
// on the next raise.
//
//   Event<int> OnChangeCoins;
//   auto id = OnChangeCoins.Add(this, [this](int coins) { ShowCoins(coins); });
//   OnChangeCoins.Invoke(120);
//   OnChangeCoins.RemoveOwner(this);   // or OnChangeCoins.Remove(id)

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using HandlerId = std::uint32_t;

  Event() { Add([](Args...) {}); }

  // Adds a handler; `owner` (optional) lets RemoveOwner drop all of one subscriber's handlers.
  HandlerId Add(const void* owner, Handler handler) {
    _entries.push_back(std::make_unique<Entry>(Entry{++_lastId, owner, std::move(handler)}));
    return _lastId;
  }
  HandlerId Add(Handler handler) { return Add(nullptr, std::move(handler)); }

  // Removes one handler; unknown ids are ignored.
  void Remove(HandlerId id) {
    for (auto& entry : _entries) {
      if (entry->id == id) entry->id = 0;
    }
    Compact();
  }

  // Removes every handler added with this owner.
  void RemoveOwner(const void* owner) {
    for (auto& entry : _entries) {
      if (owner != nullptr && entry->owner == owner) entry->id = 0;
    }
    Compact();
  }

  // Calls every live handler in the order they were added.
  void Invoke(Args... args) {
    ++_raising;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = *_entries[i];  // stable even if a handler adds more
      if (entry.id != 0) entry.handler(args...);
    }
    --_raising;
    Compact();
  }

  // Live handlers, the initial empty one included.
  std::size_t Count() const {
    std::size_t live = 0;
    for (const auto& entry : _entries) live += entry->id != 0 ? 1 : 0;
    return live;
  }

 private:
  struct Entry {
    HandlerId id = 0;  // 0 marks a removed handler waiting to be compacted
    const void* owner = nullptr;
    Handler handler;
  };

  void Compact() {
    if (_raising > 0) return;
    std::erase_if(_entries, [](const auto& entry) { return entry->id == 0; });
  }

  // Removed entries stay allocated until no raise is running, so a handler that removes
  // itself is never destroyed while it runs.
  std::vector<std::unique_ptr<Entry>> _entries;
  HandlerId _lastId = 0;
  int _raising = 0;
};
