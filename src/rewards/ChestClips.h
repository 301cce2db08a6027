#pragma once
// The chest's two clips: "open" (it shakes, the lid bursts open, the open chest pops) and
// "idle_open" (the open chest breathes and its glow pulses). They drive the children
// "Glow", "Closed" and "Open" of the animated object.
#include "platform/engine/AnimationClip.h"

AnimationClip MakeChestOpenClip();
AnimationClip MakeChestIdleOpenClip();
