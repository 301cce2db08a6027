#pragma once
// Building blocks of the shell screens (loading screen, menu, shared popups): placed
// rectangles, tinted images, labels, buttons and the dimmed popup frame, in canvas units
// of the 1080 x 1920 layout. Named controls follow "<ScreenClass>.<field>".
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

class Button;
class GameObject;
class Image;
class Text;
class Transform;

namespace shell {

inline constexpr Color kInk{0.16f, 0.18f, 0.32f, 1};
inline constexpr Color kDim{0, 0, 0, 0.6f};
inline constexpr Color kAccent{0.27f, 0.78f, 0.62f, 1};
inline constexpr Color kBackdrop{0.09f, 0.11f, 0.24f, 1};
// Outline of a bar's caption (share of its font size): white on the white fill and on
// the dark track alike.
inline constexpr float kBarCaptionOutline = 0.13f;

// A screen-space canvas scaled against the 1080 x 1920 layout, matched for this screen.
GameObject* MakeCanvas(const char* name, int sortingOrder, Transform* parent = nullptr);
// A child whose rectangle hangs at `anchor` of its parent, offset by `position`.
GameObject* MakeRect(Transform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size);
// A child covering its parent.
GameObject* MakeStretched(Transform& parent, std::string name);
Image* AddImage(GameObject& object, std::string sprite, Color color = Color::white());
// A nine-sliced image (panels, ribbons, bar tracks, long buttons keep their corners).
Image* AddSliced(GameObject& object, std::string sprite, Color color = Color::white());
Text* MakeLabel(Transform& parent, std::string name, std::string text, float fontSize, Color color,
                Vector2 position = {}, Vector2 size = {600, 100});
// A button drawn with `sprite` (sliced for the long "ui/button_*" ones); `icon` (when not empty) is a child picture centred on it.
Button* MakeButton(Transform& parent, std::string name, std::string sprite, std::string icon, Vector2 anchor,
                   Vector2 position, Vector2 size);
// A popup's frame: an inactive full-screen object named `name` that dims what is behind
// it and catches its taps, with a panel (`name` + "." + panelField) at scale 0 carrying a
// title ribbon.
struct PopupFrame {
  GameObject* root = nullptr;   // carries the popup component
  GameObject* panel = nullptr;  // scales in and out
};
PopupFrame MakePopupFrame(Transform& canvas, const std::string& name, const std::string& panelField,
                           const std::string& title, Vector2 panelSize);
// The red round close button at the panel's top right corner, named `name`; Escape
// presses it while its popup is in front.
Button* MakeCloseButton(Transform& panel, std::string name);
// A paged list's controls in a row at height `y` of its panel: the previous-page button,
// the "1 / 1" page text and the next-page button, named "<owner>._prevPageBtn",
// "<owner>._pageText" and "<owner>._nextPageBtn".
struct PageBar {
  Button* prev = nullptr;
  Button* next = nullptr;
  Text* text = nullptr;
};
PageBar MakePageBar(Transform& panel, const std::string& owner, float y);

}  // namespace shell
