#pragma once
// Builders of the shared shell popups the game manager holds across scenes. Each popup is
// built hidden under `canvas`, its controls named "<ScreenClass>.<field>".
class Transform;
class UICoinPopup;
class UISettingPopup;

UISettingPopup* BuildSettingPopup(Transform& canvas);
UICoinPopup* BuildCoinPopup(Transform& canvas);
