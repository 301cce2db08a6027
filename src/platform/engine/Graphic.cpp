#include "platform/engine/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

void Graphic::OnAttach() {
  if (transform().rectTransform() == nullptr) gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return transform().rectTransform(); }
