// The battle pass on a town's map: the button on the map's bar, and the window of its track with its help.

#include "cooking/map/map_starter.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "events/battle_pass_events.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "lobby/features/cook_events/battle_pass_row.h"

namespace {

Controller_Battle_Pass* Pass() { return Controller_Battle_Pass::Instance().Get(); }

bool IsPassShown() { return Pass() && Pass()->IsEventActive(); }

const CityMapIconEntry BattlePassIcon{UIIconType::BattlePass, &IsPassShown};

/// The golden ticket through the store; the pass takes it up as the purchase succeeds.
void BuyTicket() {
  const auto& purchases = Controller_Purchases::Instance();
  const auto* ticket = purchases ? purchases->GetPurchaseByName(Controller_Battle_Pass::PurchaseName, true) : nullptr;
  if (ticket && Pass() && !Pass()->IsPremiumActive()) purchases->StartPurchase(ticket->ProductId);
}

}  // namespace

/// The pass's rules, from the window's help button.
class Window_Battle_Pass_Help final : public Window_Base {
 public:
  void Show() { Controller().Show(); }
};
REGISTER_COMPONENT(Window_Battle_Pass_Help);

/// The track of the running pass on a map: the points, the time left, the golden ticket and the rewards to collect.
class Window_Battle_Pass final : public Window_Base {
 public:
  void Describe(Fields& f) override {
    f("CurrentProgress", _progress).Required();
    f("NextPointIndex", _level).Required();
    f("Bar", _bar).Required();
    f("TimerText", _timer).Required();
    f("Scroll", _scroll).Required();
    f("Content", _content).Required();
    f("Row", _row).Required();
    f("ShopButtons", _shopButtons);
    f("PremiumStuff", _premium);
    f("FreeStuff", _free);
  }
  void DescribeOperations(Operations& op) override {
    op("OpenHelpWindow", &Window_Battle_Pass::OpenHelpWindow);
    op("BuyTicket", &Window_Battle_Pass::OnBuy);
  }

  void Show() {
    if (auto* pass = Pass()) pass->SetIsStartWindowShown(true);
    UpdateView();
    Controller().Show();
    ScrollToCurrent();
  }

 private:
  void OnEnable() override {
    EventManager::Subscribe(this, &Window_Battle_Pass::OnProgress);
    EventManager::Subscribe(this, &Window_Battle_Pass::OnPremium);
    EventManager::Subscribe(this, &Window_Battle_Pass::OnCollected);
    EventManager::Subscribe(this, &Window_Battle_Pass::OnTimerChange);
    EventManager::Subscribe(this, &Window_Battle_Pass::OnEnd);
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnProgress);
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnPremium);
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnCollected);
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnTimerChange);
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnEnd);
  }
  void OnProgress(const BattlePass_AddProgress&) { UpdateView(); }
  void OnPremium(const BattlePass_PremiumActivated&) { UpdateView(); }
  void OnCollected(const BattlePass_RewardCollected&) { UpdateView(); }
  void OnEnd(const BattlePass_EndEvent&) { Controller().Hide(); }
  void OnTimerChange(const BattlePass_TimerChange& e) {
    const int minutes = e.Timer.Span.Minutes();
    if (!e.IsAvailable) return _timer->SetText("");
    if (std::exchange(_lastMinutes, minutes) != minutes) _timer->SetText(e.Timer.PrettyShortWithDays());
  }

  void UpdateView() {
    auto* pass = Pass();
    if (!pass || !pass->IsEventActive()) return;
    const int target = pass->GetNextRewardPointTargetValue();
    _progress->SetText(Format("{0}/{1}", pass->GetCurrentProgress(), target));
    _bar->SetValue(target > 0 ? std::min(1.f, static_cast<float>(pass->GetCurrentProgress()) / target) : 0);
    _level->SetText(std::to_string(pass->GetNextRewardPointIndex() + 1));
    _lastMinutes = -1;
    OnTimerChange({pass->IsTimerAvailable(), pass->EventTimer()});
    const int count = pass->GetTotalRewardPointsCount();
    while (static_cast<int>(_rows.size()) < count) {
      const Ref<BattlePassRow> row = Instantiate(_row, Ref<Transform>(&_content->GetTransform()));
      row->GetObject().SetActive(true);
      _rows.push_back(row);
    }
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i) {
      _rows[i]->GetObject().SetActive(i < count);
      if (i < count) {
        _rows[i]->Setup(i, {this, [this](int index, bool premium) { Collect(index, premium); }},
                        {this, [] { BuyTicket(); }});
      }
    }
    const bool premium = pass->IsPremiumActive();
    for (const auto& button : _shopButtons) button->GetObject().SetActive(!premium);
    for (const auto& object : _premium) object->SetActive(premium);
    for (const auto& object : _free) object->SetActive(!premium);
  }

  void ScrollToCurrent() {
    auto* pass = Pass();
    if (!pass || pass->GetTotalRewardPointsCount() <= 1) return;
    const int index = pass->IsLastPointReached() && pass->IsVehicleInLastProgress()
                          ? pass->GetFirstUncollectedReward(-1)
                          : std::max(pass->GetNextRewardPointIndex() - 1, 0);
    pass->SetVehiclePointIndex(pass->TargetVehiclePointIndex());
    _scroll->SetVerticalPosition(
        std::clamp(1.f - static_cast<float>(index) / (pass->GetTotalRewardPointsCount() - 1), 0.f, 1.f));
  }

  /// The reward shows first; it is granted as its window closes, once.
  void Collect(int index, bool premium) {
    auto* pass = Pass();
    if (!pass || Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Small_Reward)) return;
    const auto reward = Controller_Battle_Pass::GetRewardByIndex(pass->GetAllEventRewardPointInfos(), index, premium);
    if (!reward || pass->IsAlreadyCollected(index, premium)) return;
    EventManager::Fire(BattlePass_RewardClicked{index});
    const RewardInfo granted = Controller_Battle_Pass::SetExistingItems(*reward);
    Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
        {this, [this, granted, index, premium](Window_Small_Reward& window) {
           window.Show(granted, {this, [granted, index, premium] {
                                   if (auto* pass = Pass(); pass && !pass->IsAlreadyCollected(index, premium))
                                     pass->ApplyReward(granted, index, premium);
                                 }});
         }});
  }

  void OpenHelpWindow() {
    if (const auto& map = MapStarter::Instance()) map->OpenWindow_Battle_Pass_Help();
  }
  void OnBuy() { BuyTicket(); }

  Ref<Text> _progress, _level, _timer;
  Ref<Slider> _bar;
  Ref<ScrollView> _scroll;
  Ref<SceneObject> _content;
  Ref<BattlePassRow> _row;
  std::vector<Ref<Button>> _shopButtons;
  std::vector<Ref<SceneObject>> _premium, _free;
  std::vector<Ref<BattlePassRow>> _rows;
  int _lastMinutes = -1;
};
REGISTER_COMPONENT(Window_Battle_Pass);

/// The pass on the map's bar: its progress and time, a mark while a reward waits; a tap opens its window, or
/// collects what a pass cut short at its end still owes.
class Button_Battle_Pass final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Button", _button).Required();
    f("TimerText", _timer).Required();
    f("ProgressImage", _progressImage);
    f("NewEvent", _newEvent);
    f("HasReward", _hasReward).Required();
  }
  void Inject(Container&) override { _button->OnClick.Add(this, &Button_Battle_Pass::OnButtonClick); }

 private:
  void OnEnable() override {
    EventManager::Subscribe(this, &Button_Battle_Pass::OnTimerChange);
    EventManager::Subscribe(this, &Button_Battle_Pass::OnProgress);
    EventManager::Subscribe(this, &Button_Battle_Pass::OnEnd);
    EventManager::Subscribe(this, &Button_Battle_Pass::OnCollected);
    EventManager::Subscribe(this, &Button_Battle_Pass::OnPremium);
    SetupView();
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &Button_Battle_Pass::OnTimerChange);
    EventManager::Unsubscribe(this, &Button_Battle_Pass::OnProgress);
    EventManager::Unsubscribe(this, &Button_Battle_Pass::OnEnd);
    EventManager::Unsubscribe(this, &Button_Battle_Pass::OnCollected);
    EventManager::Unsubscribe(this, &Button_Battle_Pass::OnPremium);
  }
  void OnTimerChange(const BattlePass_TimerChange& e) {
    _timer->SetText(e.IsAvailable ? e.Timer.PrettyShortWithDays() : std::string());
  }
  void OnProgress(const BattlePass_AddProgress&) { UpdateView(); }
  void OnEnd(const BattlePass_EndEvent&) { UpdateView(); }
  void OnCollected(const BattlePass_RewardCollected&) { UpdateView(); }
  void OnPremium(const BattlePass_PremiumActivated&) { UpdateView(); }

  static bool IsShown() {
    const auto& map = Controller_Map::Instance();
    return IsPassShown() && map && map->IsMapActive();
  }
  void SetupView() {
    if (!IsShown()) return;
    if (_newEvent) _newEvent->SetActive(Pass()->IsFirstShown());
    Pass()->SetIsFirstShown(false);
    UpdateView();
  }
  void UpdateView() {
    if (!IsShown()) return;
    auto* pass = Pass();
    const int max = pass->GetMaxRewardPointsTargetValue();
    if (_progressImage)
      _progressImage->SetFillAmount(max > 0 ? static_cast<float>(pass->GetCurrentProgress()) / max : 0);
    _hasReward->SetActive(!pass->GetUncollectedRewards().empty());
    EventManager::Fire(Map_IconLoad{});
  }
  void OnButtonClick() {
    auto* pass = Pass();
    if (!pass) return;
    const auto left = pass->GetUncollectedRewards();
    if (pass->ReadyToFinishCurrentEvent() && !left.empty()) {
      RewardInfo sum;
      for (const RewardInfo& reward : left) sum = sum + reward;
      Manager_Window::Instance().ShowWindow<Window_Small_Reward>({this, [this, sum](Window_Small_Reward& window) {
                                                                    window.Show(
                                                                        sum, {this, [sum] {
                                                                                if (auto* pass = Pass())
                                                                                  pass->ApplyRewardAndFinishEvent(sum);
                                                                              }});
                                                                  }});
      return;
    }
    const auto& map = MapStarter::Instance();
    if (!map) return;
    // A pass that nothing has announced yet starts with its start window, as the lobby's button does.
    pass->IsStartWindowShown() ? map->OpenWindow_Battle_Pass() : map->OpenWindow_Battle_Pass_Start();
  }

  Ref<Button> _button;
  Ref<Text> _timer;
  Ref<Image> _progressImage;
  Ref<SceneObject> _newEvent, _hasReward;
};
REGISTER_COMPONENT(Button_Battle_Pass);

void MapStarter::OpenWindow_Battle_Pass() {
  SafeOpenWindow<Window_Battle_Pass>([](Window_Battle_Pass& window) { window.Show(); });
}

void MapStarter::OpenWindow_Battle_Pass_Help() {
  Manager_Window::Instance().ShowWindow<Window_Battle_Pass_Help>(
      [](Window_Battle_Pass_Help& window) { window.Show(); });
}
