#pragma once
// One field table per record type, read and written by the same list. A record type
// offers
//   template <class R, class Field> requires IsRecord<R, T> void VisitFields(R& record, Field&& field);
// calling field(key, member) or field(key, member, low, high) once per field, in the order
// the text is written; R is const when writing. JsonFieldReader and JsonFieldWriter walk it.
//
// Lenient reading: a key that is missing leaves the field at its default; a key of the
// wrong kind (text for a number) throws nlohmann's type error, which the callers report as
// an unreadable text; a number outside the field's range (or not finite, or a real too
// large for an integer field) keeps the default and logs a line naming the field.
#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/Log.h"

template <class R, class T>
concept IsRecord = std::same_as<std::remove_const_t<R>, T>;

// The base part of a record, const when the record is.
template <class Base, class R>
auto& AsBase(R& record) {
  if constexpr (std::is_const_v<R>) {
    return static_cast<const Base&>(record);
  } else {
    return static_cast<Base&>(record);
  }
}

template <class T>
concept EnumField = std::is_enum_v<T>;

template <class T>
concept HasFieldTable = requires(T& record) { VisitFields(record, [](const char*, auto&, auto...) {}); };

// Fills a record from one JSON object. `where` names the record in log lines, e.g.
// "PlayerData.collection[2]".
class JsonFieldReader {
 public:
  JsonFieldReader(const nlohmann::json& object, std::string where) : _object(object), _where(std::move(where)) {}

  void operator()(const char* key, bool& field) const { Plain(key, field); }
  void operator()(const char* key, std::string& field) const { Plain(key, field); }

  template <class T>
    requires std::is_arithmetic_v<T> && (!std::same_as<T, bool>)
  void operator()(const char* key, T& field, T low = std::numeric_limits<T>::lowest(),
                  T high = std::numeric_limits<T>::max()) const {
    if (const nlohmann::json* value = Find(key)) Number(key, *value, field, low, high);
  }

  // Enumerations are their integer, within [low, high].
  template <EnumField E>
  void operator()(const char* key, E& field, E low, E high) const {
    using Under = std::underlying_type_t<E>;
    Under number = static_cast<Under>(field);
    (*this)(key, number, static_cast<Under>(low), static_cast<Under>(high));
    field = static_cast<E>(number);
  }

  // Five numbers exactly, each within [low, high].
  void operator()(const char* key, std::array<float, 5>& field, float low, float high) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return;
    if (!value->is_array() || value->size() != field.size())
      throw std::invalid_argument(_where + "." + key + " must list exactly five numbers");
    for (size_t i = 0; i < field.size(); ++i)
      Number(std::string(key) + "[" + std::to_string(i + 1) + "]", (*value)[i], field[i], low, high);
  }

  // A nested record, read by its own table.
  template <HasFieldTable T>
  void operator()(const char* key, T& field) const {
    if (const nlohmann::json* value = Find(key)) VisitFields(field, JsonFieldReader(*value, _where + "." + key));
  }

  // A list of records replaces the list; elements that are not objects read as defaults.
  template <HasFieldTable T>
  void operator()(const char* key, std::vector<T>& list) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return;
    const auto& array = value->get_ref<const nlohmann::json::array_t&>();
    list.clear();
    list.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
      T element{};
      VisitFields(element, JsonFieldReader(array[i], _where + "." + key + "[" + std::to_string(i + 1) + "]"));
      list.push_back(std::move(element));
    }
  }

  // Any other field type nlohmann reads itself (curves, lists of names).
  template <class T>
    requires(!std::is_arithmetic_v<T> && !EnumField<T> && !HasFieldTable<T>)
  void operator()(const char* key, T& field) const {
    Plain(key, field);
  }

  // Written for information only; never read back.
  template <class T>
  void WriteOnly(const char*, const T&) const {}

 private:
  const nlohmann::json* Find(const char* key) const {
    if (!_object.is_object()) return nullptr;
    const auto it = _object.find(key);
    return it == _object.end() ? nullptr : &*it;
  }

  template <class T>
  void Plain(const char* key, T& field) const {
    if (const nlohmann::json* value = Find(key)) value->get_to(field);
  }

  // Reads a number (or bool, as nlohmann does) into `field` when it lies within
  // [low, high]; otherwise `field` keeps its value and a line names it. Text, null and
  // containers throw nlohmann's type error.
  template <class T>
  void Number(const std::string& name, const nlohmann::json& value, T& field, T low, T high) const {
    if (!value.is_number() && !value.is_boolean()) value.get<T>();
    double number = 0;  // every int32 and float is exact as a double
    if (value.is_number_unsigned()) {
      number = static_cast<double>(value.get<uint64_t>());
    } else if (value.is_number_integer()) {
      number = static_cast<double>(value.get<int64_t>());
    } else if (value.is_boolean()) {
      number = value.get<bool>() ? 1 : 0;
    } else {
      number = value.get<double>();
    }
    if (number >= static_cast<double>(low) && number <= static_cast<double>(high)) {  // false for NaN
      field = static_cast<T>(number);
      return;
    }
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    Log::Warn("%s.%s is %s, outside %s..%s; it keeps %s", _where.c_str(), name.c_str(), text.c_str(),
              NumberText(low).c_str(), NumberText(high).c_str(), NumberText(field).c_str());
  }

  template <class T>
  static std::string NumberText(T value) {
    if constexpr (std::is_integral_v<T>) {
      return std::to_string(value);
    } else {
      char text[32];
      std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
      return text;
    }
  }

  const nlohmann::json& _object;
  std::string _where;
};

// Writes a record as one JSON object, keys in table order.
class JsonFieldWriter {
 public:
  explicit JsonFieldWriter(nlohmann::ordered_json& out) : _out(out) {}

  template <class T, class... Bounds>
  void operator()(const char* key, const T& field, Bounds...) const {
    _out[key] = Value(field);
  }

  template <class T>
  void WriteOnly(const char* key, const T& value) const {
    _out[key] = value;
  }

  // A record as its JSON object.
  template <HasFieldTable T>
  static nlohmann::ordered_json Object(const T& record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    VisitFields(record, JsonFieldWriter(out));
    return out;
  }

 private:
  // A float written with the fewest digits that read back to the same float (0.3, not
  // 0.30000001192092896).
  static double ShortestDecimal(float value) {
    char text[32];
#if defined(__cpp_lib_to_chars)
    auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
#else
    // A library without floating-point to_chars (Emscripten's): the fewest significant
    // digits that read back to the same float.
    for (int digits = 1; digits <= 9; ++digits) {
      std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
      if (std::strtof(text, nullptr) == value) break;
    }
#endif
    return std::strtod(text, nullptr);
  }

  template <class T>
  static nlohmann::ordered_json Value(const T& field) {
    if constexpr (std::same_as<T, float>) {
      return ShortestDecimal(field);
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<std::underlying_type_t<T>>(field);
    } else if constexpr (HasFieldTable<T>) {
      return Object(field);
    } else if constexpr (requires { typename T::value_type; } && !std::same_as<T, std::string>) {
      nlohmann::ordered_json array = nlohmann::ordered_json::array();
      for (const auto& element : field) array.push_back(Value(element));
      return array;
    } else {
      return nlohmann::ordered_json(nlohmann::json(field));
    }
  }

  nlohmann::ordered_json& _out;
};
