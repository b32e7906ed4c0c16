// The battle pass on a town's map: the button on the map's bar, and the window of its track with its help.

#include "base/singleton.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/content_packs/content_preview_window.h"
#include "cooking/ui/content_packs/content_setups.h"
#include "cooking/ui/live_ops/battle_pass_hints.h"
#include "cooking/ui/live_ops/battle_pass_row.h"
#include "cooking/ui/live_ops/battle_pass_side_windows.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/shop/shop_window.h"
#include "cooking/ui/tasks/daily_task_panel.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "events/battle_pass_events.h"
#include "events/map_events.h"
#include "events/tutorial_events.h"
#include "events/window_events.h"
#include "framework/delivery/bundles_holder.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

namespace {

Controller_Battle_Pass* Pass() { return Controller_Battle_Pass::Instance().Get(); }

bool IsPassShown() { return Pass() && Pass()->IsEventActive(); }

const CityMapIconEntry BattlePassIcon{UIIconType::BattlePass, &IsPassShown};

/// The pass whose "new" mark the bar's button has shown, until the player opens it. The bar builds its icons
/// again as events come and go, and the saved flag is spent on the first of them.
struct NewPassMark {
  std::string Pass;
};

/// The pass's bundle on sale now: the first running bundle sale whose purchase is a custom bundle pack.
std::string FindBattlePassBundle() {
  const auto& sales = Controller_Sale::Instance();
  const auto& purchases = Controller_Purchases::Instance();
  if (!sales || !purchases) return {};
  for (const std::string& name : sales->GetAvailableBundleSales()) {
    const SaleConfig::BundleSaleInfo* sale = sales->GetSaleBundleInfo(name);
    const auto* purchase = sale ? purchases->GetPurchaseByName(sale->Purchase, true) : nullptr;
    if (purchase && purchase->IsCustomBundlePack) return purchase->Name;
  }
  return {};
}

/// The preview's buy: the shop's bundles, and there the pass's bundle, when one is on sale.
void BuyFromPreview() {
  if (const auto& map = MapStarter::Instance()) map->OpenShopWindow(ShopTabs::BundlesTab, false, "content_preview");
  const auto shop = Manager_Window::Instance().FindActiveWindow(WindowType::ShopWindow);
  const auto window = shop ? shop->GetComponent<ShopWindow>() : Ref<ShopWindow>();
  if (!window) return;
  if (const std::string bundle = FindBattlePassBundle(); !bundle.empty()) window->BuyItem(bundle);
}

}  // namespace

/// The pass's rules, from the window's help button.
class Window_Battle_Pass_Help final : public Window_Base {
 public:
  void Describe(Fields& f) override { f("ConfirmButton", _confirmButton).Required(); }

  void Show() {
    _confirmButton->OnClick.Clear();
    _confirmButton->OnClick.Add(this, [this] { Hide(); });
    Controller().Show();
  }
  void Hide() { Controller().Hide(); }

 private:
  Ref<Button> _confirmButton;
};
REGISTER_COMPONENT(Window_Battle_Pass_Help);

/// The track of the running pass on a map: the points, the time left, the golden ticket and the rewards to collect.
/// A train, or the plane of the golden ticket, drives along the road to the last point reached since it last looked.
class Window_Battle_Pass final : public Window_Base {
 public:
  void Describe(Fields& f) override {
    f("CurrentProgress", _progress).Required();
    f("NextPointIndex", _level).Required();
    f("NextPointIcon", _nextPointIcon);
    f("NormalPointSprite", _normalPointSprite);
    f("LastPointSprite", _lastPointSprite);
    f("Bar", _bar).Required();
    f("TimerText", _timer).Required();
    f("Scroll", _scroll).Required();
    f("Content", _content).Required();
    f("Row", _row).Required();
    f("ShopButtons", _shopButtons);
    f("ShopButtonGlowing", _shopGlowing);
    f("PremiumStuff", _premium);
    f("FreeStuff", _free);
    f("Train", _train).Required();
    f("Plane", _plane).Required();
    f("VehicleClip", _vehicleClip).Required();
    f("StartVehicleTarget", _startVehicle).Required();
    f("PremiumAnimation", _premiumAnimation);
    f("RewardHint", _rewardHint).Required();
    f("HintCanvas", _hintCanvas).Required();
    f("PointsRoot", _pointsRoot).Required();
    f("FinalRewardParent", _finalRewardParent);
    f("CounterButton", _counterButton);
    f("CounterHint", _counterHint);
    f("FreeTicketButton", _freeTicketButton);
  }
  void Inject(Container&) override {
    if (_counterButton) {
      _counterButton->OnClick.Clear();
      _counterButton->OnClick.Add(this, &Window_Battle_Pass::ShowCounterHint);
    }
    std::vector<Ref<Button>> preview = _shopButtons;
    if (_freeTicketButton) preview.push_back(_freeTicketButton);
    for (const Ref<Button>& button : preview) {
      button->OnClick.Clear();
      button->OnClick.Add(this, &Window_Battle_Pass::OpenPremiumPreview);
    }
  }
  void DescribeOperations(Operations& op) override { op("OpenHelpWindow", &Window_Battle_Pass::OpenHelpWindow); }

  /// The window shows once its bundle is open, with the pass's own look of its grand prize.
  void Show() {
    if (auto* pass = Pass()) {
      pass->SetIsStartWindowShown(true);
      // Opened now, so that the golden ticket's preview finds it.
      pass->LoadMainBundle();
    }
    Context_Cooking::Instance()
        .BundleLoader()
        .DownloadBundle(FinalRewardBundle)
        .Then(this,
              [this](const BundleHandle& bundle) {
                AddFinalRewardDecoration(*bundle);
                ShowLoaded();
              })
        .Catch(this, [](const Failure& error) {
          Log::TraceFormat(LogTag::Common, LogType::Exception, {}, "The pass's window did not load: {0}",
                           error.Message());
        });
  }

 private:
  void AddFinalRewardDecoration(const BundleWrapper& bundle) {
    auto* pass = Pass();
    if (!_finalRewardParent || !pass) return;
    Transform& parent = _finalRewardParent->GetTransform();
    for (int i = parent.ChildCount() - 1; i >= 0; --i) parent.GetChild(i)->GetObject().Destroy();
    if (const Ref<SceneObject> decoration = bundle.LoadAsset(FinalRewardAsset + pass->CurrentDecorations()))
      Instantiate(decoration, Ref<Transform>(&parent));
  }

  void ShowLoaded() {
    if (_shopGlowing) _shopGlowing->SetActive(false);
    Controller().Show();
    UpdateView();
    ScrollToCurrent();
    if (auto* pass = Pass(); pass && pass->IsPremiumActive() && !pass->PremiumAnimationShown()) PlayPremiumAnimation();
  }

 public:
  void ShowLastPosition() {
    if (auto* pass = Pass()) MoveViewToPoint(pass->GetIndexOfRewardPoint(pass->GetLastRewardPoint()));
  }

 private:
  // Watched from the first start on, also while parked in the cache, as closing is told before the disabling.
  void OnStart() override { EventManager::Subscribe(this, &Window_Battle_Pass::OnWindowStateChanged); }
  void OnDestroy() override { EventManager::Unsubscribe(this, &Window_Battle_Pass::OnWindowStateChanged); }
  // The lesson speaks of this track, so it ends as the track starts closing: the windows and lessons that follow
  // the closing find no lesson running.
  void OnWindowStateChanged(const Window_StateChange& e) {
    if (e.State == WindowState::Disappear && IsOwn(e.Window)) SkipFirstOpenLesson();
  }
  static void SkipFirstOpenLesson() {
    if (const auto& tutorial = Controller_Tutorial::Instance();
        tutorial && tutorial->CurTutorialName() == FirstOpenLesson) {
      tutorial->FinishTutorial(FirstOpenLesson, true);
    }
  }
  void OnEnable() override {
    EventManager::Subscribe(this, &Window_Battle_Pass::OnProgress);
    EventManager::Subscribe(this, &Window_Battle_Pass::OnPremium);
    EventManager::Subscribe(this, &Window_Battle_Pass::OnCollected);
    EventManager::Subscribe(this, &Window_Battle_Pass::OnRewardClicked);
    EventManager::Subscribe(this, &Window_Battle_Pass::OnItemClicked);
    EventManager::Subscribe(this, &Window_Battle_Pass::OnTimerChange);
    EventManager::Subscribe(this, &Window_Battle_Pass::OnEnd);
    EventManager::Subscribe(this, &Window_Battle_Pass::OnTutorialChange);
    EventManager::Subscribe(this, &Window_Battle_Pass::OnTutorialFinish);
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnProgress);
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnPremium);
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnCollected);
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnRewardClicked);
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnItemClicked);
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnTimerChange);
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnEnd);
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnTutorialChange);
    EventManager::Unsubscribe(this, &Window_Battle_Pass::OnTutorialFinish);
    // A track killed without closing ends the lesson here, so it never points at a track that is gone.
    SkipFirstOpenLesson();
    _sweep.Kill();
    // A drive cut short by closing lands where it was going, so the next opening does not drive it again.
    if (_delay > 0) TryMoveVehicle(false);
    _driving.Kill(true);
    _scroll->SetEnabled(true);
    // The end step always runs, even when the window closes first, so the animation is not owed again.
    FinishPremiumAnimation();
  }
  void OnProgress(const BattlePass_AddProgress&) { UpdateTexts(); }
  void OnPremium(const BattlePass_PremiumActivated&) {
    PlayPremiumAnimation();
    UpdateView();
  }
  void OnCollected(const BattlePass_RewardCollected& e) {
    auto* pass = Pass();
    if (pass && e.Index == pass->GetTotalRewardPointsCount() - 1) {
      Controller().Hide();
      return TryBeginFinishLesson();
    }
    UpdateView();
  }
  /// The whole track is collected: a last word on the map, once a pass.
  static void TryBeginFinishLesson() {
    const auto& tutorial = Controller_Tutorial::Instance();
    auto* pass = Pass();
    if (!tutorial || !pass || !pass->IsEventActive() || tutorial->IsTutorialActive()) return;
    const char* lesson = pass->IsPremiumActive() ? "BattlePassFinishPremium" : "BattlePassFinish";
    if (!tutorial->IsTutorialFinished(lesson)) tutorial->TryBeginTutorial(lesson);
  }
  void OnRewardClicked(const BattlePass_RewardClicked&) { TryMoveVehicle(false); }
  void OnItemClicked(const BattlePass_ItemClicked& e) {
    if (e.Premium && _shopGlowing && Pass() && !Pass()->IsPremiumActive()) _shopGlowing->SetActive(true);
  }
  void OnEnd(const BattlePass_EndEvent&) { Controller().Hide(); }
  void OnTimerChange(const BattlePass_TimerChange& e) {
    const int minutes = e.Timer.Span.Minutes();
    if (!e.IsAvailable) {
      // Cleared, so the time comes back as soon as it can be read again, within the same minute too.
      _lastMinutes = -1;
      return _timer->SetText("");
    }
    if (std::exchange(_lastMinutes, minutes) != minutes) _timer->SetText(e.Timer.PrettyShortWithDays());
  }

  void OnTutorialChange(const Tutorial_Change& e) {
    if (e.TutorialName != FirstOpenLesson || e.StepIndex != 2) return;
    _sweep.Kill();
    _scroll->SetHorizontalPosition(1);
    _sweep =
        Tween::Value(this, 1.f, 0.f, SweepSeconds, {this, [this](float at) { _scroll->SetHorizontalPosition(at); }})
            .OnComplete(this, [] {
              if (const auto& tutorial = Controller_Tutorial::Instance())
                tutorial->EmitEvent("battle_pass_start_point_reached");
            });
  }
  /// The vehicle held still while the lesson spoke; now it drives.
  void OnTutorialFinish(const Tutorial_Finish& e) {
    if (e.TutorialName == FirstOpenLesson && GetObject().IsActiveInHierarchy()) TryMoveVehicle(true);
  }

  void OnUpdate() override {
    if (_delay <= 0) return;
    const auto& pause = Controller_Pause::Instance();
    _delay -= pause ? pause->CurDeltaTime() : 0;
    if (_delay <= 0) TryMoveVehicle(false);
  }

  void UpdateTexts() {
    auto* pass = Pass();
    if (!pass || !pass->IsEventActive()) return;
    const int target = pass->GetNextRewardPointTargetValue();
    _progress->SetText(Format("{0}/{1}", pass->GetCurrentProgress(), target));
    _bar->SetValue(target > 0 ? std::min(1.f, static_cast<float>(pass->GetCurrentProgress()) / target) : 0);
    _level->SetText(std::to_string(pass->GetNextRewardPointIndex() + 1));
    if (_nextPointIcon) _nextPointIcon->SetSprite(pass->IsLastPointReached() ? _lastPointSprite : _normalPointSprite);
  }

  void UpdateView() {
    auto* pass = Pass();
    if (!pass || !pass->IsEventActive()) return;
    UpdateTexts();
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
        _rows[i]->Setup(
            i, {this, [this](int index, bool premium) { Collect(index, premium); }},
            {this, [this] { OpenPremiumPreview(); }},
            {this, [this](int index, bool premium, Transform& reward) { ShowHint(index, premium, reward); }});
      }
    }
    // Over the points ride the vehicles, then the number plates, then the hints, which must read over the numbers.
    for (const auto& above : {_finalRewardParent, _train, _plane}) {
      if (above) above->GetTransform().SetAsLastSibling();
    }
    PlaceNumberPlates(count);
    _hintCanvas->GetTransform().SetAsLastSibling();
    const bool premium = pass->IsPremiumActive();
    for (const auto& button : _shopButtons) button->GetObject().SetActive(!premium);
    for (const auto& object : _premium) object->SetActive(premium);
    for (const auto& object : _free) object->SetActive(!premium);
    if (premium && _shopGlowing) _shopGlowing->SetActive(false);
    if (!_premiumPlaying) SetupVehicle(pass->VehiclePointIndex());
  }

  /// The last point reached and driven to shows the first reward left; otherwise the next point, and the vehicle
  /// sets off for the points reached since.
  void ScrollToCurrent() {
    auto* pass = Pass();
    if (!pass || pass->GetTotalRewardPointsCount() <= 1) return;
    if (pass->IsFirstOpenTutorialActive()) {
      MoveViewToPoint(pass->GetTotalRewardPointsCount() - 1);
    } else if (pass->IsLastPointReached() && pass->IsVehicleInLastProgress()) {
      MoveViewToPoint(pass->GetFirstUncollectedReward(-1));
    } else {
      MoveViewToPoint(pass->GetNextRewardPointIndex());
      TryMoveVehicle(true);
    }
  }

  void MoveViewToPoint(int index) {
    const int count = Pass()->GetTotalRewardPointsCount();
    _scroll->SetHorizontalPosition(index >= count - 1 ? 1.f : std::max(index, 0) / static_cast<float>(count));
    KeepVehicleInView();
  }

  /// The track never opens with the vehicle, where it stands or where it is about to drive, under its left edge.
  void KeepVehicleInView() {
    auto* pass = Pass();
    const Ref<SceneObject>& vehicle = pass->IsPremiumActive() ? _plane : _train;
    if (!vehicle || !vehicle->IsActiveSelf()) return;
    Layout::Flush();
    Transform& viewport = _scroll->Viewport();
    const float travel = _scroll->Travel(Axis::Horizontal);
    if (travel <= 0 || viewport.Size().x <= 0) return;
    const Rect view = viewport.WorldRect();
    const float left = std::min(PointView(pass->VehiclePointIndex()).Position().x,
                                PointView(pass->TargetVehiclePointIndex()).Position().x) -
                       vehicle->GetTransform().WorldRect().width / 2;
    const float over = (view.x - left) * viewport.Size().x / view.width;
    if (over > 0) _scroll->SetHorizontalPosition(std::max(0.f, _scroll->HorizontalPosition() - over / travel));
  }

  Transform& PointView(int index) {
    return index < 0 || index >= static_cast<int>(_rows.size()) ? _startVehicle->GetTransform()
                                                                : _rows[index]->GetTransform();
  }

  void PlayVehicle(bool moving) {
    const bool premium = Pass()->IsPremiumActive();
    _vehicleClip->SetLoopMode(VectorClip::LoopModes::Loop);
    _vehicleClip->PlaySequence(premium ? (moving ? PlaneAnimMove : PlaneAnimIdle)
                                       : (moving ? TrainAnimMove : TrainAnimIdle));
  }

  void SetupVehicle(int index) {
    const bool premium = Pass()->IsPremiumActive();
    PlayVehicle(false);
    _plane->SetActive(premium);
    _train->SetActive(!premium);
    Layout::Flush();
    const float x = PointView(index).Position().x;
    for (const auto& vehicle : {_train, _plane}) {
      const Vector3 at = vehicle->GetTransform().Position();
      vehicle->GetTransform().SetPosition({x, at.y, 0});
    }
  }

  /// With a delay the track holds still for a moment first; the drive goes to the last point reached.
  bool TryMoveVehicle(bool delay) {
    auto* pass = Pass();
    if (!pass || pass->IsFirstOpenTutorialActive() || pass->IsVehicleInLastProgress()) return false;
    if (delay) {
      _delay = VehicleDelayBeforeMove;
      _scroll->SetEnabled(false);
      return true;
    }
    _delay = 0;
    const int target = pass->TargetVehiclePointIndex();
    MoveVehicle(target);
    pass->SetVehiclePointIndex(target);
    return true;
  }

  void MoveVehicle(int index) {
    const Ref<SceneObject>& vehicle = Pass()->IsPremiumActive() ? _plane : _train;
    _scroll->SetEnabled(false);
    _driving.Kill(true);
    PlayVehicle(true);
    Layout::Flush();
    _driving =
        Tween::MoveX(vehicle, PointView(index).Position().x, VehicleSeconds).SetOwner(this).OnComplete(this, [this] {
          _scroll->SetEnabled(true);
          PlayVehicle(false);
        });
  }

  /// Once an event: the ticket bursts in over the track, and the plane takes over from the train.
  void PlayPremiumAnimation() {
    auto* pass = Pass();
    if (!pass || pass->PremiumAnimationShown() || !_premiumAnimation || _premiumPlaying) return;
    _premiumPlaying = true;
    _train->SetActive(false);
    _plane->SetActive(false);
    _premiumAnimation->SetActive(true);
    _premiumAnimation->GetTransform().SetLocalScale(Vector3::All(0.2f));
    Tween::Scale(_premiumAnimation, 1.f, PremiumSeconds / 2).SetOwner(this);
    Tween::After(this, PremiumSeconds, {this, [this] { FinishPremiumAnimation(); }});
  }
  void FinishPremiumAnimation() {
    if (!std::exchange(_premiumPlaying, false)) return;
    _premiumAnimation->SetActive(false);
    if (auto* pass = Pass()) {
      pass->SetPremiumAnimationShown(true);
      SetupVehicle(pass->VehiclePointIndex());
    }
  }

  /// The plates leave their points for one layer above the track, where they keep their places. A plate that
  /// has left stays with its point's visibility.
  void PlaceNumberPlates(int count) {
    Layout::Flush();
    const Ref<Transform> root(&_pointsRoot->GetTransform());
    _plates.resize(_rows.size());
    for (size_t i = 0; i < _rows.size(); ++i) {
      if (const Ref<Transform> plate = _rows[i]->GetRewardPointDecoration()) {
        plate->SetParent(root);
        _plates[i] = plate;
      }
      if (_plates[i]) _plates[i]->GetObject().SetActive(static_cast<int>(i) < count);
    }
    root->SetAsLastSibling();
  }

  /// The crowns still wanted for the next point, from a tap on the counter; a second tap hides them.
  void ShowCounterHint() {
    auto* pass = Pass();
    if (!pass || !_counterHint) return;
    const int steps = pass->GetProgressToReachPoint(pass->GetNextRewardPointIndex());
    if (steps > 0) _counterHint->Show(steps);
  }

  /// How many crowns a locked reward still lies away; a golden one already reached shows none, only its lock.
  void ShowHint(int index, bool premium, Transform& reward) {
    auto* pass = Pass();
    if (!pass) return;
    const int steps = pass->GetProgressToReachPoint(index);
    if (!premium || steps > 0) {
      const Vector3 at = reward.Position();
      _rewardHint->Show({at.x, at.y}, steps, Ref<Transform>(&reward));
    }
    EventManager::Fire(BattlePass_ItemClicked{premium});
  }

  /// The reward shows first; it is granted as its window closes, once.
  void Collect(int index, bool premium) {
    auto* pass = Pass();
    if (!pass || Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Small_Reward)) return;
    const auto reward = Controller_Battle_Pass::GetRewardByIndex(pass->GetAllEventRewardPointInfos(), index, premium);
    if (!reward || pass->IsAlreadyCollected(index, premium)) return;
    EventManager::Fire(BattlePass_RewardClicked{index});
    const RewardInfo granted = Controller_Battle_Pass::SetExistingItems(*reward);
    // It opens by itself, and the reward is granted as it closes.
    Manager_Window::Instance().ShowWindow<Window_Hidden_Reward>(
        {this, [this, granted, index, premium](Window_Hidden_Reward& window) {
           window.Show(granted, {this, [granted, index, premium] {
                                   if (auto* pass = Pass(); pass && !pass->IsAlreadyCollected(index, premium))
                                     pass->ApplyReward(granted, index, premium);
                                 }});
         }});
    if (index < static_cast<int>(_rows.size())) _rows[index]->HoldClaim(premium);
  }

  void OpenHelpWindow() {
    if (const auto& map = MapStarter::Instance()) map->OpenWindow_Battle_Pass_Help();
  }

  /// What the golden ticket brings, from the pass's own bundle when it is open; its buy leads through the shop.
  void OpenPremiumPreview() {
    auto* pass = Pass();
    const auto bundle = pass ? pass->BundleWrapper() : nullptr;
    const Ref<Holder_Content_Preview_Window> preview =
        bundle ? bundle->LoadAsset<Holder_Content_Preview_Window>(PreviewAsset) : Ref<Holder_Content_Preview_Window>();
    Controller().Hide();
    Manager_Window::Instance().TryToHideAllWindows();
    Manager_Window::Instance().ShowWindow<Window_Content_Preview>(
        [preview](Window_Content_Preview& window) { window.Show(preview.Get(), [] { BuyFromPreview(); }, false); });
  }

  static constexpr float VehicleDelayBeforeMove = 0.5f;
  static constexpr const char* TrainAnimIdle = "train_idle";
  static constexpr const char* TrainAnimMove = "train_moving";
  static constexpr const char* PlaneAnimIdle = "plane_idle";
  static constexpr const char* PlaneAnimMove = "plane_moving_inplace";
  static constexpr float VehicleSeconds = 1;
  static constexpr float PremiumSeconds = 1.5f;
  static constexpr float SweepSeconds = 5;
  static constexpr const char* FirstOpenLesson = "BattlePassFirstOpen";
  static constexpr const char* FinalRewardBundle = "windows_map";
  static constexpr const char* FinalRewardAsset = "BattlePassFinalReward_";
  static constexpr const char* PreviewAsset = "Holder_Content_Preview_Window";

  Ref<Text> _progress, _level, _timer;
  Ref<Image> _nextPointIcon;
  Sprite _normalPointSprite, _lastPointSprite;
  Ref<Button> _counterButton, _freeTicketButton;
  Ref<Preview_Battle_Pass_Reward> _counterHint;
  Ref<Holder_Battle_Pass_Hint> _rewardHint;
  Ref<SceneObject> _hintCanvas, _pointsRoot, _finalRewardParent;
  Ref<Slider> _bar;
  Ref<ScrollView> _scroll;
  Ref<SceneObject> _content, _shopGlowing, _train, _plane, _startVehicle, _premiumAnimation;
  Ref<VectorClip> _vehicleClip;
  Ref<BattlePassRow> _row;
  std::vector<Ref<Button>> _shopButtons;
  std::vector<Ref<SceneObject>> _premium, _free;
  std::vector<Ref<BattlePassRow>> _rows;
  std::vector<Ref<Transform>> _plates;
  int _lastMinutes = -1;
  float _delay = 0;
  Tween _driving, _sweep;
  bool _premiumPlaying = false;
};
REGISTER_COMPONENT(Window_Battle_Pass);

/// The pass on the map's bar: its progress and time, a mark while a reward waits; a tap opens its window, or
/// collects what a pass cut short at its end still owes.
class Button_Battle_Pass final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Button", _button).Required();
    f("TimerText", _timer).Required();
    f("ProgressImage", _progressImage).Required();
    f("NewEvent", _newEvent).Required();
    f("HasReward", _hasReward).Required();
    f("IconPremium", _iconPremium);
    f("IconFree", _iconFree);
    f("FreeContent", _freeContent);
    f("PremiumContent", _premiumContent);
    f("DoneScale", _doneScale);
  }
  void Inject(Container&) override {
    _button->OnClick.Clear();
    _button->OnClick.Add(this, &Button_Battle_Pass::OnButtonClick);
  }

 private:
  void OnEnable() override {
    EventManager::Subscribe(this, &Button_Battle_Pass::OnActive);
    EventManager::Subscribe(this, &Button_Battle_Pass::OnTimerChange);
    EventManager::Subscribe(this, &Button_Battle_Pass::OnProgress);
    EventManager::Subscribe(this, &Button_Battle_Pass::OnEnd);
    EventManager::Subscribe(this, &Button_Battle_Pass::OnCollected);
    EventManager::Subscribe(this, &Button_Battle_Pass::OnPremium);
    SetupView();
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &Button_Battle_Pass::OnActive);
    EventManager::Unsubscribe(this, &Button_Battle_Pass::OnTimerChange);
    EventManager::Unsubscribe(this, &Button_Battle_Pass::OnProgress);
    EventManager::Unsubscribe(this, &Button_Battle_Pass::OnEnd);
    EventManager::Unsubscribe(this, &Button_Battle_Pass::OnCollected);
    EventManager::Unsubscribe(this, &Button_Battle_Pass::OnPremium);
    _pulse.Stop();
  }
  void OnTimerChange(const BattlePass_TimerChange& e) {
    _timer->SetText(e.IsAvailable ? e.Timer.PrettyShortInBattlePass() : std::string());
  }
  /// A pass taken up while the icon stands sets it up again.
  void OnActive(const BattlePass_Active&) {
    if (IsShown() && Pass()->IsFirstShown()) return SetupView();
    UpdateView();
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
    std::string& marked = Global<NewPassMark>().Pass;
    if (Pass()->IsFirstShown()) marked = Pass()->CurEventName();
    if (_newEvent) _newEvent->SetActive(marked == Pass()->CurEventName());
    Pass()->SetIsFirstShown(false);
    UpdateView();
  }
  void UpdateView() {
    if (!IsShown()) return;
    auto* pass = Pass();
    const int max = pass->GetMaxRewardPointsTargetValue();
    if (_progressImage)
      _progressImage->SetFillAmount(max > 0 ? static_cast<float>(pass->GetCurrentProgress()) / max : 0);
    const bool premium = pass->IsPremiumActive();
    for (const Ref<SceneObject>& item : _freeContent)
      if (item) item->SetActive(!premium);
    for (const Ref<SceneObject>& item : _premiumContent)
      if (item) item->SetActive(premium);
    if (const Ref<Image>& icon = premium ? _iconPremium : _iconFree) _button->SetTargetGraphic(icon);
    const bool waiting = !pass->GetUncollectedRewards().empty();
    _hasReward->SetActive(waiting);
    if (waiting && _hasReward->IsActiveInHierarchy())
      _pulse.Start(*this, &_hasReward->GetTransform(), _doneScale);
    else if (!waiting)
      _pulse.Stop();
    EventManager::Fire(Map_IconLoad{});
  }
  void OnButtonClick() {
    auto* pass = Pass();
    if (!pass) return;
    // Looked at: the mark goes.
    Global<NewPassMark>().Pass.clear();
    if (_newEvent) _newEvent->SetActive(false);
    const auto left = pass->GetUncollectedRewards();
    if (pass->ReadyToFinishCurrentEvent() && !left.empty()) {
      RewardInfo sum;
      std::vector<std::string> packs;
      for (const RewardInfo& reward : left) {
        sum = sum + reward;
        if (!reward.ContentItem.empty()) packs.push_back(reward.ContentItem);
      }
      Manager_Window::Instance().ShowWindow<Window_Small_Reward>({this, [this, sum](Window_Small_Reward& window) {
                                                                    window.Show(
                                                                        sum, {this, [sum] {
                                                                                if (auto* pass = Pass())
                                                                                  pass->ApplyRewardAndFinishEvent(sum);
                                                                              }});
                                                                  }});
      // The packs come with the request, so they are the player's even if the window is closed some other way.
      if (const auto& content = Controller_Custom_Content::Instance())
        for (const std::string& pack : packs) content->ObtainContent(pack);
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
  Ref<Image> _iconPremium, _iconFree;
  std::vector<Ref<SceneObject>> _freeContent, _premiumContent;
  Vector3 _doneScale{1, 1, 1};
  Prize_Pulse _pulse;
};
REGISTER_COMPONENT(Button_Battle_Pass);

void BattlePassMapWindows::OpenTrack() {
  MapStarter::SafeOpenWindow<Window_Battle_Pass>([](Window_Battle_Pass& window) { window.Show(); });
}

bool BattlePassMapWindows::HasTrack(const Controller_Window& window) {
  return static_cast<bool>(window.GetComponent<Window_Battle_Pass>());
}

void BattlePassMapWindows::ShowLastPosition(Controller_Window& window) {
  if (const Ref<Window_Battle_Pass> track = window.GetComponent<Window_Battle_Pass>()) track->ShowLastPosition();
}

void MapStarter::OpenWindow_Battle_Pass() { BattlePassMapWindows::OpenTrack(); }

void MapStarter::OpenWindow_Battle_Pass_Help() {
  Manager_Window::Instance().ShowWindow<Window_Battle_Pass_Help>(
      [](Window_Battle_Pass_Help& window) { window.Show(); });
}
