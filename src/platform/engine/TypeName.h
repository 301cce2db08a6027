#pragma once
// The unqualified-as-written name of a type at compile time ("AdsManager"), for objects
// named after the component they carry.

#include <string_view>

template <class T>
constexpr std::string_view TypeName() {
  constexpr std::string_view pretty = __PRETTY_FUNCTION__;  // "... [with T = Name; ...]" or "[T = Name]"
  constexpr std::string_view marker = "T = ";
  constexpr auto start = pretty.find(marker) + marker.size();
  constexpr auto end = pretty.find_first_of(";]", start);
  return pretty.substr(start, end - start);
}
