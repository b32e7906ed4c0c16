#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/item_type.h"

class GoodsList;
class ItemChainView;
class Text;
namespace GameData {
struct ItemCategoryData;
}

/// The pointing hand over a chain's jewels, in the handbook and in the book: a beat and a rest, over and over, so that
/// it reads as a tap and not as a throb. Stops what the hand played before and rests it at full size; shown only if
/// `on`.
TweenSequence BeatHand(TweenOwner owner, TweenSequence& beat, SceneObject& hand, bool on);

/// One chain's card in the handbook: its members, its jewels, what it makes and where it comes from.
class ItemInfoCell final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("ClaimJewels", &ItemInfoCell::ClaimJewels); }

  void Show(const GameData::ItemCategoryData& page);
  void Select(ItemType item);
  /// Keys its chain's second member and its first source for the garden's first lesson; both let taps through.
  void Tutorial();

 private:
  void ShowReward();
  /// The pointing hand over the jewels' button.
  void SetTween(bool on);
  void ClaimJewels();

  Ref<Text> _title;
  Ref<SceneObject> _reward;
  Ref<Text> _rewardCount;
  Ref<Transform> _rewardIcon;
  Ref<SceneObject> _hand;
  Ref<ItemChainView> _chain;
  Ref<GoodsList> _output;
  Ref<GoodsList> _source;
  const GameData::ItemCategoryData* _page = nullptr;
  TweenSequence _pulse;
};
