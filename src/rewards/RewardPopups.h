#pragma once
// The reward popups that live for every scene (chests, the new-skin offer, the collection,
// the review prompt), built under the game manager's shared popups' canvas.
class DontDestroyManager;
class Transform;

void BuildRewardPopups(DontDestroyManager& manager, Transform& canvas);
