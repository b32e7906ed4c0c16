#include "lobby/features/promotion/velkas_controller.h"

#include <algorithm>

#include "boot/lobby_bindings.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/core/game_state.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/ui/rewards/cook_reward_popup.h"
#include "platform/device.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// Each lobby asks; the manager starts once and refreshes every hour from then on.
const LobbyBindings Bound{LobbySlot::VelkasController, [](Container&) { VelkasController::Instance()->Init(); }};

VelkasDataLocal& Record() { return *UserData::Instance()->VelkasData; }

bool IsNew(const std::string& url) { return std::ranges::count(Record().ShownUrls, url) == 0; }

void SaveNow() {
  if (auto* saves = UserProfileSaveController::Instance()) saves->Save(true);
}

}  // namespace

void VelkasController::Init() {
  if (_manager) return;
  _manager = MakeRef<VelkasManager>();
  // No owner: a handle to the manager in its own signal would keep it alive for good.
  _manager->OnIconCached.Add([this](const std::string&) { OnIconChanged(); });
  _manager->Init();
}

Sprite VelkasController::GetIcon(const std::string& key) const {
  const Sprite* icon = _manager ? _manager->CacheIcons().Find(key) : nullptr;
  return icon ? *icon : Sprite();
}

bool VelkasController::RewardAvailable() const {
  const std::optional<VelkasConfigData> promotion = GetData();
  return promotion && IsNew(promotion->url);
}

bool VelkasController::Goto(const std::string& url) {
  Device::Current().OpenUrl(url);
  const bool isNew = IsNew(url);
  if (isNew) Record().ShownUrls.push_back(url);
  if (Record().ClaimReward == 0) Record().ClaimReward = 1;
  SaveNow();
  return isNew;
}

bool VelkasController::IsRewardWaiting() {
  const auto& user = UserData::Instance();
  return user && user->VelkasData->ClaimReward == 1;
}

std::optional<RewardData> VelkasController::Reward() {
  const auto* row = GameData::Find<GameData::Shop_BaseData>("Velkas_Reward");
  // The count is the one the win window's promotion promises.
  const std::vector<RewardData> rewards = row ? RewardData::Parse(row->Var_1, {row->Var_3}) : std::vector<RewardData>{};
  return rewards.empty() ? std::nullopt : std::optional(rewards.front());
}

void VelkasController::CliamReward() {
  const std::optional<RewardData> reward = Reward();
  {
    // The reward and its mark in one write, before the popup shows it: the reward saved alone would be paid again
    // at the next start, the mark alone would lose it.
    Group_Claim claim(GameState::Instance());
    if (reward) RewardController::Instance()->GetReward(*reward, AnalyticsController::EarnedBy::VelkasReward);
    MarkRewardClaimed();
  }
  if (!reward) return;
  if (const auto popup = UIViewController::ShowView<CookRewardPopup>(ViewDB::CookReward))
    popup->SetView(RewardDataAssistant::ToRewardsInfoData(*reward), "reward_title");
}

void VelkasController::MarkRewardClaimed() {
  Record().ClaimReward = 2;
  SaveNow();
}
