#pragma once
// Small building blocks of the gameplay screen and its popups: placed rectangles, tinted
// images, labels and round icon buttons, in canvas units of the 1080 x 1920 layout.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

inline constexpr Color kScreenInk{0.16f, 0.18f, 0.32f, 1};
inline constexpr Color kScreenPanel{0.98f, 0.97f, 1.0f, 1};
inline constexpr Color kScreenDim{0, 0, 0, 0.6f};

// A child object whose rectangle hangs at `anchor` of its parent, offset by `position`.
GameObject* MakeRect(Transform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size);
// A child object covering its parent.
GameObject* MakeStretched(Transform& parent, std::string name);
Image* AddImage(GameObject& object, std::string sprite, Color color = Color::white());
Text* MakeLabel(Transform& parent, std::string name, std::string text, float fontSize, Color color,
                Vector2 position = {}, Vector2 size = {600, 100});
// A button drawn with `sprite` and an icon centred on it (no icon when `icon` is empty).
Button* MakeButton(Transform& parent, std::string name, const char* sprite, const char* icon, Vector2 anchor,
                   Vector2 position, Vector2 size);
