#pragma once
// Parameters of a sprite's shader, by name: floats ("_FillAmount", "_ScaleRotate") and
// colours ("_C1" .. "_C4"). Setting a parameter already present never allocates, so the
// liquid can be updated every frame.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"

class Material {
 public:
  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  std::string shader = "Sprite";  // which program the renderer draws with

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when absent
  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name) const;  // white when absent
  bool HasFloat(std::string_view name) const;
  bool HasColor(std::string_view name) const;

  template <class T>
  struct Parameter {
    std::string name;
    T value;
  };
  const std::vector<Parameter<float>>& floats() const { return _floats; }
  const std::vector<Parameter<Color>>& colors() const { return _colors; }

 private:
  std::vector<Parameter<float>> _floats;
  std::vector<Parameter<Color>> _colors;
};
