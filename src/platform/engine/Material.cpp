/*
 * Keeps shader parameters in two unsorted lists, one for floats and one for colours, and finds
 * them by a linear search on the name. Since the lists are separate, one name can hold both a
 * float and a colour.
 */
#include "platform/engine/Material.h"

#include <algorithm>

namespace {

template <class T>
auto FindParameter(std::vector<Material::Parameter<T>>& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
}

template <class T>
auto FindParameter(const std::vector<Material::Parameter<T>>& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
}

// Overwrites in place when the name is known, so a list holds no duplicates. A new name is copied
// and appended, which may reallocate and invalidate references to the list's elements.
template <class T>
void SetParameter(std::vector<Material::Parameter<T>>& list, std::string_view name, T value) {
  const auto found = FindParameter(list, name);
  if (found != list.end()) {
    found->value = value;
  } else {
    list.push_back({std::string(name), value});
  }
}

}  // namespace

void Material::SetFloat(std::string_view name, float value) { SetParameter(_floats, name, value); }

float Material::GetFloat(std::string_view name) const {
  const auto found = FindParameter(_floats, name);
  // A stored 0 and a missing parameter look the same here; HasFloat tells them apart.
  return found != _floats.end() ? found->value : 0.0f;
}

void Material::SetColor(std::string_view name, Color value) { SetParameter(_colors, name, value); }

Color Material::GetColor(std::string_view name) const {
  const auto found = FindParameter(_colors, name);
  return found != _colors.end() ? found->value : Color::white();
}

bool Material::HasFloat(std::string_view name) const { return FindParameter(_floats, name) != _floats.end(); }

bool Material::HasColor(std::string_view name) const { return FindParameter(_colors, name) != _colors.end(); }
