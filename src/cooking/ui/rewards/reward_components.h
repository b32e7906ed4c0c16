#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/delegate.h"
#include "base/task.h"
#include "cooking/ui/content_packs/override_type.h"
#include "cooking/ui/rewards/prize_rows.h"

class IObtainRewardItem;
class RewardItem;

/// Looks after one kind of thing in a reward: gives its rows to a list, or fills slots with it.
class IRewardComponent {
 public:
  using Row = Setup_Event_PrizeRewards::RewardType;
  using SlotChoice = Delegate<Ref<RewardItem>(const IObtainRewardItem&)>;

  /// Without a setting, a component is enabled by having rows. A disabled one may still hold a row, with its count
  /// of nothing; lists leave it out, and it fills no slot.
  bool IsEnabled() const { return _enabled.value_or(!_rows.empty()); }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  int PrizeSetupCount() const { return IsEnabled() ? static_cast<int>(_rows.size()) : 0; }
  const std::vector<Row>& rewardsType() const { return _rows; }
  /// An entry that finds no free slot is skipped.
  void SetupReward(const IObtainRewardItem& owner) const;
  void Add(Row row) { _rows.push_back(std::move(row)); }
  void Add(Row row, SlotChoice choose, Action<RewardItem&> fill);
  /// A content pack whose rows come later, as its previews load.
  void Defer(std::string pack, std::vector<OverrideType> kinds) {
    _pack = std::move(pack);
    _kinds = std::move(kinds);
  }
  const std::string& DeferredPack() const { return _pack; }
  const std::vector<OverrideType>& DeferredKinds() const { return _kinds; }

 private:
  std::optional<bool> _enabled;
  std::string _pack;
  std::vector<OverrideType> _kinds;
  std::vector<Row> _rows;
  std::vector<std::pair<SlotChoice, Action<RewardItem&>>> _slots;
};

/// In a format, {0} stands for the count; an empty one means the bare count.
namespace Setup_Event_PrizeRewards {

IRewardComponent RealReward(const RewardInfo& reward, const std::string& format = {});
IRewardComponent Reward_Boosters(const RewardInfo& reward, const std::string& format = {}, bool reverse = false);
IRewardComponent Reward_Chef_Card(const RewardInfo& reward, const std::string& format = {});
IRewardComponent Reward_Immortality(int minutes, const std::string& format = {});
/// `currency` replaces the city's picture.
IRewardComponent Reward_Extra_Event_Points(const RewardInfo& reward, const std::string& format = {},
                                           Sprite currency = {});
IRewardComponent Reward_Coins(const RewardInfo& reward, const std::string& cityName, const std::string& format = {},
                              Sprite currency = {});
IRewardComponent Reward_Chest(const RewardInfo& reward, const std::string& format = {});
IRewardComponent Reward_Battle_Pass(const RewardInfo& reward, const std::string& format = {});
IRewardComponent Reward_Marathon(const RewardInfo& reward, const std::string& format = {});
IRewardComponent Reward_Avatar(const RewardInfo& reward);
IRewardComponent Reward_AvatarFrame(const RewardInfo& reward);
IRewardComponent Reward_Content_Pack(const RewardInfo& reward);
/// The same pack with no rows yet, enabled by its name alone; `AsyncLoad` fills them without blocking.
IRewardComponent Reward_Content_Pack(const RewardInfo& reward, int deferred);
/// Adds a deferred pack's rows as their previews load; a kind whose preview is missing is skipped. A failed load
/// ends the task with its error, and the rows made before it stay.
Task<> AsyncLoad(std::shared_ptr<IRewardComponent> component);
/// Rows that the caller has made itself. They fill no slots.
IRewardComponent Reward_Common(const std::vector<RewardType>& rows);

/// Those of the above that have something to show, in that order.
std::vector<IRewardComponent> ComponentsOf(const RewardInfo& reward, int immortality, const std::string& coinFormat);

}  // namespace Setup_Event_PrizeRewards
