// Cost of one engine frame step with a busy scene: 1,000 live objects with an updating
// component each, 1,000 running tweens and 1,000 running routines. Goals: under 0.3 ms a
// step on one core, and no heap allocation in a steady frame (allocs_per_frame = 0).
#include <benchmark/benchmark.h>

#include <cmath>

#include "alloc_counter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tweens.h"

namespace {

constexpr int kObjects = 1000;

// Bobs its object a little each frame and runs one routine, as a tube or coin would.
class Bobber : public Component {
 public:
  float phase = 0;

  Routine Pulse() {
    for (;;) {
      for (float t = 0; t < 0.5f; t += Time::deltaTime()) {
        _sprite->color.a = 0.5f + t;
        co_await NextFrame{};
      }
      co_await WaitForSeconds{0.1f};
    }
  }

 protected:
  void Awake() override { _sprite = gameObject().AddComponent<SpriteRenderer>(); }
  void Start() override { StartRoutine(Pulse()); }
  void Update() override {
    phase += Time::deltaTime();
    Vector3 p = transform().localPosition();
    p.y = std::sin(phase) * 0.01f;
    transform().SetLocalPosition(p);
  }

 private:
  SpriteRenderer* _sprite = nullptr;
};

// One scene as the benchmark describes it, warmed up past every first-frame allocation.
struct BusyScene {
  Engine engine;

  BusyScene() {
    GameObject* board = GameObject::Create("Board");
    for (int i = 0; i < kObjects; ++i) {
      GameObject* object = GameObject::Create("Holder", &board->transform());
      object->transform().SetLocalPosition({static_cast<float>(i % 40) * 0.5f, static_cast<float>(i / 40) * 0.5f, 0});
      object->AddComponent<Bobber>();
      DOScale(object->transform(), 0.9f, {.duration_s = 0.6f, .ease = Ease::OutBack, .loops = -1, .loopType = ELoopType::Yoyo});
    }
    for (int i = 0; i < 120; ++i) engine.StepFrame(Engine::kFixedStep_s);
  }
};

void BM_EngineStepFrame(benchmark::State& state) {
  BusyScene scene;
  const std::uint64_t before = AllocCounter::count();
  for (auto _ : state) {
    scene.engine.StepFrame(Engine::kFixedStep_s);
  }
  const std::uint64_t allocations = AllocCounter::count() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["objects"] = kObjects;
}
BENCHMARK(BM_EngineStepFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
