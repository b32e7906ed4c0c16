// The lobby's popup "AdditionalItemReward": the items of a quest gift's stage, and the button that takes them.

#include "base/format.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/widgets/item_widgets.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/rewards/additional_item_reward_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "views/base_popup.h"

/// One item of the gift, with its count; every item widget of the slot shows the item.
class AdditionalItemReward final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("Count", _textCount).Required();
  }

  void SetItem(ItemType type, int count) {
    _type = type;
    for (const auto& widget : GetComponentsInChildren<ItemBase>(Inactive::Include)) widget->SetItem(type);
    _icon->SetActive(true);
    _textCount->SetActive(true);
    _textCount->SetText(Format("x{0}", count));
  }

  /// The item leaves the slot for where it is kept.
  void EffectReward() {
    if (const auto effects = GetEffectController::Instance()) effects->Get(_type, _icon->GetTransform().Position());
    _icon->SetActive(false);
    _textCount->SetActive(false);
  }

 private:
  Ref<SceneObject> _icon;
  Ref<Text> _textCount;
  ItemType _type{};
};
REGISTER_COMPONENT(AdditionalItemReward);

class AdditionalItemRewardPopup final : public BasePopup {
 public:
  /// A number a caller may park with the popup; the popup itself never reads it.
  int Value() const { return _value; }
  void SetValue(int value) { _value = value; }

  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Items", _itemRewards).Required();
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("Claim", &AdditionalItemRewardPopup::OnClickReward);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    if (!arguments.empty()) {
      if (const int* id = std::any_cast<int>(&arguments[0])) _id = *id;
    }
    SetItems(_id);
    _claimed = false;
  }

 private:
  void SetItems(int id) {
    for (const auto& slot : _itemRewards) slot->GetObject().SetActive(false);
    const auto items = AdditionalItemRewardData::GetRewardCount(id);
    for (size_t i = 0; i < std::min(items.size(), _itemRewards.size()); ++i) {
      _itemRewards[i]->GetObject().SetActive(true);
      _itemRewards[i]->SetItem(items[i].first, items[i].second);
    }
  }

  void OnClickReward() {
    // One claim, however quickly the button is pressed again.
    if (std::exchange(_claimed, true)) return;
    LobbyClicks::PlaySound();
    if (const auto controller = AdditionalItemRewardController::Instance()) controller->Reward(_id);
    for (const auto& slot : _itemRewards) {
      if (slot->GetObject().IsActiveSelf()) slot->EffectReward();
    }
    if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_dengji_xiangshang);
    HideForce();
  }

  int _value = 0;
  std::vector<Ref<AdditionalItemReward>> _itemRewards;
  int _id = 0;
  bool _claimed = false;
};
REGISTER_COMPONENT(AdditionalItemRewardPopup);
