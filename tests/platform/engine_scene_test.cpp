// Scene loading: replacement, survivors, background loads held and released, lookups.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Log.h"

namespace {

// An empty type that FindObjectOfType can look for without matching anything else in the scene.
class Marker : public Component {};

class Scenes : public EngineTest {
 protected:
  void SetUp() override {
    for (const char* name : {"Menu", "Main"}) {
      // Each builder records that it ran in "built" and puts a Recorder on its root object, so
      // tests can tell which scenes were built and which objects woke or died. Capturing the name
      // pointer by value is enough, since it points at a string literal.
      SceneManager::Register(name, [this, name](Scene& scene) {
        built.push_back(scene.name());
        GameObject::Create(std::string(name) + "Root")->AddComponent<Recorder>(log, name);
      });
    }
  }

  std::vector<std::string> built;
};

TEST_F(Scenes, LoadReplacesTheSceneAtTheEndOfTheFrame) {
  // The call only accepts the request. The active scene's name stays as it was until a frame has
  // run.
  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  EXPECT_EQ(SceneManager::activeSceneName(), "");
  Frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
  ASSERT_NE(GameObject::Find("MenuRoot"), nullptr);
  SceneManager::LoadScene("Main");
  Frames(1);
  EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
  EXPECT_NE(GameObject::Find("MainRoot"), nullptr);
  // The log holds other hooks of both recorders too, so only the presence of these two entries is
  // checked, not their order.
  EXPECT_THAT(log, ::testing::IsSupersetOf({"Menu.OnDestroy", "Main.Awake"}));
  EXPECT_EQ(built, (std::vector<std::string>{"Menu", "Main"}));
}

// Loads two scenes in a row, so the kept tree has to survive more than the first replacement. The
// flag is set on the child, yet the parent moves to the persistent scene as well, while the
// unrelated "Loose" object goes.
TEST_F(Scenes, ObjectsKeptByDontDestroyOnLoadSurviveWithTheirChildren) {
  GameObject* manager = GameObject::Create("Manager");
  GameObject* popup = GameObject::Create("Popup", &manager->transform());
  popup->AddComponent<Marker>();
  GameObject::Create("Loose");
  DontDestroyOnLoad(popup);  // keeps the whole tree, from its root
  SceneManager::LoadScene("Menu");
  Frames(1);
  SceneManager::LoadScene("Main");
  Frames(1);
  EXPECT_EQ(GameObject::Find("Manager/Popup"), popup);
  EXPECT_EQ(&manager->scene(), &engine.scenes().persistent());
  EXPECT_EQ(&popup->scene(), &engine.scenes().persistent());
  EXPECT_EQ(GameObject::Find("Loose"), nullptr);
  EXPECT_NE(FindObjectOfType<Marker>(), nullptr);
}

TEST_F(Scenes, BackgroundLoadWaitsWhileActivationIsHeld) {
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Menu");
  ASSERT_NE(load, nullptr);
  // Activation has to be held before the next frame runs, because a load that is allowed to
  // activate would finish at the end of it. While held, progress stops at 0.9 and isDone stays
  // false.
  load->allowSceneActivation = false;
  Frames(10);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(SceneManager::activeSceneName(), "");
  load->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_TRUE(load->activated);
  EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
}

// Asks for a background load from inside a frame, as a loading screen does on Start.
class AsyncAsker : public Component {
 public:
  std::shared_ptr<AsyncOperation> load;

 protected:
  void Start() override { load = SceneManager::LoadSceneAsync("Menu"); }
};

// Start makes the request inside the first frame, and that frame must still end in the old scene.
// The switch comes with the second frame.
TEST_F(Scenes, BackgroundLoadIsNeverActivatedInTheFrameThatAskedForIt) {
  auto* asker = GameObject::Create("Loader")->AddComponent<AsyncAsker>();
  Frames(1);
  ASSERT_NE(asker->load, nullptr);
  EXPECT_EQ(SceneManager::activeSceneName(), "");
  // Copying the shared pointer keeps the operation alive after its asker is destroyed, so progress
  // can still be read below.
  std::shared_ptr<AsyncOperation> load = asker->load;  // the asker goes with its scene
  Frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
}

// By the time the hold is released, "Main" has already been requested, so the builder of "Menu"
// must never run. The dropped operation still reports isDone, which lets code waiting on it
// finish, and activated tells it apart from a load that took effect.
TEST_F(Scenes, LaterRequestWinsOverAHeldBackgroundLoad) {
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Menu");
  load->allowSceneActivation = false;
  Frames(3);
  SceneManager::LoadScene("Main");  // as the loading screen does when it ends
  load->allowSceneActivation = true;
  Frames(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "Main");
  EXPECT_TRUE(load->isDone);
  EXPECT_FALSE(load->activated);
  EXPECT_EQ(built, (std::vector<std::string>{"Main"}));
}

TEST_F(Scenes, UnknownSceneIsRefusedAndChangesNothing) {
  LogCapture capture;
  SceneManager::LoadScene("Menu");
  Frames(1);
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  Frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
  // The expected count matches the two refused requests, so any further captured message would
  // fail this check too.
  EXPECT_EQ(capture.Texts().size(), 2u);
}

TEST_F(Scenes, SceneLoadedIsRaisedAfterTheBuilder) {
  std::vector<std::string> loaded;
  SceneManager::sceneLoaded().Add([&](const std::string& name) {
    // The lookup happens while the event is raised. The "+built" suffix appears only if the
    // builder had already made its root object by then.
    loaded.push_back(name + (GameObject::Find(name + "Root") != nullptr ? "+built" : ""));
  });
  SceneManager::LoadScene("Main");
  Frames(1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Main+built"}));
}

TEST_F(Scenes, FindLooksUpActiveObjectsByNameOrPath) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", &canvas->transform());
  GameObject* play = GameObject::Create("PlayBtn", &panel->transform());
  EXPECT_EQ(GameObject::Find("PlayBtn"), play);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/PlayBtn"), play);
  EXPECT_EQ(canvas->FindChild("Panel/PlayBtn"), play);
  // Hiding the panel hides the button through its parent, although the button's own active state
  // is untouched. Find skips it from here on, by name and by full path.
  panel->SetActive(false);
  EXPECT_EQ(GameObject::Find("PlayBtn"), nullptr);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/PlayBtn"), nullptr);
  EXPECT_EQ(canvas->FindChild("Panel/PlayBtn"), play);  // children are found even when hidden
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  play->AddComponent<Marker>();
  // The lookup above found nothing because no Marker existed. This one finds nothing because the
  // Marker is on a hidden object, and passing true includes such objects.
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
}

}  // namespace
