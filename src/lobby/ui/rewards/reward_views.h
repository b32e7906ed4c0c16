#pragma once

#include <string_view>

#include "base/enum.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class GetEffectController;
class Image;
class Text;
DECLARE_NAMED_ENUM(Currencies);
DECLARE_NAMED_ENUM(ItemType);
struct RewardData;
struct RewardItemInfo;

/// One reward's icon, perhaps with its name and count, which can fly to the HUD.
class ItemRewardView : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  // Each hides the count.
  void SetData(ItemType type);
  void SetData(Currencies currencies, int count);
  void SetData(const Sprite& sprite);

  void SetCount(int count);
  /// In the count's place; an empty one hides it.
  void SetCaption(std::string_view caption);
  void EffectReward();

 private:
  Ref<Image> _icon;
  Ref<Text> _name;
  Ref<Text> _count;
  Ref<GetEffectController> _getEffectManager;
  ItemType _type{};
};

/// The same for an entry of the treasure, event and bingo popups.
class RewardItemItemView final : public ItemRewardView {
 public:
  void SetView(const RewardItemInfo& rewardItemData);
  void GetEffect() { EffectReward(); }
};

/// A lobby reward in the image that the template has for its kind. Every image and the text are optional.
class RewardImage final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetIcon(const RewardData& reward);
  void SetOff();
  Sprite GetSprite() const;

 private:
  void Show(const Ref<Image>& image, const Sprite& icon, const std::string& amount);

  Ref<Image> _imgMissiongameItem;
  Ref<Image> _imgEnergy;
  Ref<Image> _imghuoli_wuqiong;
  Ref<Image> _imgLobbyObject;
  Ref<Image> _imgShopItem;
  Ref<Text> _text;
  Ref<Image> _currentImage;
};
