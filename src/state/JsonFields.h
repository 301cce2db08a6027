#pragma once
// Lenient field reading shared by the record and settings readers: a key that is missing
// leaves the field at its default; a key of the wrong type throws nlohmann's type error,
// which the callers report as an unreadable text.
#include <nlohmann/json.hpp>
#include <vector>

template <typename T>
void ReadKey(const nlohmann::json& object, const char* key, T& field) {
  if (auto it = object.find(key); it != object.end()) it->get_to(field);
}

// Replaces `list` with the elements of the array under `key`, each read by `readOne`.
template <typename T, typename ReadOne>
void ReadList(const nlohmann::json& object, const char* key, std::vector<T>& list, ReadOne readOne) {
  auto it = object.find(key);
  if (it == object.end()) return;
  list.clear();
  for (const nlohmann::json& element : it->get_ref<const nlohmann::json::array_t&>())
    list.push_back(readOne(element));
}
