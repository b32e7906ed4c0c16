#pragma once

#include <optional>
#include <string>

#include "base/delegate.h"
#include "engine/render/sprite.h"
#include "framework/time/time_delta.h"

struct RewardInfo;

/// What the lobby's HUD asks of the cooking mode, whose state may not have started yet.
namespace CookingStatus {

struct LivesStatus {
  int Lives = 0;
  /// Zero while the lives are full.
  TimeDelta LiveTimer;
  bool IsImmortal = false;
  TimeDelta ImmortalTimer;
  /// An event map that takes no lives is open.
  bool IsFrozen = false;
  bool AreTimersAvailable = false;
};

std::optional<LivesStatus> Lives();
int Gold(const std::string& city);
/// Another coin stands in while the city's pictures are on their way; `FetchMoneyIcon` waits for them.
Sprite MoneyIcon(const std::string& city);
void FetchMoneyIcon(const std::string& city, Action<const Sprite&> onArrival);
int CakeCount();

/// Whether the player's progress is known; the answers about it are a new player's until then.
bool HasProgress();
std::string CurrentCityName();
std::string MaxCityName();
int MaxLevelGlobalIndex();
/// Whether the player is still on the first levels, where the lobby hints at what to do next.
bool IsBeginner();
bool IsFactoryUnlocked();
bool IsContentItem(const std::string& name);

bool IsTutorialActive();
bool IsAnyWindowOpen();
bool IsWinWindowOpen();
bool IsLoadingCoverGone();

void ApplyReward(const RewardInfo& reward, const std::string& where);

}  // namespace CookingStatus
