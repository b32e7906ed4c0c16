#include "lobby/ui/rewards/cook_reward_popup.h"

#include "base/singleton.h"
#include "cooking/ui/rewards/reward_components.h"
#include "engine/animation/animator.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"
#include "utils/lobby/app_animation_utils.h"
#include "utils/lobby/term_format.h"
#include "views/prop_item.h"

REGISTER_COMPONENT(CookRewardPopup);

namespace {

/// The open animation's part that comes before the items.
constexpr float FillDelay = 0.67f;
/// The well holds two rows of four; more items than that scroll, from the top.
constexpr size_t ShownAtOnce = 8;

}  // namespace

void CookRewardPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Item", _propItem).Required();
  f("Scroll", _scrollRect).Required();
  f("Animator", _animator);
  f("TitleText", _title).Required();
}

Action<>& CookRewardPopup::HideAction() { return Global<Action<>>(); }

void CookRewardPopup::Show(bool instant, const ViewArguments& arguments) {
  BasePopup::Show(instant, arguments);
  for (const auto& item : _rewardItems) item->Hide();
  if (arguments.empty()) return;
  const auto* components = std::any_cast<std::vector<IRewardComponent>>(&arguments[0]);
  std::string titleKey = "reward_title";
  if (arguments.size() > 1) {
    if (const auto* key = std::any_cast<std::string>(&arguments[1]); key && !key->empty()) titleKey = *key;
  }
  std::vector<Entry> entries;
  if (components) {
    for (const IRewardComponent& component : *components) {
      for (const auto& row : component.rewardsType()) entries.push_back({row.Icon, row.Caption()});
    }
  }
  Fill(std::move(entries), titleKey);
}

void CookRewardPopup::SetView(const RewardsInfoData& rewardsInfo, const std::string& titleKey) {
  std::vector<Entry> entries;
  for (int i = 0; i < rewardsInfo.Count(); ++i) {
    auto [sprite, count] = rewardsInfo[i];
    entries.push_back({std::move(sprite), ToText(rewardsInfo.Shown(i))});
  }
  Fill(std::move(entries), titleKey);
}

void CookRewardPopup::Init(const std::vector<UIEventHandleManage::RewardDisplay>& items, const std::string& titleKey) {
  if (items.empty()) return;
  std::vector<Entry> entries;
  for (const auto& item : items) entries.push_back({item.Icon, item.Caption});
  Fill(std::move(entries), titleKey);
}

void CookRewardPopup::Fill(std::vector<Entry> entries, std::string titleKey) {
  AppUtils::TermFormat(_title, titleKey);
  for (const auto& item : _rewardItems) item->Hide();
  _filling = FillLater(std::move(entries));
}

Task<> CookRewardPopup::FillLater(std::vector<Entry> entries) {
  if (_animator) AppCommonUtils::PlayWithoutEnable(_animator, 0).Forget();
  co_await Wait::Seconds(FillDelay);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (_rewardItems.size() <= i) {
      _rewardItems.push_back(Instantiate(_propItem, Ref<Transform>(&_scrollRect->Content())));
    }
    _rewardItems[i]->Init(entries[i].Icon, std::nullopt, entries[i].Text);
  }
  // Counted by items, not by the components that hold them: three components of four would leave a row out of
  // reach. A few items rest in the middle of the well, as the cooking side's prize rows do.
  const bool scrolls = entries.size() > ShownAtOnce;
  _scrollRect->Content().SetAnchoredPosition({});
  if (scrolls) _scrollRect->SetNormalizedPosition({1, 1});
  _scrollRect->SetEnabled(scrolls);
}

void CookRewardPopup::OnFinishedHide() {
  BasePopup::OnFinishedHide();
  if (Action<> action = std::exchange(HideAction(), {})) action();
}
