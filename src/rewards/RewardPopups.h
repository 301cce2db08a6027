#pragma once
// The reward popups the game manager holds for every scene (chests, and later the offer
// and the collection), built under its shared popups' canvas.
class DontDestroyManager;
class Transform;

void BuildRewardPopups(DontDestroyManager& manager, Transform& canvas);
