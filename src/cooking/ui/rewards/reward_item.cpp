/*
 * Turns one entry of a reward into what a slot shows: an icon with a count, a duration, or a
 * portrait. A setup clears the slot, picks the type and picture, writes the label and ends in
 * CompleteSetup, which decides whether the slot is taken; portraits skip the clearing. The type
 * has to be settled before a city's picture or the badge is looked up, as both depend on it.
 * Owners of slots read the outcome through IsSetup when they look for a free one.
 */
#include "cooking/ui/rewards/reward_item.h"

#include "base/format.h"
#include "base/math.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/ui/chef_card/holder_chef_card_ingredients.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(RewardItem);

void RewardItem::Describe(Fields& f) {
  f("Icon", Icon).Required();
  f("Count", _count);
  f("EndlessDuration", _endlessDuration);
  f("TypePresenter", _typeBadge);
  f("OverrideIcon", _overrideIcon);
  f("HideCounter", _hideCounter);
  f("ShowUnknownValue", _showUnknownValue);
}

// Text() is empty for a value of one or less that is no duration, and an empty text switches the
// label off: 1 shows a bare icon, 5 shows "5".
void RewardItem::Setup(const Model_Sprite_And_Text_View& model) {
  ResetRewards();
  Type = model.ModelType;
  if (_count) _count->SetText(model.Text());
  SetActiveCount(!model.Text().empty());
  SetIcon(model.Icon);
  CompleteSetup();
}

// For Immortality, `count` is in minutes and the format goes unused. For other names an empty
// format writes the number but leaves the label on or off as it was.
void RewardItem::SetupAs(const std::string& rewardName, int count, const std::string& format,
                         const std::string& cityName) {
  ResetRewards();
  RewardName = rewardName;
  if (rewardName == "Gold" || rewardName == "ExtraLevelPoints") {
    Type = rewardName == "Gold" ? ViewModelType::Gold : ViewModelType::ExtraLevelPoints;
    SetIconOfCity(cityName);
  } else {
    if (rewardName == "BattlePassPoint") Type = ViewModelType::BattlePassPoints;
    if (rewardName == "Marathon") Type = ViewModelType::Marathon;
    SetIconByName(rewardName);
  }
  if (rewardName != EnumName(BoosterName::Immortality)) {
    SetCount(count, format);
  } else if (_count) {
    _count->SetText(Model_Sprite_And_Text_View::DurationText(count));
    SetActiveCount(true);
  }
  CompleteSetup();
}

void RewardItem::SetupWithEndless(const std::string& rewardName, int minutes) {
  ResetRewards();
  RewardName = rewardName;
  SetIconByName(rewardName);
  if (_endlessDuration) {
    // The count goes first: should both labels sit under one holder, hiding the count afterwards
    // would switch the duration off as well.
    SetActiveCount(false);
    ShowWithHolder(*_endlessDuration, true);
    _endlessDuration->SetText(Model_Sprite_And_Text_View::DurationText(minutes));
  } else {
    Log::TraceError(Tag_Cooking_Log::Rewards, "Reward setup failed, EndlessDuration text is null");
  }
  CompleteSetup();
}

void RewardItem::SetupChefCardIngredient(const std::string& name, int count, const std::string& format) {
  // An ingredient without a coin of its own shows as the card itself.
  const Sprite coin = Holder_Chef_Card_Ingredients::TryGetCoinSprite(name);
  // SetupAs does its own reset, and the type stays Default on this path.
  if (!coin) return SetupAs("ChallengeCard", count, format);
  ResetRewards();
  Type = ViewModelType::ChallengeCardTarget;
  Icon->SetSprite(coin);
  SetCount(count, format);
  CompleteSetup();
}

void RewardItem::SetupChestsTicket(const std::string& chestName, float amount, const std::string& format) {
  ResetRewards();
  Type = ViewModelType::ChestTicket;
  SetIconByName("Ticket" + chestName);
  const int count = Math::ToInt(amount);
  SetCount(count, format);
  // A fraction replaces the text SetCount has just written, even where small counts are hidden:
  // with "x{0}", 0.5 gives "x0.5", while a whole 2 keeps "x2".
  if (_count && amount != static_cast<float>(count)) {
    _count->SetText(Format(format.empty() ? "{0}" : format, ToText(amount, "0.##")));
    SetActiveCount(true);
  } else if (_count && !format.empty()) {
    // A ticket keeps its format around an unknown count too: "x?".
    _count->SetText(Format(format, CountText(count)));
  }
  CompleteSetup();
}

void RewardItem::SetupAvatar(const AvatarId& avatar) {
  SetPortrait(Controller_Avatars::Instance()->TryGetAvatar(avatar));
}

void RewardItem::SetupAvatar(const AvatarFrame& frame) {
  SetPortrait(Controller_Avatars::Instance()->TryGetAvatarFrame(frame));
}

// Unlike the other setups this does no reset. Without a picture it returns with _setup as it was,
// so the slot has to be cleared beforehand, as ResetAndHideReward does, to count as free.
void RewardItem::SetPortrait(const Sprite& picture) {
  Type = ViewModelType::Avatar;
  if (!picture) return;
  // A portrait is always the player's own picture, whatever the slot was built with.
  Icon->SetSprite(picture);
  SetActiveCount(false);
  if (_endlessDuration) ShowWithHolder(*_endlessDuration, false);
  CompleteSetup();
}

void RewardItem::ResetRewards() {
  _setup = false;
  Type = ViewModelType::Default;
  RewardName.clear();
  if (_endlessDuration) ShowWithHolder(*_endlessDuration, false);
}

void RewardItem::ResetAndHideReward() {
  ResetRewards();
  SetActive(false);
}

// With _overrideIcon off, the slot keeps the picture it was built with.
void RewardItem::SetIcon(const Sprite& icon) {
  if (_overrideIcon) Icon->SetSprite(icon);
}

void RewardItem::SetIconOfCity(const std::string& cityName) {
  const auto picture = Type == ViewModelType::Gold ? RewardIcons::Gold : RewardIcons::ExtraPoints;
  const Sprite standIn = picture(cityName);
  Icon->SetSprite(standIn);
  // An empty name stands for the scene's city, so there is no other city to request.
  if (cityName.empty()) return;

  // Another city's pictures may still be on their way, and by then the slot may show something else.
  const auto replace = [=, this, type = Type](const Ref<Setup_Sprite>& setup) {
    // A slot set up again in the meantime has another type or picture; a late answer for gold must
    // not replace, say, event points.
    if (Type != type || Icon->GetSprite() != standIn) return;
    const Sprite loaded = picture(cityName);
    // Neither the city's artwork nor the default has the picture: the slot keeps what it shows.
    if (!loaded && setup)
      return Log::TraceErrorFormat(Tag_Cooking_Log::UI, "RewardItem: Not found sprite in Setup_Sprite {0}",
                                   setup->Name());
    Icon->SetSprite(loaded);
  };
  Controller_Sprite_Setup::Instance()->GetSetup_SpriteAsync(cityName, {this, replace});
}

void RewardItem::SetIconByName(const std::string& name) {
  if (!_overrideIcon) return;
  const Sprite icon = RewardIcons::ByName(name);
  if (!icon) return Log::TraceError(Tag_Cooking_Log::UI, "RewardItem: Not found sprite for item " + name);
  const Sprite small = Controller_Sprite_Setup::Instance()->GetSmallRewardIcon(name);
  // An icon drawn small takes the small picture if there is one: a world scale of 0.6 does, 0.75
  // keeps the full one.
  Icon->SetSprite(small && Icon->GetTransform().WorldScale().x < 0.75f ? small : icon);
}

std::string RewardItem::CountText(int count) const {
  return count <= 1 && _showUnknownValue ? "?" : std::to_string(count);
}

// The "?" replaces the whole text, format included: with "x{0}" a count of 3 gives "x3", a hidden
// 1 gives "?". SetupChestsTicket puts the format back around it.
void RewardItem::SetCount(int count, const std::string& format) {
  if (!_count) return;
  const bool isUnknown = count <= 1 && _showUnknownValue;
  _count->SetText(isUnknown ? "?" : Format(format.empty() ? "{0}" : format, count));
  if (!format.empty()) SetActiveCount(true);
}

void RewardItem::SetActiveCount(bool active) {
  if (_count) ShowWithHolder(*_count, active && !_hideCounter);
}

// The parent is switched along with the label, unless it is the slot itself, which would take the
// icon with it.
void RewardItem::ShowWithHolder(Text& label, bool active) {
  label.SetActive(active);
  if (const Ref<Transform>& holder = label.GetTransform().Parent(); holder.Get() != &GetTransform())
    holder->SetActive(active);
}

void RewardItem::CompleteSetup() {
  if (_typeBadge) {
    _typeBadge->SetSprite(Controller_Sprite_Setup::Instance()->GetRewardTypeIcon(Type));
    _typeBadge->SetActive(static_cast<bool>(_typeBadge->GetSprite()));
  }
  // A slot with fixed artwork is taken at once; any other needs a sprite. On failure _setup stays
  // false, so the slot is still offered to the next entry.
  _setup = !_overrideIcon || Icon->GetSprite();
  if (_setup) return SetActive(true);
  Log::TraceError(Tag_Cooking_Log::Rewards, "Reward setup failed, Icon is null. RewardItemType: " + EnumName(Type));
}
