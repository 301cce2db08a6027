#pragma once
// The level list: a page of level tiles at a time. A locked tile (beyond the next level)
// ignores taps; the next level's tile plays it; a won level's tile replays it, which
// moves no counter and pays nothing again (DontDestroyManager::LoadReplay). A won tile
// shows the fewest pours the player won it in, with a star at the level's par. One lives under the game manager's shared
// popups, reached through the panel manager (the menu's levels button, the way out of a
// replayed level).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "state/screens/FrameworkPanel.h"

class Button;
class GameObject;
class Text;
class Transform;

// What one tile shows.
struct LevelTileViewModel {
  int32_t level = 0;
  bool locked = true;
  bool won = false;
  int32_t bestPours = 0;  // 0: won before pours were kept, or not won
  bool atPar = false;     // won in the level's par or fewer
};

// The view model of `level` with `won` main levels won, `bestPours` kept for it and its
// `par` (0 when the level has none).
LevelTileViewModel LevelTileFor(int32_t level, int32_t won, int32_t bestPours, int32_t par);

class LevelsPanel;

class LevelTileUI : public Component {
 public:
  Button* _button = nullptr;
  Text* _levelText = nullptr;
  Text* _bestText = nullptr;       // "12 pours" on a won tile, "12 pours ★" at par
  GameObject* _lockIcon = nullptr;
  GameObject* _wonIcon = nullptr;
  LevelsPanel* panel = nullptr;
  LevelTileViewModel viewModel;

  void Show(const LevelTileViewModel& model);

 protected:
  void Start() override;
};

class LevelsPanel : public FrameworkPanel {
 public:
  static constexpr int kTilesPerPage = 20;

  // Scene parts, set by the builder.
  std::function<LevelTileUI*(Transform& parent)> _tilePrefab;
  Transform* _content = nullptr;
  std::vector<LevelTileUI*> _tiles;
  Button* _closeBtn = nullptr;
  Button* _prevPageBtn = nullptr;
  Button* _nextPageBtn = nullptr;
  Text* _pageText = nullptr;
  Transform* scalePanel = nullptr;  // scales in and out

  // Opens on the page of the next level to play.
  bool Show() override;
  void Hide() override;
  bool IsOpen() const override;
  void ShowPage(int page);
  int Page() const { return _page; }
  void LevelTileUIOnClicked(LevelTileUI& tile);

 protected:
  void Start() override;

 private:
  int PageCount() const;

  int _page = 0;
};
