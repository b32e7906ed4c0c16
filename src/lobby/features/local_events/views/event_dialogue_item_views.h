#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "ids/item_type.h"

class Button;
class Image;
class SceneObject;
class Text;
namespace GameData {
struct LocalEventDialogueQuestData;
}

/// One need of a story quest or of a customer: its picture, how many are still wanted, a tick once there are enough,
/// and, for a board item, the way to its information.
class EventDialogueQuestInfoItemView final : public Component {
 public:
  using Row = GameData::LocalEventDialogueQuestData;

  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  /// A need of the quest that is due; its row's current counts must be filled.
  void SetView(const Row& row, int position);
  /// A need of a quest that is done.
  void SetCompletedView(const Row& row, int position);
  /// A need given directly.
  void SetView(std::string_view item, int current, int count);

  ItemType Item() const { return _itemType; }
  static constexpr float MaxIconSide = 122;
  /// The size an icon of that native size takes: its own, or the full square once either side is too large.
  static Vector2 IconSize(Vector2 native);

 private:
  void SetImage();
  void SetMarks(bool done);
  void ShowCount(int current, int count, bool withGoal);
  void OnClickInfo();

  Ref<Image> _image;
  Ref<Button> _btnInformation;
  Ref<Text> _textCount;
  std::vector<Ref<SceneObject>> _goCompletes;
  std::vector<Ref<SceneObject>> _goBeforeCompletes;
  ItemType _itemType = ItemType::None;
  std::string _item;
  bool _nativeSize = true;
};

/// What a story quest pays: coins, jewels, experience and a few board items, and their flight to the counters.
class EventQuestRewardItemView final : public Component {
 public:
  using Row = GameData::LocalEventDialogueQuestData;

  void Describe(Fields& f) override;
  void SetData(const Row* row);
  void ShowGetFX();

 private:
  Ref<Text> _textCoin;
  Ref<Text> _textJewel;
  Ref<Text> _textXP;
  std::vector<Ref<Text>> _textItems;
  std::vector<Ref<Image>> _imgItems;
  Ref<SceneObject> _goCoin;
  Ref<SceneObject> _goJewel;
  Ref<SceneObject> _goXP;
  std::vector<Ref<SceneObject>> _goItems;
  const Row* _data = nullptr;
};
