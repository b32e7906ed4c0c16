#include "lobby/features/links/deep_link_reward_popup.h"

#include "base/format.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/features/links/deep_link_reward_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/views/view_db.h"

REGISTER_COMPONENT(DeepLinkRewardPopup);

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
  f("Icons", _icons).Required();
  f("Count", _count).Required();
  f("Error", _error).Required();
}

void DeepLinkRewardPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("OK", &DeepLinkRewardPopup::OnClickOK);
}

void DeepLinkRewardPopup::Show(bool instant, const ViewArguments& arguments) {
  BasePopup::Show(instant, arguments);
  _rewardData.reset();
  if (arguments.empty()) return;
  if (const auto* info = std::any_cast<DeepLinkRewardInfo>(&arguments[0]); info && info->Reward()) {
    _rewardData = *info;
    const auto [currency, amount] = *info->Reward();
    for (const Ref<Transform>& icon : _icons->Children()) {
      icon->GetObject().SetActive(icon->GetObject().Name() == EnumName(currency));
    }
    _count->SetText(ToText(amount));
  } else if (const auto* message = std::any_cast<std::string>(&arguments[0])) {
    _error->SetText(*message);
  }
  _rewardPanel->SetActive(_rewardData.has_value());
  _errorPanel->SetActive(!_rewardData.has_value());
}

void DeepLinkRewardPopup::OnClickOK() {
  LobbyClicks::PlaySound();
  // Forgotten first, so that a second press grants nothing.
  if (const auto info = std::exchange(_rewardData, std::nullopt)) {
    if (const auto controller = DeepLinkRewardController::Instance()) controller->GetReward(*info);
  }
  HideForce();
}
