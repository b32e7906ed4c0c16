// The lobby's popup of the daily login cycle, "SevenReward", and its button in the event column.

#include <functional>

#include "analytics/events/player_reports.h"
#include "base/task.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/ui/rewards/reward_components.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/guide/navigator.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

Controller_Daily_Rewards* Daily() { return Controller_Daily_Rewards::Instance().Get(); }

}  // namespace

/// One day of the cycle: waiting to be claimed today, done, or still ahead.
class Item_Daily_Reward final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Day", _day).Required();
    f("Cookies", _cookies);
    f("Current", _current).Required();
    f("Next", _next);
    f("Complete", _complete).Required();
    f("Claim", _claim).Required();
  }
  void Inject(Container&) override { _claim->OnClick.Add(this, &Item_Daily_Reward::OnClaim); }

  void Setup(int index, std::function<void(int)> claim) {
    _index = index;
    _onClaim = std::move(claim);
    const auto* daily = Daily();
    const int day = index + 1;
    const bool waiting = daily && daily->IsAvailableRewards();
    const int cycleDay = daily ? daily->LastRewardedDay() : 0;
    const bool current = waiting && cycleDay == day;
    const bool complete = day < cycleDay || (day == cycleDay && !waiting);
    _day->SetText(AppUtils::TermFormat("7d_sign_2", day));
    _current->SetActive(current);
    _complete->SetActive(complete);
    if (_next) _next->SetActive(day > cycleDay);
    _claim->GetObject().SetActive(current);
    // One to three cookies, as many as the day draws.
    const int count = daily ? std::clamp(daily->GetRewardCountForDays(day), 1, static_cast<int>(_cookies.size())) : 1;
    for (size_t i = 0; i < _cookies.size(); ++i) _cookies[i]->SetActive(static_cast<int>(i) + 1 == count);
  }

 private:
  void OnClaim() {
    if (_onClaim) _onClaim(_index);
    DrawComplete();
  }
  void DrawComplete() {
    _current->SetActive(false);
    _claim->GetObject().SetActive(false);
    if (_next) _next->SetActive(false);
    _complete->SetActive(true);
  }

  Ref<Text> _day;
  std::vector<Ref<SceneObject>> _cookies;
  Ref<SceneObject> _current, _next, _complete;
  Ref<Button> _claim;
  int _index = 0;
  std::function<void(int)> _onClaim;
};
REGISTER_COMPONENT(Item_Daily_Reward);

/// The seven days of the login cycle, today's to claim.
class SevenRewardPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Items", _items);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    if (auto* daily = Daily()) daily->CheckNewReward();
    UpdateView();
    FirstOpeningHint().Forget();
  }

 private:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    UpdateView();
  }

  void UpdateView() {
    for (size_t i = 0; i < _items.size(); ++i)
      _items[i]->Setup(static_cast<int>(i), [this](int index) { OnClaimButton(index); });
  }

  Task<> FirstOpeningHint() {
    const auto& user = UserData::Instance();
    if (!user || !std::exchange(user->GameLockSetting->FirstUnlockSevenReward, false)) co_return;
    co_await Wait::Seconds(0.1f);
    NavigationStarter::AsyncDelayStartNavigation(NavigationStep::SevenReward, true, 0.1f, false);
  }

  void OnClaimButton(int index) {
    auto* daily = Daily();
    const auto reward = daily ? daily->CombineAvailableRewards() : std::nullopt;
    if (!reward) return;
    LobbyClicks::PlaySound();
    AnalyticsController::LogEvent_SevenReward(index);
    // The day's coins are a drawn sum, so they show their count rather than the "?" of a preview.
    const auto components = Setup_Event_PrizeRewards::ComponentsOf(*reward, 0, {});
    daily->ApplyCombineReward();
    // Off the stack at once, so that it does not come back from under the rewards.
    HideForce();
    UIViewController::ShowView(ViewDB::CookReward, components);
  }

  std::vector<Ref<Item_Daily_Reward>> _items;
};
REGISTER_COMPONENT(SevenRewardPopup);

namespace {

bool IsSevenRewardLive() {
  auto* daily = Daily();
  if (!daily || !daily->IsOpened()) return false;
  // Asked twice a second: the cycle moves on when a day turns, and draws nothing otherwise.
  daily->CheckNewReward();
  return daily->IsAvailableRewards();
}

int SevenRewardBadge() { return Daily() && Daily()->IsAvailableRewards() ? 1 : 0; }

void OpenSevenReward() {
  LobbyClicks::PlaySound();
  UIViewController::ShowView(ViewDB::SevenReward);
}

const EventColumnEntry SevenRewardEntry{
    "SevenReward", {.IsLive = &IsSevenRewardLive, .Badge = &SevenRewardBadge, .Open = &OpenSevenReward}};

}  // namespace
