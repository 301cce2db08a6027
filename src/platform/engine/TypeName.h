#pragma once
// The name of a type without its namespaces ("AdsManager" for ads::AdsManager), at
// compile time, for objects named after the component they carry.

#include <string_view>

template <class T>
constexpr std::string_view TypeName() {
  constexpr std::string_view pretty = __PRETTY_FUNCTION__;  // "... [with T = ns::Name; ...]" or "[T = ns::Name]"
  constexpr std::string_view marker = "T = ";
  constexpr auto start = pretty.find(marker) + marker.size();
  constexpr auto end = pretty.find_first_of(";]", start);
  constexpr std::string_view full = pretty.substr(start, end - start);
  constexpr auto arguments = full.find('<');
  constexpr auto scope = full.rfind("::", arguments);
  return scope == std::string_view::npos ? full : full.substr(scope + 2);
}
