#pragma once
// Screens name the controls a script or a tester refers to after their class and field,
// "UIMenuPanel._playBtn": the control's GameObject carries exactly that name. The driver
// finds controls by that name and lists them all in the dump.
#include <nlohmann/json.hpp>
#include <string_view>

class GameObject;

// Whether an object's name has the form "<ScreenClass>.<field>" of a named control.
bool IsNamedControl(std::string_view name);
// The named control called `name` in the loaded scenes (persistent ones first), active or
// not; nullptr when there is none.
GameObject* FindNamedControl(std::string_view name);
// {"<name>": {"visible": bool, "interactable": bool, "text": "..."}} for every named
// control of the loaded scenes; "interactable" only for buttons, "text" only where the
// control or its children show a text.
nlohmann::json DumpNamedControls();
