// The creation rules of the singleton bases.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/singletons/FlaggedSingleton.h"
#include "platform/singletons/ManualSingleton.h"
#include "platform/singletons/ManualSingletonMono.h"
#include "platform/singletons/Singleton.h"
#include "platform/singletons/SingletonMono.h"
#include "platform/singletons/SingletonMonoDontDestroy.h"
#include "platform/singletons/StaticSingleton.h"

namespace {

class PersistentManager : public SingletonMonoDontDestroy<PersistentManager> {
 public:
  int initialised = 0;

 protected:
  // Counts the runs so that a test can tell an instance that was set up once from one set up again
  // or never.
  void Initialization() override { ++initialised; }
};

class DataStore : public Singleton<DataStore> {
 public:
  int initialised = 0;

 protected:
  void OnInit() override { ++initialised; }
};

class AnalyticsFront : public SingletonMono<AnalyticsFront> {};

class AdsFront : public FlaggedSingleton<AdsFront> {};

class UnusedManager : public ManualSingletonMono<UnusedManager> {
 public:
  int initialised = 0;

 protected:
  void Initialization() override { ++initialised; }
};

class Singletons : public EngineTest {
 protected:
  // The scene is empty on purpose: loading it adds nothing and clears away whatever is not kept
  // across loads.
  void SetUp() override { SceneManager::Register("Next", [](Scene&) {}); }

  void LoadNext() {
    SceneManager::LoadScene("Next");
    // One frame is enough, since the scene is replaced at the end of the frame after the request.
    Frames(1);
  }
};

// The duplicate is detected inside AddComponent: its whole object is marked destroyed at once and
// is gone after the next frame. The first manager keeps the instance and is not initialised a
// second time.
TEST_F(Singletons, SecondPersistentManagerDestroysItsOwnObject) {
  GameObject* first = GameObject::Create("DontDestroyManager");
  auto* manager = first->AddComponent<PersistentManager>();
  GameObject* second = GameObject::Create("DontDestroyManager (2)");
  second->AddComponent<PersistentManager>();
  EXPECT_EQ(&PersistentManager::Instance(), manager);
  EXPECT_TRUE(second->isDestroyed());
  LoadNext();
  EXPECT_EQ(&PersistentManager::Instance(), manager);
  EXPECT_EQ(manager->initialised, 1);
  EXPECT_EQ(GameObject::Find("DontDestroyManager (2)"), nullptr);
  EXPECT_EQ(GameObject::Find("DontDestroyManager"), first);  // survived the load
}

// The second DataStore neither replaces the first nor makes it initialise again. Once the holder
// is destroyed the instance is cleared, and Exists can report that without aborting.
TEST_F(Singletons, SingletonSurvivesLoadsAndForgetsItsInstanceWhenDestroyed) {
  GameObject* holder = GameObject::Create("DataManager");
  auto* store = holder->AddComponent<DataStore>();
  GameObject* extra = GameObject::Create("Extra");
  extra->AddComponent<DataStore>();
  LoadNext();
  EXPECT_EQ(&DataStore::Instance(), store);
  EXPECT_EQ(store->initialised, 1);
  Destroy(holder);
  Frames(1);
  EXPECT_FALSE(DataStore::Exists());
}

// The run-long managers hand back a reference: reaching one that is not there stops the
// program with a message naming it, before and after its life.
TEST_F(Singletons, RunLongManagerReachedWhenMissingAbortsNamingIt) {
  EXPECT_FALSE(PersistentManager::Exists());
  // EXPECT_DEATH runs the call in a child process and matches the text against its error output,
  // so this test carries on after the abort.
  EXPECT_DEATH(PersistentManager::Instance(), "PersistentManager was used before it was made or after it was destroyed");
  GameObject* holder = GameObject::Create("DataManager");
  holder->AddComponent<DataStore>();
  EXPECT_TRUE(DataStore::Exists());
  Destroy(holder);
  Frames(1);
  EXPECT_DEATH(DataStore::Instance(), "DataStore was used before it was made or after it was destroyed");
}

// Asking IsInstanceValid creates nothing. Instance makes the object on first use, names it after
// the type between "[@" and "]", and returns the same component afterwards.
TEST_F(Singletons, SingletonMonoMakesANamedObjectWhenNoneExists) {
  EXPECT_FALSE(AnalyticsFront::IsInstanceValid());
  AnalyticsFront* made = AnalyticsFront::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "[@AnalyticsFront]");
  EXPECT_TRUE(AnalyticsFront::IsInstanceValid());
  EXPECT_EQ(AnalyticsFront::Instance(), made);
}

TEST_F(Singletons, SingletonMonoFindsAnObjectAlreadyInTheScene) {
  auto* placed = GameObject::Create("Placed")->AddComponent<AnalyticsFront>();
  EXPECT_FALSE(AnalyticsFront::IsInstanceValid());  // creating one registers nothing
  // Instance searches the scene before making anything, so it adopts the placed component instead
  // of creating a second one.
  EXPECT_EQ(AnalyticsFront::Instance(), placed);
}

TEST_F(Singletons, FlaggedSingletonSurvivesOnlyWhenFlagged) {
  GameObject* kept = GameObject::Create("AdsController");
  kept->SetActive(false);  // scene fields are set before the object wakes
  // On an active object, Awake would run inside AddComponent, before this assignment. Keeping the
  // object inactive lets Awake see the flag already set.
  kept->AddComponent<AdsFront>()->dontDestroyOnLoad = true;
  kept->SetActive(true);
  GameObject* second = GameObject::Create("Second");
  second->AddComponent<AdsFront>();
  EXPECT_TRUE(second->isDestroyed());
  LoadNext();
  EXPECT_NE(AdsFront::Instance(), nullptr);
  EXPECT_EQ(&AdsFront::Instance()->gameObject(), kept);
}

// Without the flag the object is lost with its scene. Unlike SingletonMono, Instance then returns
// null and does not make a new object.
TEST_F(Singletons, UnflaggedSingletonGoesWithItsScene) {
  GameObject::Create("AdsController")->AddComponent<AdsFront>();
  ASSERT_NE(AdsFront::Instance(), nullptr);
  LoadNext();
  EXPECT_EQ(AdsFront::Instance(), nullptr);
}

// The second component is neither destroyed nor initialised; it simply never becomes the instance.
// Destroying the first leaves Instance null even though the second is still alive.
TEST_F(Singletons, ManualSingletonMonoKeepsBothObjectsWithInstanceOnTheFirst) {
  auto* first = GameObject::Create("First")->AddComponent<UnusedManager>();
  auto* second = GameObject::Create("Second")->AddComponent<UnusedManager>();
  Frames(1);
  EXPECT_EQ(UnusedManager::Instance(), first);
  EXPECT_FALSE(second->gameObject().isDestroyed());
  EXPECT_EQ(first->initialised, 1);
  EXPECT_EQ(second->initialised, 0);
  Destroy(&first->gameObject());
  Frames(1);
  EXPECT_EQ(UnusedManager::Instance(), nullptr);  // the ignored one does not take over
}

int g_lazyMade = 0;
struct Lazy : ManualSingleton<Lazy> {
  Lazy() { ++g_lazyMade; }
  int value = 0;
};

// The counter starts from a constant, so it is set before any constructor runs at program start.
// The increment made by the early Eager object therefore cannot be overwritten with 0.
int g_eagerMade = 0;
struct Eager : StaticSingleton<Eager> {
  Eager() { ++g_eagerMade; }
  int value = 0;
};

// Each is made exactly once, and every later use reaches that one object: a value set
// through one use is read back through the next.
TEST(PlainSingletons, ManualIsMadeOnFirstUseAndStaticBeforeIt) {
  EXPECT_EQ(g_eagerMade, 1);  // made while the program started
  // This has to be read before the first Lazy::Instance() below, because that call is what makes
  // the object.
  EXPECT_EQ(g_lazyMade, 0);
  Lazy::Instance().value = 3;
  Eager::Instance().value = 5;
  EXPECT_EQ(Lazy::Instance().value, 3);
  EXPECT_EQ(Eager::Instance().value, 5);
  EXPECT_EQ(g_lazyMade, 1);
  EXPECT_EQ(g_eagerMade, 1);
}

}  // namespace
