#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "lobby/board/popups/view_list.h"
#include "lobby/data/item_type.h"

class Button;
class Image;
class ItemInfoPopup;
class Text;
namespace GameData {
struct ItemCategoryData;
}

/// What the handbook owes the player.
namespace BookRewards {

/// For an item that has been found.
bool HasCoins(ItemType item);
/// For a chain whose items have all been found.
bool HasJewels(ItemCategory chain);

}  // namespace BookRewards

/// One member of a chain: its picture or a question mark. A tap claims its coins.
class UnlockItemInfoView final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetView(ItemInfoPopup& popup, ItemType item, bool isFramed, bool hasArrow);

 private:
  void OnWake() override;
  void Claim();

  Ref<Image> _icon;
  Ref<Text> _level;
  Ref<SceneObject> _question;
  Ref<SceneObject> _reward;
  Ref<SceneObject> _frame;
  Ref<SceneObject> _arrow;
  Ref<ItemInfoPopup> _popup;
  ItemType _item = ItemType::None;
};

/// An item that a chain makes, or comes from. A tap turns to its page.
class GoodInfoCell final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetInfo(ItemInfoPopup& popup, ItemType item);

 private:
  void OnWake() override;

  Ref<Image> _icon;
  Ref<ItemInfoPopup> _popup;
  ItemType _item = ItemType::None;
};

/// One chain of the handbook.
class ItemInfoCell final : public Component {
 public:
  void Describe(Fields& f) override;
  void Show(ItemInfoPopup& popup, const GameData::ItemCategoryData& row, ItemType framed);

 private:
  /// A row of goods under its heading.
  struct Goods {
    void Show(ItemInfoPopup& popup, const std::vector<std::string>& names);

    Ref<SceneObject> Area;
    ViewList<GoodInfoCell> Tiles;
  };

  void OnWake() override;
  void ClaimJewels();

  Ref<Text> _title;
  Ref<SceneObject> _reward;
  Ref<Button> _rewardButton;
  Ref<Text> _rewardText;
  ViewList<UnlockItemInfoView> _members;
  Goods _output;
  Goods _source;
  Ref<ItemInfoPopup> _popup;
  const GameData::ItemCategoryData* _row = nullptr;
};
