#pragma once
// A level scene with its gameplay screen: the board fixture plus the game manager and the
// advert controller as persistent objects, and "Main" built as the game builds it (the
// board, then the screen beside it). Controls are pressed by their names.

#include <string>

#include "board_fixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "puzzle/LevelScene.h"
#include "puzzle/screens/GamePlayScreen.h"
#include "puzzle/screens/UIGamePlay.h"
#include "puzzle/screens/UIMoreHelp.h"
#include "ads/AdsController.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"

class GamePlayTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    GameObject::Create("DontDestroyManager")->AddComponent<DontDestroyManager>();
    GameObject* ads = GameObject::Create("AdsController");
    ads->SetActive(false);
    ads->AddComponent<AdsController>()->dontDestroyOnLoad = true;
    ads->SetActive(true);
    AudioManager::Instance().listSfx.push_back({"ws_Btn"});
    AudioManager::Instance().listMusic.push_back({"ws_BGM"});
    SceneManager::Register("Main", [](Scene& scene) { BuildGamePlayScreen(scene, BuildLevelScene(scene)); });
    Frames(1);
  }

  // A board of level `no` (also put in the level table, so restart finds it).
  LevelManager& StartLevel(const Columns& columns, int32_t no = 5) {
    data().levelTable.levels[no] = MakeLevel(no, columns);
    return StartBoard(columns, no);
  }

  UIGamePlay& screen() const { return *GameObject::Find("GamePlayCanvas")->GetComponent<UIGamePlay>(); }
  UIMoreHelp& moreHelp() const { return *DontDestroyManager::Instance().MoreHelp; }

  // Taps the named control as the player would; false when it is hidden or locked.
  bool Press(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    return object != nullptr && object->GetComponent<Button>()->Click();
  }
  // The text of a visible named label ("" when it is hidden).
  std::string TextOf(const std::string& name) const {
    const GameObject* object = GameObject::Find(name);
    return object != nullptr ? object->GetComponent<Text>()->text : "";
  }
  bool Visible(const std::string& name) const { return GameObject::Find(name) != nullptr; }
};
