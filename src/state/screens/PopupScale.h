#pragma once
// The shell popups' panel animation: scale in to 1 over 0.25 s with a circular ease-out,
// scale out to 0 over 0.2 s with the default ease. Both run on real time, so a popup
// opened over a paused board (time scale 0) still opens and closes. Each tween starts
// from the panel's current scale.
#include <functional>

class Transform;

void ScalePanelIn(Transform* panel);
// Calls `done` when the panel has shrunk, or at once without a panel.
void ScalePanelOut(Transform* panel, std::function<void()> done);
