/*
 * Tests a world point against the engine's registered colliders one by one, so the cost grows with
 * their number.
 */
#include "platform/engine/Physics2D.h"

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RegistrySystem.h"

BoxCollider2D* Physics2D::OverlapPoint(Vector2 worldPoint) {
  const auto& colliders = Engine::Current().registry().colliders.items();
  // Walks from the back so that the later entry wins where two colliders overlap.
  for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) {
    if ((*it)->OverlapPoint(worldPoint)) return *it;
  }
  return nullptr;
}

int Physics2D::OverlapPointAll(Vector2 worldPoint, std::vector<BoxCollider2D*>& out) {
  int added = 0;
  for (BoxCollider2D* collider : Engine::Current().registry().colliders.items()) {
    if (!collider->OverlapPoint(worldPoint)) continue;
    // Earlier contents of the list are kept; the returned count covers this call alone.
    out.push_back(collider);
    ++added;
  }
  return added;
}
