/*
 * Keeps the player's immortality in _span and reports it through events. TryAddImmortality grants
 * minutes, ApplyReward_Immortality clears the pending ones and announces the status, and Update
 * watches for changes, ends a span whose timer has run out and sends the remaining time. The free
 * functions at the end add up the minutes found in purchases and rewards.
 */
#include "cooking/state/economy/controller_immortality.h"

#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_lives.h"
#include "events/lives_events.h"

REGISTER_STATE_CONTROLLER(Controller_Immortality);

void Controller_Immortality::Load(XmlNode node) {
  _span.Timer.Load(node);
  // PostLoad builds the timer's length from these minutes, so both have to be loaded before it
  // runs.
  _span.Minutes = node.GetAttrValue("reward", 0);
}

void Controller_Immortality::Save(XmlNode node) {
  _span.Timer.Save(node);
  node.AddAttrValue("reward", _span.Minutes);
}

void Controller_Immortality::Update() {
  // TryAddImmortality sends no status itself, so a change is noticed here by comparing with the
  // last one announced.
  if (IsImmortal() != _span.WasAnnouncedActive) AnnounceStatus();
  if (_span.Timer.CheckAndRewind() > 0) ResetImmortality();
  if (IsImmortal()) EventManager::Fire(Immortality_TimerChange{OffTimer::IsAvailable(), ImmortalTimer()});
}

void Controller_Immortality::TryAddImmortality(int minutes) {
  if (minutes <= 0) return;
  if (_span.Grant(minutes)) Controller_Lives::Instance()->StartImmortality();
  Owner->Save();
}

void Controller_Immortality::ApplyReward_Immortality() {
  _span.PendingMinutes = 0;
  AnnounceStatus();
}

void Controller_Immortality::ResetImmortality() {
  _span.End();
  EventManager::Fire(Immortality_StatusChange{false});
  Owner->Save();
}

void Controller_Immortality::DebugLoseAllLives() {
  // DropLive does nothing during immortality, so the loop below would never end while a span was
  // active.
  if (IsImmortal()) ResetImmortality();
  while (Controller_Lives::Instance()->Lives() > 0) Controller_Lives::Instance()->DropLive();
}

void Controller_Immortality::AnnounceStatus() {
  _span.WasAnnouncedActive = IsImmortal();
  EventManager::Fire(Immortality_StatusChange{IsImmortal()});
}

namespace Info_Immortality_Purchases {
namespace {

bool IsImmortality(const RewardBoosterInfo& booster) { return booster.Name == ToText(BoosterName::Immortality); }

}  // namespace

const ::ImmortalityInfo& ImmortalityInfo() { return Controller_Defs::Instance()->Common().Immortality; }
int CityFinishTime() { return ImmortalityInfo().CityFinish; }
int RegionFinishTime() { return ImmortalityInfo().RegionFinish; }
int FindPurchaseTime(std::string_view name) { return ImmortalityInfo().Purchases.GetOr(name); }

int GetImmortalityFromBoosters(const std::vector<RewardBoosterInfo>& boosters) {
  int minutes = 0;
  for (const RewardBoosterInfo& booster : boosters) minutes += IsImmortality(booster) ? booster.Value : 0;
  return minutes;
}

bool BoostersHasImmortality(const std::vector<RewardBoosterInfo>& boosters) {
  return std::ranges::any_of(boosters, IsImmortality);
}

int GetRewardImmortality(std::string_view purchaseName, const RewardInfo& reward) {
  return GetImmortalityFromBoosters(reward.Boosters) + FindPurchaseTime(purchaseName);
}

int TryPopImmortalityFromReward(RewardInfo& reward) {
  const int minutes = GetImmortalityFromBoosters(reward.Boosters);
  // The minutes are counted first, since they cannot be read from the reward once its boosters are
  // gone.
  if (minutes > 0) reward.RemoveBoosters(BoosterName::Immortality);
  return minutes;
}

}  // namespace Info_Immortality_Purchases
