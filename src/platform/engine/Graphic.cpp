/*
 * Keeps a graphic listed in its object's RectTransform for as long as it is attached, adding the
 * rectangle when the object has none.
 */
#include "platform/engine/Graphic.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

void Graphic::OnAttach() {
  if (RectTransform* rect = transform().rectTransform()) {
    rect->_graphics.push_back(this);
  } else {
    gameObject().AddComponent<RectTransform>();  // which finds this graphic among the components
  }
}

void Graphic::OnDetach() {
  // The rectangle may be gone already, which leaves no list to clean.
  if (RectTransform* rect = transform().rectTransform()) std::erase(rect->_graphics, this);
}

RectTransform* Graphic::rectTransform() const { return transform().rectTransform(); }
