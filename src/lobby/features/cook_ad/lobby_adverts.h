#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/object.h"
#include "base/signal.h"

class RewardAdsInteractionObj;

/// The advert gifts that stand on the lobby's map, as the "CookAd" popup and the map controller see them.
namespace LobbyAdverts {

/// The number of a row of the shop's base table, which the gifts' limits and minutes come from.
std::optional<int> BaseValue(std::string_view key);

/// Those on show now; they add and remove themselves.
std::vector<Ref<RewardAdsInteractionObj>>& Shown();
/// Raised after `Shown` changes.
Signal<>& Changed();
void Add(const Ref<RewardAdsInteractionObj>& gift);
void Remove(const Ref<RewardAdsInteractionObj>& gift);

/// The gifts that the day still allows: at most so many at once, and no more than the day's limit.
int Left();
/// Taken today, as the shop counts them.
int TakenToday();
void CountTaken();
/// Starts the count again when the day it belongs to is past.
void ResetIfNewDay();
/// Grants one reward of the shop entry; its item and count.
std::optional<std::pair<std::string, int>> ProvideReward(const std::string& shopKey);
/// Claims the first gift on show, as a tap on it after its advert would.
void ClaimFirst();

}  // namespace LobbyAdverts
