#pragma once

#include <any>
#include <string>
#include <vector>

#include "lobby/ui/rewards/rewards_info_data.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "views/base_popup.h"

class Animator;
class PropItem;
class ScrollView;
class Text;

/// Shows rewards that have just been granted, of either mode; it grants nothing. Opened by name with a list of
/// reward components and perhaps a title term, or empty and then filled.
class CookRewardPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void Show(bool instant = false, const ViewArguments& arguments = {}) override;

  void SetView(const RewardsInfoData& rewardsInfo, const std::string& titleKey);
  /// An empty list leaves the popup as it is.
  void Init(const std::vector<UIEventHandleManage::RewardDisplay>& items, const std::string& titleKey);

  /// Runs once when the popup has finished hiding.
  static Action<>& HideAction();

 private:
  struct Entry {
    Sprite Icon;
    std::string Text;
  };

  void OnFinishedHide() override;
  /// Scrolls only when the items outgrow the well.
  void Fill(std::vector<Entry> entries, std::string titleKey);
  Task<> FillLater(std::vector<Entry> entries);

  Ref<PropItem> _propItem;
  Ref<ScrollView> _scrollRect;
  Ref<Animator> _animator;
  Ref<Text> _title;
  std::vector<Ref<PropItem>> _rewardItems;
  Task<> _filling;
};
