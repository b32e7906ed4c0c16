#include "lobby/features/cook_ad/lobby_adverts.h"

#include <algorithm>

#include "base/singleton.h"
#include "base/unbuilt.h"
#include "lobby/data/game_data.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/map/reward_ads_interaction_obj.h"

namespace {

struct ShownGifts {
  std::vector<Ref<RewardAdsInteractionObj>> Gifts;
  Signal<> Changed;
};

ShownGifts& State() { return Global<ShownGifts>(); }

}  // namespace

std::optional<int> LobbyAdverts::BaseValue(std::string_view key) {
  const auto* row = GameData::Find<GameData::Shop_BaseData>(key);
  return row ? std::optional(row->Var_3) : std::nullopt;
}

std::vector<Ref<RewardAdsInteractionObj>>& LobbyAdverts::Shown() {
  std::erase_if(State().Gifts, [](const auto& gift) { return !gift; });
  return State().Gifts;
}

Signal<>& LobbyAdverts::Changed() { return State().Changed; }

void LobbyAdverts::Add(const Ref<RewardAdsInteractionObj>& gift) {
  if (std::ranges::find(Shown(), gift) == Shown().end()) Shown().push_back(gift);
  Changed()();
}

void LobbyAdverts::Remove(const Ref<RewardAdsInteractionObj>& gift) {
  std::erase(Shown(), gift);
  Changed()();
}

int LobbyAdverts::Left() {
  return std::min(BaseValue("LobbyInteractionAD_AppearableCount").value_or(0),
                  BaseValue("LobbyInteractionAD_DailyMaxCount").value_or(0) - TakenToday());
}

int LobbyAdverts::TakenToday() {
  UNBUILT("lobby shop: the purchase count of AdsInteraction_0");
  return 0;
}

void LobbyAdverts::CountTaken() { UNBUILT("lobby shop: AddPurchaseCount of AdsInteraction_0"); }

void LobbyAdverts::ResetIfNewDay() { UNBUILT("lobby shop: the day's count of AdsInteraction_0 starts again"); }

std::optional<std::pair<std::string, int>> LobbyAdverts::ProvideReward(const std::string& /*shopKey*/) {
  UNBUILT("lobby shop: JustProvideAdItems, one reward drawn from the items of the shop entry");
  return std::nullopt;
}

void LobbyAdverts::ClaimFirst() {
  if (!Shown().empty()) Shown().front()->OnClicked();
}
