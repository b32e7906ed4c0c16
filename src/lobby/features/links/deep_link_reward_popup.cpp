/*
 * Shows a link's gift or an error text in one view, and has the gift granted on OK. ShowReward and
 * ShowError open the same view with arguments of different types, and Show picks the panel by that
 * type. The link waits in _rewardData until OK hands it to the controller, which checks it again
 * before paying. The icon view only draws the gift and plays its flight.
 */
#include "lobby/features/links/deep_link_reward_popup.h"

#include "base/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/links/deep_link_reward_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/time_util.h"
#include "views/view_db.h"

REGISTER_COMPONENT(DeepLinkRewardIconView);
REGISTER_COMPONENT(DeepLinkRewardPopup);

void DeepLinkRewardIconView::Describe(Fields& f) {
  f("_imageIcon", _imageIcon).Required();
  f("_textCount", _textCount);
}

// The frame to resize is the picture's parent. SetData leaves the size alone when there is none.
void DeepLinkRewardIconView::OnWake() { _parentIcon = _imageIcon->GetTransform().Parent(); }

// Lobby items, coins and diamonds get a side of 330, everything else 150. The reward's type must
// also be Currency: a coin value under another type gets 150.
float DeepLinkRewardIconView::FrameSize(const RewardData& data) {
  if (data.RewardType == LobbyRewardType::LobbyItem) return SizeLobby;
  const auto* currency = std::get_if<Currencies>(&data.Reward);
  const bool coinOrJewel = currency && (*currency == Currencies::Coin || *currency == Currencies::Diamond);
  return data.RewardType == LobbyRewardType::Currency && coinOrJewel ? SizeGoldJewel : SizeIcon;
}

void DeepLinkRewardIconView::SetData(const RewardData& data) {
  _data = data;
  // The picture of a single one, whatever the amount: a pile would hide the number.
  RewardData one = data;
  one.Count = 1;
  _imageIcon->SetSprite(AtlasConfig::Instance().GetIcon(one));
  if (_parentIcon) _parentIcon->SetSize({FrameSize(data), FrameSize(data)});
  // For this type Count is a number of minutes and is shown as a duration; for others it is the
  // plain amount.
  const bool endlessEnergy = data.RewardType == LobbyRewardType::huoli_wuqiong;
  const std::string count =
      endlessEnergy ? TimeUtil::ToDayTimeString(TimeSpan::FromMinutes(data.Count)) : ToText(data.Count);
  for (const Ref<Text>& text : _textCount) text->SetText(count);
}

// Only the picture flies; the gift itself is granted before, in GetReward. It uses the sprite and
// type of the last SetData.
void DeepLinkRewardIconView::GetEffect() const {
  if (const auto effects = GetEffectController::Instance())
    effects->Get(_imageIcon->GetSprite(), _imageIcon->GetTransform().Position(), _data.RewardType);
}

void DeepLinkRewardPopup::ShowReward(const DeepLinkRewardInfo& info) {
  UIViewController::ShowView(ViewDB::DeepLinkReward, info);
}

void DeepLinkRewardPopup::ShowError(const std::string& message) {
  UIViewController::ShowView(ViewDB::DeepLinkReward, message);
}

void DeepLinkRewardPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("RewardPanel", _rewardPanel).Required();
  f("ErrorPanel", _errorPanel).Required();
  f("Reward", _reward).Required();
  f("Error", _error).Required();
}

void DeepLinkRewardPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("OK", &DeepLinkRewardPopup::OnClickOK);
}

void DeepLinkRewardPopup::Show(bool instant, const ViewArguments& arguments) {
  BasePopup::Show(instant, arguments);
  // Drops the gift of an earlier showing, so that OK on an error cannot claim it.
  _rewardData.reset();
  if (arguments.empty()) return;
  const auto* info = std::any_cast<DeepLinkRewardInfo>(&arguments[0]);
  // The pointer form of any_cast gives null for another type instead of throwing, so an error text
  // falls through to the branch below. Gift is asked again here, and a link that pays nothing
  // never reaches _rewardData.
  if (const auto gift = info ? DeepLinkRewardController::Gift(*info) : std::nullopt) {
    _rewardData = *info;
    const auto [currency, amount] = *gift;
    _reward->SetData({.RewardType = LobbyRewardType::Currency, .Reward = currency, .Count = amount});
  } else if (const auto* message = std::any_cast<std::string>(&arguments[0])) {
    _error->SetText(*message);
  }
  // Exactly one of the two panels shows, by whether there is a gift to take.
  _rewardPanel->SetActive(_rewardData.has_value());
  _errorPanel->SetActive(!_rewardData.has_value());
}

void DeepLinkRewardPopup::OnClickOK() {
  LobbyClicks::PlaySound();
  // Forgotten first, so that a second press grants nothing.
  if (const auto info = std::exchange(_rewardData, std::nullopt)) {
    const auto controller = DeepLinkRewardController::Instance();
    // This can still fail, for instance when the link's id was used meanwhile; picture and sound
    // then stay away, so they play only for a gift that was granted.
    if (controller && controller->GetReward(*info)) {
      _reward->GetEffect();
      if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_qingqiao_jingyan);
    }
  }
  // Closes in every case, after a grant, a failed grant or an error text.
  HideForce();
}
