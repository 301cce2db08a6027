#pragma once
// One cell of the collection: a tube skin or a theme with its picture and the badge of
// its state (selected, owned, level lock, price, advert progress). A tap selects an
// owned item, buys one sold for coins (the coins and the ownership in one write), or
// watches one more advert toward an advert item. UITubeItemPrefab and UIThemeItemPrefab
// are this cell for each list.
#include <cstdint>
#include <memory>

#include "rewards/SkinGrants.h"
#include "rewards/SmartPool.h"
#include "platform/engine/Component.h"

class Button;
class GameObject;
class Image;
class Text;
class Transform;
class UICollectionPanel;

class UIItemPrefab : public Component {
 public:
  explicit UIItemPrefab(ESkinKind kind) : _kind(kind) {}

  BaseItem data;                          // its definition, as the cell shows it
  SaveDataBaseItem* saveData = nullptr;   // its record, as found at the last refresh
  Button* btn = nullptr;
  Image* picture = nullptr;               // `tube` or `theme`
  GameObject* lockIcon = nullptr;
  GameObject* selectOutLine = nullptr;
  Text* priceTxt = nullptr;               // in its own container
  Text* adsTxt = nullptr;                 // in its own container
  Text* needCoin = nullptr;               // the not-enough-coins message
  Text* levelUnlock = nullptr;            // "Level 8"
  UICollectionPanel* parent = nullptr;
  PoolTemplate coinIcon;
  Transform* startPos = nullptr;
  Transform* endPos = nullptr;
  Transform* coinHolder = nullptr;

  ESkinKind Kind() const { return _kind; }
  // Binds the cell to its definition and panel, shows it and refreshes it.
  void Init(const BaseItem& item, UICollectionPanel& panel);
  // Refresh from the player record.
  void Init();
  bool HasUnlock() const;
  void SetState(bool hasUnlock);
  void OnClick();
  void GoldChangeEffect(const Transform& from, const Transform& to, float duration_s, int32_t amount, Text& targetText);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int32_t Current() const;
  void Select();
  void WatchAdvert();
  void ShowNeedCoin();
  void Buy();
  void RefreshPanel();

  ESkinKind _kind;
  bool _buying = false;  // a purchase is playing out: taps wait for the refresh
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The definition a cell shows: the catalogue's, except that a level reward declined in the
// new-skin offer (its record turned into an advert item) stays an advert item after a
// restart, when the catalogue is read afresh.
BaseItem ShownDefinition(const BaseItem& catalogue, const SaveDataBaseItem* record);
