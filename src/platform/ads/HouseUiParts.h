#pragma once
// Building blocks of the house network's own screens (full-screen advert, banner strip,
// consent form), in canvas units of the 1080 x 1920 layout. Named controls follow
// "<ScreenName>.<field>" like the game's screens, so the driver can press them.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

class Button;
class GameObject;
class Image;
class Text;
class Transform;

namespace house {

inline constexpr Color kNight{0.07f, 0.08f, 0.18f, 1};
inline constexpr Color kCard{0.13f, 0.15f, 0.30f, 1};
inline constexpr Color kMint{0.27f, 0.78f, 0.62f, 1};
inline constexpr Color kMuted{1, 1, 1, 0.7f};

// A persistent screen-space canvas drawn above the game's screens.
GameObject* MakeOverlayCanvas(const char* name, int sortingOrder);
GameObject* MakeRect(Transform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size);
GameObject* MakeStretched(Transform& parent, std::string name);
Image* AddImage(GameObject& object, std::string sprite, Color color = Color::white());
Text* MakeLabel(Transform& parent, std::string name, std::string text, float fontSize, Color color,
                Vector2 anchor, Vector2 position, Vector2 size);
// A button with a centred caption (`caption` empty: none) or a centred icon sprite.
Button* MakeButton(Transform& parent, std::string name, std::string sprite, std::string caption, std::string icon,
                   Vector2 anchor, Vector2 position, Vector2 size);

}  // namespace house
