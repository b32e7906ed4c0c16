#pragma once

#include <string_view>
#include <vector>

#include "cooking/state/core/controller_state.h"
#include "cooking/state/economy/granted_span.h"

struct ImmortalityInfo;
struct RewardBoosterInfo;
struct RewardInfo;

/// The minutes in which levels cost no life.
class Controller_Immortality final : public Controller_State<Controller_Immortality> {
 public:
  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void PostLoad() override { _span.Timer.PostInit(TimeDelta::FromMin(_span.Minutes)); }
  void Save(XmlNode node) override;
  void Update() override;

  bool IsImmortal() const { return _span.IsActive(); }
  bool IsActualImmortal() const { return IsImmortal(); }
  /// No minutes are waiting to be applied.
  bool IsReward_Immortalityed() const { return _span.PendingMinutes < 1; }
  TimeDelta ImmortalTimer() const { return _span.Remaining(); }

  /// Fills the lives at once, but the minutes wait until their reward has been shown and applies them.
  void TryAddImmortality(int minutes);
  void ApplyReward_Immortality();
  void ResetImmortality();
  void DebugLoseAllLives();

 private:
  void AnnounceStatus();

  GrantedSpan _span;
};

/// The minutes of immortality that the definitions and rewards grant.
namespace Info_Immortality_Purchases {

const ::ImmortalityInfo& ImmortalityInfo();
int CityFinishTime();
int RegionFinishTime();
int FindPurchaseTime(std::string_view name);
inline bool IsImmortalPurchase(std::string_view name) { return FindPurchaseTime(name) > 0; }

int GetImmortalityFromBoosters(const std::vector<RewardBoosterInfo>& boosters);
bool BoostersHasImmortality(const std::vector<RewardBoosterInfo>& boosters);
int GetRewardImmortality(std::string_view purchaseName, const RewardInfo& reward);
/// Takes the minutes out of the reward.
int TryPopImmortalityFromReward(RewardInfo& reward);

}  // namespace Info_Immortality_Purchases
