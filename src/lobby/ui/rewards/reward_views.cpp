/*
 * Draws single rewards in two ways. ItemRewardView has one icon with optional labels, and its
 * SetData overloads all end in the sprite one, which resets the view; what it then holds decides
 * what EffectReward flies. RewardImage instead has a separate image for each kind of reward and
 * switches on the one that fits.
 */
#include "lobby/ui/rewards/reward_views.h"

#include "base/format.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/data_item.h"
#include "lobby/data/reward_data.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/reward_keys.h"
#include "utils/lobby/app_animation_utils.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"

REGISTER_COMPONENT(ItemRewardView);
REGISTER_COMPONENT(RewardItemItemView);
REGISTER_COMPONENT(RewardImage);

void ItemRewardView::Describe(Fields& f) {
  f("Icon", _icon).Required();
  f("Name", _name);
  f("Count", _count);
}

void ItemRewardView::Inject(Container& container) { container.Fill(_getEffectManager); }

void ItemRewardView::SetData(ItemType type) {
  SetData(AtlasConfig::Instance().GetItemIcon(type));
  // Set after the call above, because the sprite overload resets the type to None and EffectReward
  // would then fly the bare picture.
  _type = type;
  // Views are reused: a label that a popup scaled comes back at its own size.
  if (_count) _count->GetTransform().SetLocalScale(1);
  if (!_name) return;
  _name->SetText(DataItem::GetNameLoc(type));
  _name->SetActive(true);
}

// The count only helps to choose the icon. The caption is left empty, so a caller who wants the
// number shown calls SetCount afterwards.
void ItemRewardView::SetData(Currencies currencies, int count) {
  SetData(CurrenciesData::GetCurrencyIcon(currencies, count));
}

void ItemRewardView::SetData(const Sprite& sprite) {
  _type = ItemType::None;
  _icon->SetSprite(sprite);
  // An image without a sprite is a plain rectangle.
  _icon->SetEnabled(static_cast<bool>(sprite));
  if (_name) _name->SetActive(false);
  SetCaption({});
}

void ItemRewardView::SetCount(int count) { SetCaption(Format("x{0}", count)); }

// An empty caption hides the label, which is how SetData clears the count of a reused view.
void ItemRewardView::SetCaption(std::string_view caption) {
  if (!_count) return;
  _count->SetText(caption);
  _count->SetActive(!caption.empty());
}

// A known type takes precedence over the picture. A view with neither flies nothing.
void ItemRewardView::EffectReward() {
  const Vector3 start = _icon->GetTransform().Position();
  if (_type != ItemType::None) {
    _getEffectManager->Get(_type, start);
  } else if (_icon->GetSprite()) {
    _getEffectManager->Get(_icon->GetSprite(), start);
  }
}

// A count of 0 or less leaves the caption empty, as SetData left it.
void RewardItemItemView::SetView(const RewardItemInfo& reward) {
  reward.itemType != ItemType::None ? SetData(reward.itemType)
                                    : SetData(ShopDataUtils::TryGetSprite(reward.item, reward.itemCount));
  if (reward.itemCount > 0) SetCount(reward.itemCount);
}

void RewardImage::Describe(Fields& f) {
  f("Item", _imgMissiongameItem);
  f("Energy", _imgEnergy);
  f("UnlimitedEnergy", _imghuoli_wuqiong);
  f("LobbyObject", _imgLobbyObject);
  f("Currency", _imgShopItem);
  f("Text", _text);
}

// Everything is switched off first, so one image at most is on afterwards. Currencies show their
// count even for one, as in "x1", while a single item or lobby object has no text. Energy passes
// no sprite and keeps the image's own picture, with a text such as "+5". An unknown type throws
// with all images off.
void RewardImage::SetIcon(const RewardData& reward) {
  _currentImage = nullptr;
  SetOff();
  const Sprite icon = AtlasConfig::Instance().GetIcon(reward);
  const std::string times = Format("x{0}", reward.Count);
  switch (reward.RewardType) {
    case LobbyRewardType::Currency:
      if (reward.Reward != RewardData::Value(Currencies::Energy)) return Show(_imgShopItem, icon, times);
      return Show(_imgEnergy, nullptr, Format("+{0}", reward.Count));
    case LobbyRewardType::MissionGameItem:
      Show(_imgMissiongameItem, icon, reward.Count > 1 ? times : "");
      if (_currentImage) AppCommonUtils::SetPivot(_currentImage, false);
      return;
    case LobbyRewardType::LobbyItem: return Show(_imgLobbyObject, icon, reward.Count > 1 ? times : "");
    case LobbyRewardType::huoli_wuqiong:
      return Show(_imghuoli_wuqiong, icon, TimeUtil::ToDayTimeString(TimeSpan::FromMinutes(reward.Count)));
  }
  throw ArgumentOutOfRangeException("The reward's type is unknown.");
}

// The images and the text are optional fields. Without the image the amount is still written, and
// an empty amount leaves the text off, as SetOff left it.
void RewardImage::Show(const Ref<Image>& image, const Sprite& icon, const std::string& amount) {
  _currentImage = image;
  if (image) image->SetActive(true);
  if (image && icon) image->SetSprite(icon);
  if (!_text || amount.empty()) return;
  _text->SetActive(true);
  AppUtils::TermSetFont(_text, amount);
}

void RewardImage::SetOff() {
  for (const auto& image : {_imgMissiongameItem, _imgEnergy, _imghuoli_wuqiong, _imgLobbyObject, _imgShopItem}) {
    if (image) image->SetActive(false);
  }
  if (_text) _text->SetActive(false);
}

// Gives the picture of the image chosen by the last SetIcon, and none before the first call or
// where that image is not set up.
Sprite RewardImage::GetSprite() const { return _currentImage ? _currentImage->GetSprite() : nullptr; }
