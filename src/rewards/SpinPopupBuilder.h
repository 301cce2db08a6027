#pragma once
// Builds the daily prize wheel popup, hidden, under `canvas` (a canvas of the persistent
// shared popups). Controls are named "UISpinPopup.<field>".
class Transform;
class UISpinPopup;

UISpinPopup* BuildSpinPopup(Transform& canvas);
