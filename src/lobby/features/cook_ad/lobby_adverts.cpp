/*
 * Keeps one shared list of the advert gifts standing on the map and works out how many more the
 * day allows. Gifts enter and leave through `Add` and `Remove`, which raise `Changed` for
 * listeners. The day's count lives in the shop's purchase record under one fixed key, so it is
 * reset by the shop's daily roll-over.
 */
#include "lobby/features/cook_ad/lobby_adverts.h"

#include <algorithm>

#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "economy/game_data.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/map/reward_ads_interaction_obj.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"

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
  // References do not keep a gift alive, so those of destroyed objects are swept out before anyone
  // sees the list.
  std::erase_if(State().Gifts, [](const auto& gift) { return !gift; });
  return State().Gifts;
}

Signal<>& LobbyAdverts::Changed() { return State().Changed; }

void LobbyAdverts::Add(const Ref<RewardAdsInteractionObj>& gift) {
  // Adding a gift twice keeps one entry, though `Changed` is raised both times.
  if (std::ranges::find(Shown(), gift) == Shown().end()) Shown().push_back(gift);
  Changed()();
}

void LobbyAdverts::Remove(const Ref<RewardAdsInteractionObj>& gift) {
  std::erase(Shown(), gift);
  Changed()();
}

int LobbyAdverts::Left() {
  // With 3 at once, 10 a day and 8 taken, the answer is min(3, 10 - 8) = 2. A missing row counts
  // as 0.
  return std::min(BaseValue("LobbyInteractionAD_AppearableCount").value_or(0),
                  BaseValue("LobbyInteractionAD_DailyMaxCount").value_or(0) - TakenToday());
}

namespace {

constexpr const char* GiftKey = "AdsInteraction_0";

// Null without a profile or without a shop row for the key. `ResetIfNewDay` relies on this when it
// reads the row's tab untested.
ShopLocal* GiftShop() {
  const auto& user = UserData::Instance();
  return user && DataShop::GetData(GiftKey) ? user->Shop.get() : nullptr;
}

}  // namespace

int LobbyAdverts::TakenToday() {
  ShopLocal* shop = GiftShop();
  return shop ? shop->GetPurchaseCount(GiftKey) : 0;
}

void LobbyAdverts::CountTaken() {
  // The count belongs to the day of its claim: without an end, the next start would take it for an old day's.
  ResetIfNewDay();
  if (ShopLocal* shop = GiftShop()) shop->AddPurchaseCount(GiftKey);
}

void LobbyAdverts::ResetIfNewDay() {
  if (ShopLocal* shop = GiftShop()) shop->RollOverDailyTab(DataShop::GetData(GiftKey)->TabID, false);
}

std::optional<std::pair<std::string, int>> LobbyAdverts::ProvideReward(const std::string& shopKey) {
  const auto row = DataShop::GetData(shopKey);
  const auto shop = ShopController::Instance();
  if (!row || !shop) return std::nullopt;
  auto granted = shop->JustProvideAdItems(*row);
  // An empty item name means that nothing was granted, and is passed on as no reward.
  if (granted.first.empty()) return std::nullopt;
  return granted;
}

void LobbyAdverts::ClaimFirst() {
  if (!Shown().empty()) Shown().front()->OnClicked();
}
