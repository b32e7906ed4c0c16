/*
 * Lays a reward out in slots. TryInit builds a component for each kind of prize, adds up their
 * rows, has PrepareSlots ready the slots for that number, and then lets the components fill them.
 * The components get this object as the owner of the slots and ask it for free ones, so a slot
 * taken by one is passed over for the next. The formats have to be set before TryInit, which reads
 * them while it builds the components.
 */
#include "cooking/ui/rewards/setup_event_prize.h"

#include <algorithm>

#include "cooking/ui/rewards/place_reward.h"
#include "cooking/ui/rewards/reward_components.h"
#include "engine/scene/scene_object.h"
#include "ids/reward_info.h"

REGISTER_COMPONENT(Setup_Event_Prize);

void Setup_Event_Prize::Describe(Fields& f) {
  f("RewardSets", _rewardSets);
  f("Place_Reward", _place);
  f("SpoonsOnTop", _spoonsOnTop);
  f("ShowReward_Avatar", _showAvatar);
  f("ShowReward_Content_Pack", _showContentPack);
}

void Setup_Event_Prize::InitStringFormats(std::string coin, std::string real, std::string booster,
                                          std::string immortality) {
  _coinFormat = std::move(coin);
  _realFormat = std::move(real);
  _boosterFormat = std::move(booster);
  _immortalityFormat = std::move(immortality);
}

// The reward is a copy, as merging the hearts removes boosters from it. The result lists the slots
// that were readied, including those that stayed free.
std::vector<Ref<RewardItem>> Setup_Event_Prize::TryInit(RewardInfo reward, int immortality, const Sprite& currency,
                                                        bool reverseBoostOrder, bool combineImmortal) {
  using namespace Setup_Event_PrizeRewards;
  if (combineImmortal) {
    // Endless boosters' "Inf_" names are no boosters' and stay as they are.
    const auto isHeart = [](const RewardBoosterInfo& booster) {
      return EnumFactory<BoosterName>::TryParse(booster.Name, true) == BoosterName::Immortality;
    };
    // Summed before the erase, so hearts show as one entry: 10 minutes passed in and boosters of
    // 15 and 30 give 55.
    for (const RewardBoosterInfo& booster : reward.Boosters) immortality += isHeart(booster) ? booster.Value : 0;
    std::erase_if(reward.Boosters, isHeart);
  }
  // The order is also the order of filling: when there are fewer slots than entries, the later
  // components are the ones that go without.
  std::vector components{RealReward(reward, _realFormat),
                         Reward_Boosters(reward, _boosterFormat, reverseBoostOrder),
                         Reward_Chef_Card(reward, _coinFormat),
                         Reward_Immortality(immortality, _immortalityFormat),
                         Reward_Extra_Event_Points(reward, _coinFormat, currency),
                         Reward_Coins(reward, reward.Price.CityName, _coinFormat, currency),
                         Reward_Chest(reward, _coinFormat),
                         Reward_Battle_Pass(reward, _coinFormat),
                         Reward_Marathon(reward, _coinFormat)};
  // A kind switched off is not built at all, so it adds nothing to the count and reserves no slot.
  if (_showAvatar) components.push_back(Reward_Avatar(reward));
  if (_showContentPack) components.push_back(Reward_Content_Pack(reward));

  int count = 0;
  for (const IRewardComponent& component : components) count += component.PrizeSetupCount();
  _rewardSetIndex = count - 1;
  // Leaves before PrepareSlots, so the slots of an earlier reward stay on screen; the index is
  // already -1.
  if (count == 0) return {};
  PrepareSlots(count);
  for (const IRewardComponent& component : components) component.SetupReward(*this);
  return _rewardItems;
}

void Setup_Event_Prize::PrepareSlots(int count) {
  for (const Ref<SceneObject>& set : _rewardSets) set->SetActive(false);
  if (_place) {
    _rewardItems = _place->SetupPlace_Reward(count);
  } else if (!_rewardSets.empty()) {
    // A reward larger than the largest set uses that set: with three sets, 2 entries take index 1,
    // and 5 entries take index 2.
    _rewardSetIndex = std::min(count, static_cast<int>(_rewardSets.size())) - 1;
    _rewardSets[_rewardSetIndex]->SetActive(true);
    // Inactive slots have to be included, since ResetAndHideReward switched them off the last time
    // the set was used.
    _rewardItems = _rewardSets[_rewardSetIndex]->GetComponentsInChildren<RewardItem>(Inactive::Include);
  }
  // Hidden, so that a slot that nothing fills does not keep an earlier prize.
  for (const Ref<RewardItem>& slot : _rewardItems) slot->ResetAndHideReward();
}

// An empty part matches any name, which is how GetFirstAvailableRewardItem gets the first free
// slot.
Ref<RewardItem> Setup_Event_Prize::FindFree(std::string_view partOfName) const {
  for (const Ref<RewardItem>& slot : _rewardItems) {
    if (!slot->IsSetup() && slot->Name().find(partOfName) != std::string::npos) return slot;
  }
  return {};
}

// A free slot whose name contains the kind wins. Otherwise the search runs from the end, or from
// the front for "Real" with _spoonsOnTop; the result is empty once all slots are taken.
Ref<RewardItem> Setup_Event_Prize::GetRewardItem(std::string_view kind) const {
  if (const Ref<RewardItem> named = FindFree(kind)) return named;
  return kind == "Real" && _spoonsOnTop ? GetFirstAvailableRewardItem() : GetLastAvailableRewardItem();
}

Ref<RewardItem> Setup_Event_Prize::GetLastAvailableRewardItem() const {
  const auto found =
      std::find_if(_rewardItems.rbegin(), _rewardItems.rend(), [](const auto& slot) { return !slot->IsSetup(); });
  return found == _rewardItems.rend() ? Ref<RewardItem>() : *found;
}
