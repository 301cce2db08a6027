#pragma once
// Base of the visible UI elements (Image, Text): a colour and whether it catches taps.

#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

class RectTransform;

enum class EGraphicKind : std::uint8_t { Image, Text };

class Graphic : public Component {
 public:
  explicit Graphic(EGraphicKind kind) : _kind(kind) {}

  Color color;
  bool raycastTarget = true;  // taps on it stop here (and never reach the board)

  // Which of the two it is (the renderer asks for every graphic of every frame).
  EGraphicKind kind() const { return _kind; }
  // The element's rectangle, or nullptr if it was destroyed on its own. Adding a Graphic
  // adds a RectTransform when the object has none.
  RectTransform* rectTransform() const;

 private:
  void OnAttach() override;
  void OnDetach() override;

  EGraphicKind _kind;
};
