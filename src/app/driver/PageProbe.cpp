/*
 * Gathers the game's dump and the clickable points of tubes and controls into one JSON value. The
 * control names come from the dump's "ui" part and are looked up again in the scenes to get their
 * rectangles. Points are turned from the engine's bottom-left origin to the page's top-left one.
 */
#include "app/driver/PageProbe.h"

#include "app/Game.h"
#include "app/Scenes.h"
#include "app/driver/NamedControls.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"

namespace {

// A screen point (origin lower left) as the page sees it (origin top-left).
nlohmann::json PagePoint(float x, float yFromBottom) {
  return nlohmann::json::array({x, static_cast<float>(Screen::height()) - yFromBottom});
}

nlohmann::json TubePoints() {
  nlohmann::json tubes = nlohmann::json::array();
  // Has no count to go by: the first index without a point ends the list, so a tube's place in the
  // array is its index.
  for (int i = 0;; ++i) {
    const std::optional<Vector2> point = TubeScreenPoint(i);
    if (!point) return tubes;
    tubes.push_back(PagePoint(point->x, point->y));
  }
}

nlohmann::json ControlPoints(const nlohmann::json& named) {
  nlohmann::json controls = nlohmann::json::object();
  for (const auto& [name, _] : named.items()) {
    GameObject* control = FindNamedControl(name);
    if (!control || !control->activeInHierarchy()) continue;
    const auto* button = control->GetComponent<Button>();
    const auto* rect = control->GetComponent<RectTransform>();
    // A control without a Button is still listed, as HeadlessDriver::Press would tap it too; one
    // without a rectangle has no point to give.
    if ((button && !button->interactable) || !rect) continue;
    const Rect screen = rect->GetScreenRect();
    controls[name] = PagePoint(screen.x + screen.width / 2, screen.y + screen.height / 2);
  }
  return controls;
}

}  // namespace

nlohmann::json ProbeForPage(Game& game) {
  nlohmann::json dump = game.Dump();
  // Must come before the next statement, which moves dump away and would leave no "ui" to read.
  nlohmann::json controls = ControlPoints(dump["ui"]);
  return {{"dump", std::move(dump)}, {"tubes", TubePoints()}, {"controls", std::move(controls)}};
}
