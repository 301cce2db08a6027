/*
 * Turns the current theme id into a sprite name, so theme 111 gives "Backgrounds/111", and writes
 * it to whichever of the two targets exists.
 */
#include "state/screens/UIThemeControl.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteRenderer.h"
#include "state/DontDestroyManager.h"

void UIThemeControl::Awake() {
  if (!_themeImage) _themeImage = gameObject().GetComponent<Image>();
  if (!_themeSR) _themeSR = gameObject().GetComponent<SpriteRenderer>();
}

void UIThemeControl::OnEnable() {
  DontDestroyManager::OnChangeThemeCurrent.Add(this, [this](int32_t themeId) { ApplyTheme(themeId); });
  // The event covers only changes made while enabled, so the present theme is applied on each
  // enable.
  ApplyTheme(DontDestroyManager::ThemeCurrent());
}

void UIThemeControl::OnDisable() { DontDestroyManager::OnChangeThemeCurrent.RemoveOwner(this); }

void UIThemeControl::ApplyTheme(int32_t themeId) {
  const std::string sprite = "Backgrounds/" + std::to_string(themeId);
  if (_themeImage) _themeImage->sprite = sprite;
  if (_themeSR) _themeSR->sprite = sprite;
}
