#pragma once

#include <vector>

#include "lobby/ui/rewards/rewards_info_data.h"
#include "views/base_popup.h"

class Animator;
class ItemRewardView;
struct UserData;

/// Presents rewards that the caller grants, and on a tap flies them to the HUD. It lies over the stack, not on it.
/// Get it with `UIViewController::GetView<GetRewardPopup>(ViewDB::GetReward, false)`.
class GetRewardPopup final : public BasePopup {
 public:
  /// Empty outside the lobby.
  static Ref<GetRewardPopup> Instance();

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Inject(Container& container) override;

  void SetView(RewardsInfoData rewardsInfo);
  /// Opens a gift first: green for `type` 1, blue for 2, else purple. With `isRefre`, closing may end a local event.
  void SetViewDelayed(RewardsInfoData rewardsInfo, int type, bool isRefre = false);

  /// The tap. Only the first after the rewards appear counts.
  void StartTimer();
  void StartEffect();
  void Test_Show();

 private:
  void Open(RewardsInfoData rewardsInfo, bool isWrapped);
  void RecordInHistory() const;
  Task<> Unwrap(int type);
  void Reveal();

  std::vector<Ref<ItemRewardView>> _slots;
  Ref<SceneObject> _goTitle;
  Ref<SceneObject> _goContents;
  Ref<Animator> _animator;

  std::shared_ptr<UserData> _user;
  RewardsInfoData _currentRewardsInfo;
  Disposable _timer;
  Task<> _unwrapping;
  bool _isClearData = false;
  bool _awaitsTap = false;
};
