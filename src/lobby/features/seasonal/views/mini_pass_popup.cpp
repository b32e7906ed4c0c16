// The small pass of a seasonal pass event: a few step slots placed in its template, the next reward to take, bars,
// step markers and a guide that walks the player through what the pass gave after the event or a purchase.

#include <any>

#include "base/format.h"
#include "base/message_broker.h"
#include "base/task.h"
#include "boot/profile/user_data.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "framework/log/debug.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/seasonal/mini_pass.h"
#include "lobby/features/seasonal/views/lobby_event_pass_guide_view.h"
#include "lobby/features/seasonal/views/lobby_event_pass_widgets.h"
#include "lobby/features/seasonal/views/lobby_event_timer_view.h"
#include "lobby/features/seasonal/views/pass_purchase_after_event.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_messages.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/utils/reactive_assistant.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"

namespace {

// Empty when the key has no kind; ShowPassView tests for that before it builds a view name from
// the result.
std::string KindName(std::string_view eventKey) {
  const auto kind = LobbyEventController::KindOf(eventKey);
  return kind ? std::string(EnumName(*kind)) : std::string();
}

// The key is first normalised by KeyOf, then looked up. An empty result means there is no row, and
// the Choose methods below stop on it.
std::string PassKeyOf(std::string_view eventKey) {
  const auto* row = LobbyEventController::GetRow(LobbyEventController::KeyOf(eventKey));
  return row ? row->PassKey() : std::string();
}

/// The run's points, when it has a pass to count them on.
ReactiveProperty<int>* PassPoints(std::string_view eventKey) {
  const auto* row = LobbyEventController::GetRow(LobbyEventController::KeyOf(eventKey));
  const auto& user = UserData::Instance();
  // Null tells the SetKey methods that there is nothing to follow. A pass without steps counts as
  // none, because the subscribers look up a step by points and use the row they get without a
  // check.
  if (!row || !user || LobbyEventPassStepData::GetAllData(row->PassKey()).empty()) return nullptr;
  return &user->LobbyEventLocal->GetEventPoint(row->Key);
}

/// Points, purchases and rewards taken: whatever may change which reward waits.
Observable<> PassChanges(std::string_view eventKey, ReactiveProperty<int>& points) {
  const auto& user = UserData::Instance();
  // The stream of taken rewards may be missing, with no user or none offered for the run. The
  // result then falls back to points and purchases alone.
  const auto received =
      user ? user->LobbyEventLocal->GetObservablePassReceived(LobbyEventController::KeyOf(eventKey)) : std::nullopt;
  auto changes = Streams::AnyOf(Observable<int>(points), MessageBroker::Receive<PurchasedMsg>());
  return received ? Streams::AnyOf(changes, *received) : changes;
}

void ShowIf(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Shake(Component& view) {
  // The tween already running on this transform is ended first, so quick repeated taps do not pile
  // one shake on another.
  Tween::KillOn(view.GetTransform(), true);
  Tween::ShakePosition(view.GetTransform(), 10, 0.5f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true});
}

// The view's name is the prefix and the kind joined, so "TutorialPass_" and "EventPassPurchase_"
// lead to a view for the event's own kind. With no kind nothing opens.
void ShowPassView(std::string_view prefix, std::string_view eventKey) {
  const std::string kind = KindName(eventKey);
  if (!kind.empty()) UIViewController::ShowView(std::string(prefix) + kind, std::string(eventKey));
}

}  // namespace

void OnOffyLobbyEventPassPurchased::SetData(const std::string& eventKey) {
  // The same key again keeps the running subscription. For a new key the old watch is dropped
  // before the checks below, so an early return cannot leave the object following the former run.
  if (eventKey == _key) return;
  _key = eventKey;
  _watch.Dispose();
  const auto& user = UserData::Instance();
  const std::string run = LobbyEventController::KeyOf(eventKey);
  if (run.empty() || !user) return;
  const auto data = user->LobbyEventLocal->TryAddLobbyEventData(run);
  // Without a ticket property the pass counts as not bought: an object meant for owners
  // (_activeWhenVip true) is hidden, its opposite is shown.
  if (!data->IsVip) return GetObject().SetActive(!_activeWhenVip);
  _watch = Observable<bool>(*data->IsVip).Subscribe(this, [this](bool vip) {
    // Equality serves both uses: with _activeWhenVip false, a bought ticket gives true == false,
    // so the object hides.
    GetObject().SetActive(vip == _activeWhenVip);
  });
}
REGISTER_COMPONENT(OnOffyLobbyEventPassPurchased);

/// One reward of a slot, free or on the ticket's side: taken, ready to take, or locked behind the ticket.
class MiniPassRewardView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("Count", _count);
    f("GoVip", _goVip);
    f("GoFree", _goFree);
    f("GoLock", _goLock);
    f("GoAlreadyReward", _goAlreadyReward);
    f("GoCanReceive", _goCanReceive);
    f("ButtonAccept", _buttonAccept);
    f("ButtonItem", _buttonItem);
  }

  // Works out the whole look afresh from the event's state, so it can be called again at any time.
  // Reload and GetEffect rely on this to show a reward as taken.
  void SetData(const std::string& eventKey, int step, bool isVip) {
    _key = eventKey;
    _step = step;
    _isVip = isVip;
    const auto events = LobbyEventController::Instance();
    const auto reward = LobbyEventPassStepData::GetReward(PassKeyOf(eventKey), step, isVip);
    const auto* row = LobbyEventPassStepData::GetData(PassKeyOf(eventKey), step);
    if (reward && row) {
      const std::string& name = isVip ? row->RewardVip : row->Reward;
      _icon->SetSprite(ShopDataUtils::TryGetSprite(name, reward->Count));
      if (_count) {
        // For this reward name the count is in minutes and is shown as a duration: 90 becomes the
        // text for an hour and a half, while another reward with 90 reads "x90".
        _count->SetText(name == "huoli_wuqiong" ? TimeUtil::ToDayTimeString(TimeSpan::FromMinutes(reward->Count))
                                                : Format("x{0}", reward->Count));
      }
    }
    // A step may have no reward on this side. The icon and count are then hidden, and their old
    // sprite and text do not matter.
    _icon->GetObject().SetActive(reward.has_value());
    if (_count) _count->GetObject().SetActive(reward.has_value());
    const bool received = events && events->IsAlreadyAcceptReward(eventKey, step, isVip);
    const bool reachable = MiniPass::CanGetReward(eventKey, step, isVip, false);
    for (const auto& object : _goCanReceive) ShowIf(object, reachable);
    ShowIf(_goAlreadyReward, received);
    for (const auto& object : _goVip) ShowIf(object, isVip);
    for (const auto& object : _goFree) ShowIf(object, !isVip);
    // The lock is for the ticket's side alone. It also shows when there is no controller to ask
    // about the ticket.
    ShowIf(_goLock, isVip && !(events && events->IsVip(eventKey)));
  }
  void SetList(std::function<void()> refresh) { _refresh = std::move(refresh); }

  /// Flies the shown reward to the counters, then shows it taken.
  void GetEffect() {
    // The effect starts from the icon's place on screen, so it is skipped for a hidden icon. The
    // refresh after it runs either way, which keeps the state right even when nothing flies.
    if (const auto effects = GetEffectController::Instance(); effects && _icon->GetObject().IsActiveInHierarchy()) {
      effects->Get(_icon->GetSprite(), _icon->GetTransform().Position());
    }
    SetData(_key, _step, _isVip);
  }

 private:
  void OnWake() override {
    if (_buttonAccept)
      ReactiveAssistant::OnClickSoundAsObservable(_buttonAccept, 0.25f).Subscribe(this, [this] { OnAccept(); });
    if (_buttonItem)
      ReactiveAssistant::OnClickSoundAsObservable(_buttonItem, 0.25f).Subscribe(this, [this] { OnItem(); });
  }

  // Says that the step is unlocked and, on the ticket's side, that the ticket is owned. It does
  // not say whether the reward was already taken, so both click handlers ask that separately.
  bool Claimable() const {
    const auto events = LobbyEventController::Instance();
    return events && events->GetStepState(_key, _step) == SeasonPassStepState::Unlock &&
           (!_isVip || events->IsVip(_key));
  }

  void OnAccept() {
    const auto events = LobbyEventController::Instance();
    if (!events || _key.empty()) return;
    const bool received = events->IsAlreadyAcceptReward(_key, _step, _isVip);
    const bool claimable = Claimable();
    // A taken reward that is otherwise claimable just shakes. One that is not claimable also opens
    // a view: the purchase when the ticket is missing, the tutorial when the step is not unlocked.
    if (!claimable || received) {
      Shake(*this);
      if (!claimable) ShowPassView(_isVip && !events->IsVip(_key) ? "EventPassPurchase_" : "TutorialPass_", _key);
      return;
    }
    // The list is refreshed only after the controller accepts. The popup's callback reloads its
    // step slots, not this one alone, and the callback may be empty, hence the test.
    if (events->AcceptReward(_key, _step, _isVip) && _refresh) _refresh();
  }

  void OnItem() {
    const auto events = LobbyEventController::Instance();
    if (!events || _key.empty()) return;
    const bool received = events->IsAlreadyAcceptReward(_key, _step, _isVip);
    const bool claimable = Claimable();
    // A reward ready to be taken gets no answer here, not even a shake; taking it belongs to
    // OnAccept.
    if (claimable && !received) return;
    Shake(*this);
    if (claimable) return;
    // The order of the cases matters: a missing ticket wins over the item's details, and the
    // tutorial is what remains. A locked game item on the free side therefore opens its info, not
    // the tutorial.
    if (_isVip && !events->IsVip(_key)) return ShowPassView("EventPassPurchase_", _key);
    const auto reward = LobbyEventPassStepData::GetReward(PassKeyOf(_key), _step, _isVip);
    // The reward's type is tested before std::get, which throws when the variant holds something
    // else.
    if (reward && reward->RewardType == LobbyRewardType::MissionGameItem) {
      return ItemInfoPopup::CheckAndShow(std::get<ItemType>(reward->Reward), true);
    }
    ShowPassView("TutorialPass_", _key);
  }

  Ref<Image> _icon;
  Ref<Text> _count;
  std::vector<Ref<SceneObject>> _goVip, _goFree;
  std::vector<Ref<SceneObject>> _goCanReceive;
  Ref<SceneObject> _goLock, _goAlreadyReward;
  Ref<Button> _buttonAccept, _buttonItem;
  std::string _key;
  int _step = 0;
  bool _isVip = false;
  std::function<void()> _refresh;
};
REGISTER_COMPONENT(MiniPassRewardView);

/// A slot placed in the template: it shows the step at `Index` of the pass's steps after step 0.
class MiniPassItemView : public Component {
 public:
  void Describe(Fields& f) override {
    f("Index", _index);
    f("Reward", _reward);
    f("RewardVip", _rewardVip);
  }
  int Index() const { return _index; }

  void SetData(const LobbyEventPassStepData::Row& row, const std::string& eventKey, std::function<void()> refresh) {
    // The slot keeps the row's address, not a copy, so the row must outlive the slot's use of it.
    // Reload and GetStep read through this pointer later.
    _row = &row;
    _key = eventKey;
    for (const auto& [view, vip] : {std::pair(_reward, false), std::pair(_rewardVip, true)}) {
      if (!view) continue;
      // The callback is installed on both sides, so taking either reward refreshes the list. The
      // overload below leaves the callbacks alone.
      view->SetList(refresh);
      view->SetData(eventKey, row.Step, vip);
    }
  }
  /// Only the side it is given; the other keeps what it showed.
  void SetData(const LobbyEventPassStepData::Row& row, const std::string& eventKey, bool isVip) {
    _row = &row;
    _key = eventKey;
    if (const auto& view = isVip ? _rewardVip : _reward) view->SetData(eventKey, row.Step, isVip);
  }
  void Reload() {
    // A slot that was never given a row has nothing to show again. ReloadSlots avoids this error
    // by testing GetStep first.
    if (!_row) return Debug::LogError("Reload Error");
    if (_reward) _reward->SetData(_key, _row->Step, false);
    if (_rewardVip) _rewardVip->SetData(_key, _row->Step, true);
  }
  // 0 doubles as "no row yet". BuildView leaves out the pass's first entry, so the number does not
  // clash with a step it hands to a slot.
  int GetStep() const { return _row ? _row->Step : 0; }

  /// One effect a slot, the free side first, even when both sides were given.
  Task<> GetEffectAsync(std::vector<std::pair<int, bool>> given) {
    const int step = GetStep();
    const auto has = [&given, step](bool vip) { return std::ranges::count(given, std::pair(step, vip)) > 0; };
    // With (3, false) and (3, true) given, the slot of step 3 plays the free side, waits 0.1
    // seconds and is done. The ticket's side plays when the free one was not given or has no view.
    // The wait staggers the slots, since the caller awaits them one by one.
    if (has(false) && _reward) {
      _reward->GetEffect();
      co_await Wait::Seconds(0.1);
    } else if (has(true) && _rewardVip) {
      _rewardVip->GetEffect();
      co_await Wait::Seconds(0.125);
    }
  }

 protected:
  std::string _key;

 private:
  int _index = 0;
  Ref<MiniPassRewardView> _reward, _rewardVip;
  const LobbyEventPassStepData::Row* _row = nullptr;
};
REGISTER_COMPONENT(MiniPassItemView);

/// A slot that follows a run of its own rather than a step of the list; each key given replaces the last.
class KeyedMiniPassItemView : public MiniPassItemView {
 public:
  // There is no shortcut for an unchanged key: each call drops the old watch and subscribes again.
  // A run without a pass ends with no watch, and the slot keeps what it last showed.
  void SetKey(const std::string& eventKey) {
    _watch.Dispose();
    _key = eventKey;
    auto* points = PassPoints(eventKey);
    if (!points) return;
    // The derived class supplies both halves: Changes says what to listen to, Choose what to show.
    // Choose gets no value and reads the current state itself.
    _watch = Changes(eventKey, *points).Subscribe(this, [this] { Choose(); });
  }

 protected:
  virtual Observable<> Changes(std::string_view eventKey, ReactiveProperty<int>& points) const = 0;
  virtual void Choose() = 0;

 private:
  Disposable _watch;
};

/// The next reward to take; with none waiting, the next step to reach.
class NextRewardMiniPassItemView final : public KeyedMiniPassItemView {
 private:
  Observable<> Changes(std::string_view eventKey, ReactiveProperty<int>& points) const override {
    // Points alone would not do: taking a reward or buying the ticket can change the answer while
    // the points stand still.
    return PassChanges(eventKey, points);
  }
  void Choose() override {
    const auto events = LobbyEventController::Instance();
    const std::string pass = PassKeyOf(_key);
    if (!events || pass.empty()) return;
    if (const auto next = MiniPass::ChooseNextReward(_key)) {
      // The pair is the step and whether it is the ticket's side: (4, true) shows the row of step
      // 4 on the ticket's side and leaves the free view untouched.
      if (const auto* row = LobbyEventPassStepData::GetData(pass, next->first)) SetData(*row, _key, next->second);
      return;
    }
    // Nothing waits, so the points pick the step to come, shown on the ticket's side when the
    // ticket is owned.
    const auto& row = LobbyEventPassStepData::GetNextDataByExp(pass, events->GetEventPoint(_key));
    SetData(row, _key, events->IsVip(_key));
  }
};
REGISTER_COMPONENT(NextRewardMiniPassItemView);

/// The next step to reach, on the ticket's side once the ticket is bought.
class LevelRewardMiniPassItemView final : public KeyedMiniPassItemView {
 private:
  Observable<> Changes(std::string_view, ReactiveProperty<int>& points) const override {
    // The value is dropped on purpose, as Choose asks the controller for the points again.
    return Observable<int>(points).AsUnit();
  }
  void Choose() override {
    const auto events = LobbyEventController::Instance();
    const std::string pass = PassKeyOf(_key);
    if (!events || pass.empty()) return;
    SetData(LobbyEventPassStepData::GetNextDataByExp(pass, events->GetEventPoint(_key)), _key, events->IsVip(_key));
  }
};
REGISTER_COMPONENT(LevelRewardMiniPassItemView);

/// Takes the first reward that waits; hidden while none does.
class MiniPassReceiveNextButton final : public Component {
 public:
  /// Each run's key replaces the last, as the step markers' do.
  void SetKey(const std::string& eventKey) {
    if (eventKey == _key) return;
    _watch.Dispose();
    _key = eventKey;
    // The former run's choice is cleared before the pass is looked up. Otherwise a click could
    // pair the old step with the new key.
    _chosen.reset();
    auto* points = PassPoints(eventKey);
    // A run without a pass has nothing to take and no stream to show the button later, so it is
    // hidden here.
    if (!points) return GetObject().SetActive(false);
    _watch = PassChanges(eventKey, *points).Subscribe(this, [this] { Choose(); });
  }

 private:
  void OnWake() override {
    ReactiveAssistant::OnClickSoundAsObservable(GetComponent<Button>(), 0.25f).Subscribe(this, [this] { OnClick(); });
  }
  void Choose() {
    // The choice is kept for the click, so what the button takes is what made it visible.
    _chosen = MiniPass::ChooseNextReward(_key);
    GetObject().SetActive(_chosen.has_value());
  }
  void OnClick() {
    const auto events = LobbyEventController::Instance();
    if (!events || !_chosen) return;
    const auto [step, vip] = *_chosen;
    // The choice dates from the last change, so the reward, the step's state and the ticket are
    // checked again at the moment of the click. A choice that no longer holds is ignored.
    if (!MiniPass::CanGetReward(_key, step, vip, true) ||
        events->GetStepState(_key, step) != SeasonPassStepState::Unlock || (vip && !events->IsVip(_key))) {
      return;
    }
    // Choosing again at once moves the button on to the next waiting reward, or hides it when that
    // was the last.
    if (events->AcceptReward(_key, step, vip)) Choose();
  }

  std::string _key;
  std::optional<std::pair<int, bool>> _chosen;
  Disposable _watch;
};
REGISTER_COMPONENT(MiniPassReceiveNextButton);

void MiniPassSliderView::Describe(Fields& f) {
  // Held as a plain int and cast to MiniPass::SliderKind where it is used, so the template's
  // number must match that enum.
  f("PassSliderType", _type);
  f("TextExp", _textExp);
  f("LevelIcon", _levelIcon);
  f("IsCurrentLevel", _isCurrentLevel);
  f("TargetStep", _targetStep);
  f("ShowMaxEXP", _showMaxExp);
}

void MiniPassSliderView::SetKey(const std::string& eventKey) {
  // Each run's key replaces the last: the popup is kept between shows.
  if (eventKey == _key) return;
  // Both watches belong to the old run and go together; a badge still watching it would mix two
  // runs in one bar.
  _watch.Dispose();
  _watchStep.Dispose();
  _key = eventKey;
  auto* points = PassPoints(eventKey);
  if (!points) {
    // Without a pass Apply never runs for this key, so the next-reward bar clears its text here or
    // it would keep the former run's. The other kinds leave theirs.
    if (_type == static_cast<int>(MiniPass::SliderKind::NextReward) && _textExp) _textExp->SetText("");
    return;
  }
  // The next-reward bar depends on which reward waits, so purchases and takings move it too. The
  // other kinds depend on points alone.
  const auto changes = _type == static_cast<int>(MiniPass::SliderKind::NextReward) ? PassChanges(eventKey, *points)
                                                                                   : Observable<int>(*points).AsUnit();
  _watch = changes.Subscribe(this, [this] { Apply(); });
  // The badge follows the step the points reach, in every kind.
  const auto& user = UserData::Instance();
  // The condition covers the badge and the user together; if either is missing, or the run has no
  // data, no step watch is made.
  if (const auto data = _levelIcon && user ? user->LobbyEventLocal->GetLobbyEventData(_key) : nullptr) {
    // With step 3 reached, the badge shows 3 when it stands for the current level and 4 when it
    // stands for the next.
    _watchStep = data->ObserveRewardStep().Subscribe(
        this, [this](int step) { _levelIcon->SetData(_key, _isCurrentLevel ? step : step + 1); });
  }
}

// The slider is a display: the player cannot drag it, and it starts empty. Apply uses _slider
// without a test, so this has to run before the first change arrives.
void MiniPassSliderView::OnWake() {
  _slider = GetComponent<Slider>();
  _slider->SetInteractable(false);
  _slider->SetValue(0);
}

void MiniPassSliderView::Apply() {
  const auto state = MiniPass::Slider(_key, {static_cast<MiniPass::SliderKind>(_type), _targetStep, _showMaxExp});
  if (_textExp) _textExp->SetText(state.Text);
  // The running fill is stopped before either branch. Left alive, it would go on writing its own
  // values over the jump or the new tween.
  Tween::KillOn(this);
  // A jump puts the bar at its end at once, without the half-second fill.
  if (state.Jump) return _slider->SetValue(_slider->MaxValue());
  // The fill starts from where the bar stands, not from zero: a change in the middle of a fill
  // continues smoothly from the value reached.
  Tween::Value(this, _slider->Value(), state.Value, 0.5f, [this](float value) { _slider->SetValue(value); });
}
REGISTER_COMPONENT(MiniPassSliderView);

/// Follows the pass against its step: its objects and the colour of its text for below, at and beyond.
class PassStepEffectText final : public Component {
 public:
  void Describe(Fields& f) override {
    f("CurrentStep", _currentStep);
    f("GoAfterStep", _goAfterStep);
    f("GoCurrentStep", _goCurrentStep);
    f("GoBeforeStep", _goBeforeStep);
    f("ColAfterStep", _colAfterStep);
    f("ColCurrentStep", _colCurrentStep);
    f("ColBeforeStep", _colBeforeStep);
  }
  /// Each run's key replaces the last: the popup is kept between shows, and may next show another run of its kind.
  void SetKey(const std::string& eventKey) {
    if (eventKey == _key) return;
    _watch.Dispose();
    _key = eventKey;
    if (auto* points = PassPoints(eventKey)) {
      _watch = Observable<int>(*points).Subscribe(this, [this](int x) { Apply(x); });
    }
  }

 private:
  void Apply(int points) {
    // Points are first turned into the step they reach, and that step is compared with the
    // marker's own. Points gained within one step therefore change nothing.
    const int reached = LobbyEventPassStepData::GetDataByExp(PassKeyOf(_key), points).Step;
    const auto side = MiniPass::SideOf(reached, _currentStep);
    // Objects say what is still ahead of the pass, colours what it has passed: the names serve opposite sides.
    ShowIf(_goAfterStep, side == MiniPass::Side::Below);
    ShowIf(_goCurrentStep, side == MiniPass::Side::At);
    ShowIf(_goBeforeStep, side == MiniPass::Side::Beyond);
    if (const auto text = GetComponent<Text>()) {
      // Note the crossed pairs: Beyond goes with _goBeforeStep but _colAfterStep, and Below with
      // _goAfterStep but _colBeforeStep. Template values must be set with this in mind.
      text->SetColor(side == MiniPass::Side::Beyond ? _colAfterStep
                     : side == MiniPass::Side::At   ? _colCurrentStep
                                                    : _colBeforeStep);
    }
  }

  int _currentStep = 0;
  Ref<SceneObject> _goAfterStep, _goCurrentStep, _goBeforeStep;
  Color _colAfterStep, _colCurrentStep, _colBeforeStep;
  std::string _key;
  Disposable _watch;
};
REGISTER_COMPONENT(PassStepEffectText);

/// Follows the pass against its step by its size.
class ScalerPassStepEffectView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("CurrentStep", _currentStep);
    f("ValueAfterScaler", _after);
    f("ValueCurrentScaler", _current);
    f("ValueBeforeScaler", _before);
  }
  /// Each run's key replaces the last, as the text marker's does.
  void SetKey(const std::string& eventKey) {
    if (eventKey == _key) return;
    _watch.Dispose();
    _key = eventKey;
    if (auto* points = PassPoints(eventKey)) {
      _watch = Observable<int>(*points).Subscribe(this, [this](int x) {
        const int reached = LobbyEventPassStepData::GetDataByExp(PassKeyOf(_key), x).Step;
        const auto side = MiniPass::SideOf(reached, _currentStep);
        // The sizes pair up as the text marker's colours do, not as its objects: beyond the step
        // takes _after, below it takes _before.
        GetTransform().SetLocalScale(side == MiniPass::Side::Beyond ? _after
                                     : side == MiniPass::Side::At   ? _current
                                                                    : _before);
      });
    }
  }

 private:
  int _currentStep = 0;
  // Scales of 1 leave the object at its plain size for a side the template does not set.
  float _after = 1, _current = 1, _before = 1;
  std::string _key;
  Disposable _watch;
};
REGISTER_COMPONENT(ScalerPassStepEffectView);

/// The small pass of a run, "EventPass_" + its kind: opened with the run's key, and after the event with the guide
/// `AfterEvent` (1), when it first grants what still waits and cannot be closed until the player has seen it.
class MiniPassPopup : public BasePopup, public IUIViewEventPassTutorial {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("NextReward", _nextReward);
    f("Guide", _guide).Required();
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("BuyTicket", &MiniPassPopup::BuyTicket);
    op("Help", &MiniPassPopup::Help);
  }

  // The parts are collected first, since the loops below run over those lists. A show without
  // arguments keeps the last key, guide and subscriptions and merely refreshes the slots.
  void Show(bool instant, const ViewArguments& arguments) override {
    Collect();
    if (!arguments.empty()) {
      // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
      // argument ends as an empty text passed to KeyOf.
      const auto* text = std::any_cast<std::string>(&arguments[0]);
      _key = LobbyEventController::KeyOf(text ? *text : std::string());
      BuildView();
      for (const auto& view : _purchased) view->SetData(_key);
      for (const auto& view : _timers) view->SetKey(_key);
      for (const auto& view : _sliders) view->SetKey(_key);
      for (const auto& view : _markers) view->SetKey(_key);
      for (const auto& view : _receiveNext) view->SetKey(_key);
      for (const auto& view : _scalers) view->SetKey(_key);
      // Reset before the second argument is read, so a plain opening does not inherit the guide,
      // or the ban on closing, from an earlier show.
      _tutorialType = SeasonStepGuideViewType::None;
      if (arguments.size() > 1) {
        // any_cast matches the exact type and does not convert an int to an enum, so both forms
        // are tried. An int of 1 becomes AfterEvent.
        if (const auto* guide = std::any_cast<int>(&arguments[1])) {
          _tutorialType = static_cast<SeasonStepGuideViewType>(*guide);
        } else if (const auto* type = std::any_cast<SeasonStepGuideViewType>(&arguments[1])) {
          _tutorialType = *type;
        }
      }
      // The old run's watch is released even when the new run offers no such stream, so its
      // takings no longer reload these slots.
      _receivedWatch.Dispose();
      const auto& user = UserData::Instance();
      if (auto received = user ? user->LobbyEventLocal->GetObservablePassReceived(_key) : std::nullopt) {
        _receivedWatch = received->Subscribe(this, [this] { ReloadSlots(); });
      }
    }
    BasePopup::Show(instant, arguments);
    // Slots are read again on every show, as rewards may have been taken while the popup was
    // closed.
    ReloadSlots();
  }

  // The way out is StartReceiveAllRewardsFX, which sets the type back to None once its effects are
  // through.
  bool CanHide() const override { return _tutorialType != SeasonStepGuideViewType::AfterEvent; }

  std::string GetKey() const override { return _key; }

  Task<> StartReceiveAllRewardsFX() override {
    const auto given = GivenPassRewards(_key, _unreceived);
    // The loop waits between slots, so other code runs in the middle of it. That is sound because
    // _slots is filled once, in Collect, and does not change afterwards.
    for (const auto& slot : _slots) {
      // Slots out of sight or without a given step are skipped before any wait, so the show takes
      // time only for the rewards it flies.
      if (!slot || !slot->GetObject().IsActiveInHierarchy() || !ListsStep(given, slot->GetStep())) continue;
      co_await slot->GetEffectAsync(given);
    }
    // Cleared after the last effect, so a second call does not fly the same rewards again. Only
    // then is the popup allowed to close.
    _unreceived.clear();
    if (_tutorialType == SeasonStepGuideViewType::AfterEvent) _tutorialType = SeasonStepGuideViewType::None;
  }

 protected:
  void OnFinishedShow() override {
    BasePopup::OnFinishedShow();
    if (_tutorialType == SeasonStepGuideViewType::None) {
      // With no guide asked for, the guide and its button are put away, as the popup may still
      // carry them from an earlier show.
      _guide->GetObject().SetActive(false);
      return _guide->SetButton(false);
    }
    if (const auto events = LobbyEventController::Instance()) {
      // Noted before it is granted, so that the receive-all shows what was given.
      if (auto waiting = events->GetAllUnreceivedPassRewards(_key); !waiting.empty()) _unreceived = waiting;
      events->TryStartPastPassRewards(_key);
    }
    // The guide gets the address of the member noted above, so it must stay a member and not
    // become a local.
    _guide->SetView(_tutorialType, &_unreceived);
    ReloadSlots();
  }

 private:
  void OnWake() override { _guide->SetHost(this); }
  void BuyTicket() { ShowPassView("EventPassPurchase_", _key); }
  void Help() { ShowPassView("TutorialPass_", _key); }

  /// Once: the template's parts that follow the run, hidden ones too.
  void Collect() {
    // The lists are built on the first show alone. Parts added to the template's tree later would
    // not be followed.
    if (_collected) return;
    _collected = true;
    // T is deduced from the list passed in, so the list's element type decides which components
    // are gathered.
    const auto all = [this]<class T>(std::vector<Ref<T>>& into) {
      into = GetComponentsInChildren<T>(Inactive::Include);
    };
    all(_slots);
    all(_purchased);
    all(_timers);
    all(_sliders);
    all(_markers);
    all(_receiveNext);
    all(_scalers);
    // The next reward and the level reward are slots of their own, not steps.
    std::erase_if(_slots, [](const Ref<MiniPassItemView>& slot) {
      // Both derive from MiniPassItemView, so the search above finds them too. Left in, BuildView
      // would give them a step by their index, and ReloadSlots would treat them as steps.
      return slot->GetObject().GetComponent<NextRewardMiniPassItemView>() != nullptr ||
             slot->GetObject().GetComponent<LevelRewardMiniPassItemView>() != nullptr;
    });
  }

  void BuildView() {
    auto steps = LobbyEventPassStepData::GetAllData(PassKeyOf(_key));
    // Step 0 has no slot. With entries for steps 0 to 5, slot index 0 gets step 1, index 4 gets
    // step 5, and index 5 is left as it was. The test matters because erasing from an empty vector
    // is undefined.
    if (!steps.empty()) steps.erase(steps.begin());
    for (const auto& slot : _slots) {
      if (slot->Index() < static_cast<int>(steps.size())) {
        // Taking a reward in one slot reloads them all through this callback.
        slot->SetData(*steps[static_cast<size_t>(slot->Index())], _key, [this] { ReloadSlots(); });
      }
    }
    if (_nextReward) _nextReward->SetKey(_key);
  }

  void ReloadSlots() {
    for (const auto& slot : _slots) {
      // Skips slots that were given no row, for which Reload would log an error.
      if (slot->GetStep() > 0) slot->Reload();
    }
  }

  Ref<NextRewardMiniPassItemView> _nextReward;
  Ref<LobbyEventPassGuideView> _guide;
  bool _collected = false;
  std::vector<Ref<MiniPassItemView>> _slots;
  std::vector<Ref<OnOffyLobbyEventPassPurchased>> _purchased;
  std::vector<Ref<LobbyEventTimerView>> _timers;
  std::vector<Ref<MiniPassSliderView>> _sliders;
  std::vector<Ref<PassStepEffectText>> _markers;
  std::vector<Ref<MiniPassReceiveNextButton>> _receiveNext;
  std::vector<Ref<ScalerPassStepEffectView>> _scalers;
  std::string _key;
  // Steers three things: whether the guide appears, whether waiting rewards are granted on show,
  // and whether the popup may close.
  SeasonStepGuideViewType _tutorialType = SeasonStepGuideViewType::None;
  // Step and ticket side of the rewards noted before the grant; filled in OnFinishedShow, used up
  // by StartReceiveAllRewardsFX.
  std::vector<std::pair<int, bool>> _unreceived;
  Disposable _receivedWatch;
};

/// The same small pass, under the seasonal events' own name.
class LobbyEventMiniPassPopup final : public MiniPassPopup {};
// Adds nothing of its own; all behaviour, operations and fields come from MiniPassPopup.
REGISTER_COMPONENT(LobbyEventMiniPassPopup);

/// How the egg hunt's pass works; its words are in its template.
class TutorialEasterPassPopup final : public BasePopup {};
// Needs no fields or logic: showing and closing are BasePopup's.
REGISTER_COMPONENT(TutorialEasterPassPopup);

/// How the spring pass works; its words are in its template.
class TutorialSpringPassPopup final : public BasePopup {};
REGISTER_COMPONENT(TutorialSpringPassPopup);
