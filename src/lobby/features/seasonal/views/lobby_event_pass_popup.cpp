// The pass of a seasonal pass event, "EventPass_" + its kind: its steps with a free and a golden-ticket reward each,
// the ticket's purchase, and its button in the event column.

#include <any>

#include "analytics/events/pass_reports.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/core/configs.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_streams.h"
#include "engine/ui/virtual_list.h"
#include "framework/log/debug.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/passes/views/pass_reward_look.h"
#include "lobby/features/passes/views/season_step_scroller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/seasonal/views/lobby_event_pass_guide_view.h"
#include "lobby/features/seasonal/views/lobby_event_pass_widgets.h"
#include "lobby/features/seasonal/views/lobby_event_timer_view.h"
#include "lobby/features/seasonal/views/pass_purchase_after_event.h"
#include "lobby/features/seasonal/views/remain_text.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/ui/dialogs/dialog_popup.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "lobby/utils/reactive_assistant.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// A pass view keeps its kind in its name; the run it shows comes with its first argument.
std::string KindOfView(std::string_view viewName, std::string_view prefix) {
  return viewName.starts_with(prefix) ? std::string(viewName.substr(prefix.size())) : std::string();
}

std::string ArgumentText(const ViewArguments& arguments, size_t index) {
  if (index >= arguments.size()) return {};
  if (const auto* text = std::any_cast<std::string>(&arguments[index])) return *text;
  return {};
}

/// The golden ticket of each pass kind.
std::string TicketShopKey(std::string_view kind) {
  if (kind == EnumName(LobbyEvent::Spring_0)) return "SpringSeasonPass_0";
  if (kind == EnumName(LobbyEvent::Easter_0)) return "EasterSeasonPass_0";
  return {};
}

void ShowIf(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void LobbyEventPassLevelIconVIew::Describe(Fields& f) {
  f("CurrentStep", _goCurrentStep);
  f("Unlocked", _goUnlocked);
  f("Locked", _goLocked);
  f("Zeros", _goZeros);
  f("Steps", _textSteps);
}

void LobbyEventPassLevelIconVIew::SetData(const std::string& eventKey) {
  const auto& user = UserData::Instance();
  const auto data = user ? user->LobbyEventLocal->GetLobbyEventData(LobbyEventController::KeyOf(eventKey)) : nullptr;
  if (data) SetData(eventKey, data->GetRewardPassStep());
}

void LobbyEventPassLevelIconVIew::SetData(const std::string& eventKey, int step) {
  const auto& user = UserData::Instance();
  const auto* row = LobbyEventController::GetRow(LobbyEventController::KeyOf(eventKey));
  if (!user || !row) return;
  const int current = user->LobbyEventLocal->TryAddLobbyEventData(row->Key)->GetRewardPassStep();
  ShowIf(_goCurrentStep, current == step);
  ShowIf(_goUnlocked, current >= step);
  ShowIf(_goLocked, current < step);
  for (const auto& zero : _goZeros) zero->SetActive(step == 0);
  const auto& steps = LobbyEventPassStepData::GetAllData(row->PassKey());
  // Past the last step there is no number to show: the badge of the step after the top one.
  const bool beyond = !steps.empty() && step > LobbyEventPassStepData::GetMaxStep(row->PassKey());
  for (const auto& text : _textSteps) {
    text->GetObject().SetActive(step != 0);
    text->SetText(beyond ? std::string("MAX") : std::to_string(step));
  }
}
REGISTER_COMPONENT(LobbyEventPassLevelIconVIew);

void LobbyEventPassSliderView::Describe(Fields& f) {
  f("TextExp", _textExp);
  f("LevelIcon", _levelIcon);
  f("IsCurrentLevel", _isCurrentLevel);
}

void LobbyEventPassSliderView::Inject(Container&) {
  _slider = GetComponent<Slider>();
  _slider->SetInteractable(false);
  _slider->SetValue(0);
}

void LobbyEventPassSliderView::SetKey(const std::string& eventKey) {
  if (!_key.empty() || eventKey.empty()) return;
  const auto& user = UserData::Instance();
  const std::string run = LobbyEventController::KeyOf(eventKey);
  const auto data = user ? user->LobbyEventLocal->GetLobbyEventData(run) : nullptr;
  _key = run;
  // The run must have its record; a bar keyed to a run never played stays empty, whatever key comes later.
  if (!data) return;
  if (_levelIcon) {
    _watchStep = data->ObserveRewardStep().Subscribe(
        this, [this](int step) { _levelIcon->SetData(_key, _isCurrentLevel ? step : step + 1); });
  }
  _watchPoints = Observable<int>(data->EventPoint).Subscribe(this, &LobbyEventPassSliderView::Show);
}

void LobbyEventPassSliderView::Show(int points) {
  const auto* row = LobbyEventController::GetRow(_key);
  if (!row || LobbyEventPassStepData::GetAllData(row->PassKey()).empty()) return;
  const auto& current = LobbyEventPassStepData::GetDataByExp(row->PassKey(), points);
  const auto* next = LobbyEventPassStepData::GetData(row->PassKey(), current.Step + 1);
  _glide.Kill();
  if (!next) {
    _slider->SetValue(_slider->MaxValue());
    if (_textExp) _textExp->SetText(std::string());
    return;
  }
  const int into = points - current.NeedXP, span = next->NeedXP - current.NeedXP;
  _glide = Tween::Value(this, _slider->Value(), static_cast<float>(into) / static_cast<float>(span), 0.5f,
                        Action<float>(_slider, &Slider::SetValue));
  if (_textExp) _textExp->SetText(Format("{0} / {1}", into, span));
}
REGISTER_COMPONENT(LobbyEventPassSliderView);

/// One reward of a step: its picture and count, a mark once taken, a take button while it can be taken, and a lock on
/// the ticket's side until the ticket is bought. A tap on a locked one offers the ticket.
class LobbyEventPassRewardView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("Frame", _frame);
    f("Count", _count).Required();
    f("Received", _received).Required();
    f("Accept", _accept).Required();
    f("Lock", _lock);
    f("IsVip", _isVip);
    f("Fixed", _fixed);
    f("GoVip", _goVip);
    f("GoFree", _goFree);
  }

  void SetData(const std::string& eventKey, int step, std::function<void()> changed) {
    _eventKey = eventKey;
    _step = step;
    _changed = std::move(changed);
    const auto events = LobbyEventController::Instance();
    const auto* row = LobbyEventController::GetRow(eventKey);
    const auto* stepRow = row ? LobbyEventPassStepData::GetData(row->PassKey(), step) : nullptr;
    const std::string& name = stepRow ? (_isVip ? stepRow->RewardVip : stepRow->Reward) : std::string();
    const int amount = stepRow ? (_isVip ? stepRow->RewardVipCount : stepRow->RewardCount) : 0;
    GetObject().SetActive(!name.empty());
    if (name.empty() || !events) return;
    // A fixed slot's template draws its reward itself.
    if (!_fixed) {
      _icon->SetSprite(ShopDataUtils::TryGetSprite(name, amount));
      if (_frame) _frame->SetSize({PassRewardLook::FrameEdge(name), PassRewardLook::FrameEdge(name)});
      _count->SetText(PassRewardLook::CountText(name, amount));
    }
    for (const auto& object : _goVip) ShowIf(object, _isVip);
    for (const auto& object : _goFree) ShowIf(object, !_isVip);
    const bool received = events->IsAlreadyAcceptReward(eventKey, step, _isVip);
    const bool takeable =
        events->GetStepState(eventKey, step) == SeasonPassStepState::Unlock && (!_isVip || events->IsVip(eventKey));
    _received->SetActive(received);
    _accept->GetObject().SetActive(takeable && !received);
    ShowIf(_lock, _isVip && !events->IsVip(eventKey));
  }

 private:
  void Inject(Container&) override {
    // Presses close together are one press: a second would ask for the same reward again.
    Streams::Clicks(*_accept).ThrottleFirst(0.25).Subscribe(this, &LobbyEventPassRewardView::OnClickAccept);
    // The whole slot answers a tap; its take button lies above it.
    if (const auto tap = GetComponent<Button>()) tap->OnClick.Add(this, &LobbyEventPassRewardView::OnTap);
  }

 public:
  /// Flies the shown reward to the counters, as a reward taken.
  void FlyReward() {
    if (!GetObject().IsActiveInHierarchy()) return;
    if (const auto effects = GetEffectController::Instance())
      effects->Get(_icon->GetSprite(), _icon->GetTransform().Position());
    // The slot then shows the reward as taken.
    SetData(_eventKey, _step, _changed);
  }

 private:
  void OnClickAccept() {
    const auto events = LobbyEventController::Instance();
    LobbyClicks::PlaySound();
    if (events && events->AcceptReward(_eventKey, _step, _isVip) && _changed) _changed();
  }

  void OnTap() {
    const auto events = LobbyEventController::Instance();
    if (!events || _accept->GetObject().IsActiveSelf()) return;
    PassRewardLook::Shake(GetTransform());
    if (_isVip && !events->IsVip(_eventKey)) {
      const auto kind = LobbyEventController::KindOf(_eventKey);
      if (kind) UIViewController::ShowView("EventPassPurchase_" + std::string(EnumName(*kind)), _eventKey);
    }
  }

  Ref<Image> _icon;
  Ref<Transform> _frame;
  Ref<Text> _count;
  Ref<SceneObject> _received;
  Ref<Button> _accept;
  Ref<SceneObject> _lock;
  bool _isVip = false, _fixed = false;
  std::vector<Ref<SceneObject>> _goVip, _goFree;
  std::string _eventKey;
  int _step = 0;
  std::function<void()> _changed;
};
REGISTER_COMPONENT(LobbyEventPassRewardView);

/// A step row's ground: one look once the pass has reached its step, another while it lies ahead.
class LobbyEventPassBGView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("BGUnlocked", _goBGUnlocked);
    f("BGLocked", _goBGLocked);
  }
  void SetData(const std::string& eventKey, int step) {
    const auto& user = UserData::Instance();
    const std::string run = LobbyEventController::KeyOf(eventKey);
    if (!user || run.empty()) return;
    const bool reached = user->LobbyEventLocal->TryAddLobbyEventData(run)->GetRewardPassStep() >= step;
    ShowIf(_goBGUnlocked, reached);
    ShowIf(_goBGLocked, !reached);
  }

 private:
  Ref<SceneObject> _goBGUnlocked, _goBGLocked;
};
REGISTER_COMPONENT(LobbyEventPassBGView);

/// A cell of a pass's step list. Alone it is the list's head, which shows no step.
class EventPassDefaultItemView : public ListCell {
 public:
  virtual void SetData(const LobbyEventPassStepData::Row* /*row*/, ISeasonStepScrollerViewController& /*list*/) {}
};
REGISTER_COMPONENT(EventPassDefaultItemView);

/// One step of the pass: its number on a plate that tells reached from still ahead, its ground, and its two rewards.
class EventPassItemView final : public EventPassDefaultItemView {
 public:
  void Describe(Fields& f) override {
    f("LevelIcon", _levelIcon);
    f("BG", _bg);
    f("Free", _free).Required();
    f("Vip", _vip).Required();
  }

  void SetData(const LobbyEventPassStepData::Row* row, ISeasonStepScrollerViewController& list) override {
    _row = row;
    _list = &list;
    if (!row) return;
    // The rewards are the run's, which the pass's kind names.
    const std::string eventKey = LobbyEventController::KeyOf(row->DataKey);
    const std::function<void()> changed = [list = _list] { list->Refresh(); };
    _vip->SetData(eventKey, row->Step, changed);
    _free->SetData(eventKey, row->Step, changed);
    if (_levelIcon) _levelIcon->SetData(eventKey, row->Step);
    if (_bg) _bg->SetData(eventKey, row->Step);
  }
  void RefreshCellView() override {
    if (_list) SetData(_row, *_list);
  }
  int GetStep() const { return _row ? _row->Step : -1; }

  /// Flies the step's given rewards: the free one, a tenth of a second, then the golden one; the golden one alone
  /// holds an eighth of a second.
  Task<> GetEffectAsync(std::vector<std::pair<int, bool>> given) {
    const int step = GetStep();
    const bool free = std::ranges::find(given, std::pair(step, false)) != given.end();
    const bool vip = std::ranges::find(given, std::pair(step, true)) != given.end();
    if (free) {
      _free->FlyReward();
      co_await Wait::Seconds(0.1);
      if (vip) _vip->FlyReward();
    } else if (vip) {
      _vip->FlyReward();
      co_await Wait::Seconds(0.125);
    }
  }

 private:
  Ref<LobbyEventPassLevelIconVIew> _levelIcon;
  Ref<LobbyEventPassBGView> _bg;
  Ref<LobbyEventPassRewardView> _free, _vip;
  const LobbyEventPassStepData::Row* _row = nullptr;
  ISeasonStepScrollerViewController* _list = nullptr;
};
REGISTER_COMPONENT(EventPassItemView);

/// The pass's steps as a list that builds only the cells in sight: a head, then a cell for each step, opened on the
/// step the points have reached.
class LobbyEventPassScrollerItemController final : public Component,
                                                   public IVirtualListSource,
                                                   public ISeasonStepScrollerViewController {
 public:
  void Describe(Fields& f) override {
    f("Scroller", _scroller).Required();
    f("First", _first).Required();
    f("Second", _second).Required();
    f("Plain", _plain).Required();
    f("Final", _final).Required();
  }

  void SetKey(const std::string& eventKey) { _eventKey = eventKey; }

  int GetNumberOfCells(VirtualList&) override { return static_cast<int>(_entries.size()); }
  float GetCellViewSize(VirtualList&, int) override { return _cellSize; }
  Ref<ListCell> GetCellView(VirtualList& list, int index) override {
    const int last = static_cast<int>(_entries.size()) - 1;
    // With two entries the second takes its own template, not the last one's.
    const Ref<EventPassDefaultItemView>& original = index == 0      ? _first
                                                    : index == 1    ? _second
                                                    : index == last ? _final
                                                                    : _plain;
    const auto cell = list.TakeCell(original);
    const auto* row = _entries[index];
    cell->GetObject().SetName(row ? Format("Step{0}", row->Step) : std::string("Head"));
    cell->SetData(row, *this);
    return cell;
  }

  void ReloadData(float ratio) {
    const auto* run = LobbyEventController::GetRow(_eventKey);
    auto rows = run ? LobbyEventPassStepData::GetAllData(run->PassKey()) : std::vector<const Row*>();
    std::ranges::stable_sort(rows, {}, &Row::Step);
    _entries.assign(1, nullptr);
    _entries.insert(_entries.end(), rows.begin(), rows.end());
    _scroller->ReloadData(ratio);
  }

  Task<> Reload() override {
    if (_scroller->ScrollSize() > 0) {
      const int step = CurrentStep();
      if (step < 0) co_return;
      const float size = _scroller->ScrollSize();
      const float target = _entries.size() > 1 && step == _entries.back()->Step ? size : _scroller->CellEnd(step);
      co_return ReloadData(target / size);
    }
    ReloadData(0);
    co_await Wait::EndOfFrame();
    if (const int step = CurrentStep(); step >= 0) _scroller->SetScrollPosition(_scroller->CellEnd(step));
  }

  Task<> ReloadCurrent() override {
    if (_scroller->ScrollSize() > 0) {
      const float size = _scroller->ScrollSize();
      co_return ReloadData(_scroller->ScrollPosition() / size);
    }
    ReloadData(0);
    co_await Wait::EndOfFrame();
    if (const int step = CurrentStep(); step >= 0) _scroller->SetScrollPosition(_scroller->CellEnd(step));
  }

  void Refresh() override {
    if (_entries.empty()) return Reload().Forget();
    _scroller->RefreshActiveCells();
  }

  Task<> MoveToStep(int entry, float seconds, bool forceReload) override {
    if (_entries.empty() || forceReload) {
      ReloadData(0);
      co_await Wait::EndOfFrame();
      co_return _scroller->SetScrollPosition(_scroller->CellEnd(entry));
    }
    if (_scroller->CellCount() > 0)
      _scroller->JumpTo(entry, {.Seconds = std::max(seconds, 0.f), .Easing = Ease::InOutQuart});
  }

  void MoveToBottom() {
    if (!_entries.empty())
      _scroller->JumpTo(static_cast<int>(_entries.size()) - 1, {.Seconds = 1, .Easing = Ease::InOutQuart});
  }

  /// The step cells in sight, in order.
  std::vector<Ref<EventPassItemView>> ShownSteps() const {
    std::vector<Ref<EventPassItemView>> steps;
    for (const auto& cell : _scroller->ActiveCells()) {
      if (const auto step = cell ? cell.As<EventPassItemView>() : nullptr) steps.push_back(step);
    }
    return steps;
  }

 private:
  using Row = LobbyEventPassStepData::Row;

  void Inject(Container&) override {
    _cellSize = _plain->GetTransform().Size().y;
    _scroller->SetSource(Ref<LobbyEventPassScrollerItemController>(this));
  }

  /// The step the run's points reach; -1, logged, without its record.
  int CurrentStep() const {
    const auto& user = UserData::Instance();
    const auto data = user ? user->LobbyEventLocal->GetLobbyEventData(_eventKey) : nullptr;
    if (!data) {
      Debug::LogError("LobbyEventPassScroller " + _eventKey + " data is null!");
      return -1;
    }
    return data->GetRewardPassStep();
  }

  Ref<VirtualList> _scroller;
  Ref<EventPassDefaultItemView> _first, _second, _plain, _final;
  std::vector<const Row*> _entries;
  float _cellSize = 0;
  std::string _eventKey;
};
REGISTER_COMPONENT(LobbyEventPassScrollerItemController);

namespace {

struct PassPurchaseFlags {
  bool afterEvent = false;
};

}  // namespace

bool& PassPurchaseAfterEvent() { return Global<PassPurchaseFlags>().afterEvent; }

/// The pass of one run. Opened with the run's key, and after the event with the guide `AfterEvent` (1), when it first
/// grants what still waits and cannot be closed until the player has seen it.
class LobbyEventPassPopup final : public BasePopup, public IUIViewEventPassTutorial {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("List", _list).Required();
    f("Guide", _guide).Required();
    f("Confetti", _confetti);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("BuyTicket", &LobbyEventPassPopup::BuyTicket);
    op("Bottom", &LobbyEventPassPopup::MoveToBottom);
    op("HideClicked", &LobbyEventPassPopup::OnHideClicked);
    op("Help", &LobbyEventPassPopup::Help);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    if (!_gathered) {
      // Once: the template's bars and timers, hidden ones too.
      _gathered = true;
      _sliders = GetComponentsInChildren<LobbyEventPassSliderView>(Inactive::Include);
      _timers = GetComponentsInChildren<LobbyEventTimerView>(Inactive::Include);
      _purchased = GetComponentsInChildren<OnOffyLobbyEventPassPurchased>(Inactive::Include);
    }
    if (!arguments.empty()) {
      _eventKey = LobbyEventController::KeyOf(ArgumentText(arguments, 0));
      // The bars follow the run's record, which a run opened before any point has not made yet.
      if (_user && !_eventKey.empty()) _user->LobbyEventLocal->TryAddLobbyEventData(_eventKey);
      for (const auto& slider : _sliders) slider->SetKey(_eventKey);
      for (const auto& timer : _timers) timer->SetKey(_eventKey);
      for (const auto& view : _purchased) view->SetData(_eventKey);
      _list->SetKey(_eventKey);
      _situation = SeasonStepGuideViewType::None;
      if (arguments.size() > 1) {
        if (const auto* guide = std::any_cast<int>(&arguments[1]))
          _situation = static_cast<SeasonStepGuideViewType>(*guide);
      }
    }
    BasePopup::Show(instant, arguments);
    if (_confetti) {
      _confetti->SetActive(false);
      _confetti->SetActive(_situation == SeasonStepGuideViewType::AfterPurchase);
    }
    // It opens on the step the points have reached.
    _moving = _list->Reload();
  }

  /// After the event it stays until the player has seen what was given.
  bool CanHide() const override { return _situation != SeasonStepGuideViewType::AfterEvent; }

  std::string GetKey() const override { return _eventKey; }

  Task<> StartReceiveAllRewardsFX() override {
    // Only the steps in sight fly.
    const auto given = GivenPassRewards(_eventKey, _unreceived);
    for (const auto& view : _list->ShownSteps()) {
      if (!view || !view->GetObject().IsActiveInHierarchy() || !ListsStep(given, view->GetStep())) continue;
      co_await view->GetEffectAsync(given);
      co_await Wait::Seconds(0.1);
    }
    _unreceived.clear();
    if (_situation == SeasonStepGuideViewType::AfterEvent) _situation = SeasonStepGuideViewType::None;
    _list->Refresh();
  }

 private:
  void OnFinishedShow() override {
    BasePopup::OnFinishedShow();
    const auto events = LobbyEventController::Instance();
    if (_situation == SeasonStepGuideViewType::None || !events) {
      _guide->GetObject().SetActive(false);
      return _guide->SetButton(false);
    }
    // Noted before it is granted, so that the receive-all shows what was given. An ended pass grants what waits at
    // once; the list then shows it as taken.
    if (auto waiting = events->GetAllUnreceivedPassRewards(_eventKey); !waiting.empty()) _unreceived = waiting;
    events->TryStartPastPassRewards(_eventKey);
    _guide->SetView(_situation, &_unreceived);
    _list->Refresh();
  }

  void MoveToBottom() {
    // Presses close together are one press.
    if (const double now = FrameTime::Now(TimeMode::Scaled); now - _lastBottomPress < 0.25) {
      return;
    } else {
      _lastBottomPress = now;
    }
    LobbyClicks::PlaySound();
    _list->MoveToBottom();
  }

  /// The close button: presses close together are one press, and after the event it closes nothing until the
  /// rewards have flown.
  void OnHideClicked() {
    if (const double now = FrameTime::Now(TimeMode::Scaled); now - _lastHidePress < 0.25) {
      return;
    } else {
      _lastHidePress = now;
    }
    LobbyClicks::PlaySound();
    if (CanHide()) Hide();
  }

  void Help() {
    LobbyClicks::PlaySound();
    const auto kind = LobbyEventController::KindOf(_eventKey);
    if (kind) UIViewController::ShowView("TutorialPass_" + std::string(EnumName(*kind)), _eventKey);
  }

  void BuyTicket() {
    LobbyClicks::PlaySound();
    const auto kind = LobbyEventController::KindOf(_eventKey);
    if (kind) UIViewController::ShowView("EventPassPurchase_" + std::string(EnumName(*kind)), _eventKey);
  }

  void OnWake() override {
    BasePopup::OnWake();
    _guide->SetHost(this);
  }
  void OnStartShow() override {
    BasePopup::OnStartShow();
    // A purchase or a reward taken elsewhere shows at once.
    {
      if (auto received = _user ? _user->LobbyEventLocal->GetObservablePassReceived(_eventKey) : std::nullopt) {
        _receivedWatch = received->Subscribe(this, [this] { _list->Refresh(); });
      }
      if (const auto data = _user ? _user->LobbyEventLocal->GetLobbyEventData(_eventKey) : nullptr;
          data && data->IsVip) {
        _vipWatch = data->IsVip->AsUnit().Subscribe(this, [this] { _list->Refresh(); });
      }
    }
  }
  void OnStartHide() override {
    BasePopup::OnStartHide();
    _receivedWatch.Dispose();
    _vipWatch.Dispose();
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    container.Fill(_user);
  }

  Ref<LobbyEventPassScrollerItemController> _list;
  Ref<LobbyEventPassGuideView> _guide;
  bool _gathered = false;
  std::vector<Ref<LobbyEventPassSliderView>> _sliders;
  std::vector<Ref<LobbyEventTimerView>> _timers;
  std::vector<Ref<OnOffyLobbyEventPassPurchased>> _purchased;
  Ref<SceneObject> _confetti;
  std::vector<std::pair<int, bool>> _unreceived;
  Task<> _moving;
  std::shared_ptr<UserData> _user;
  std::string _eventKey;
  SeasonStepGuideViewType _situation = SeasonStepGuideViewType::None;
  double _lastBottomPress = -1, _lastHidePress = -1;
  Disposable _receivedWatch, _vipWatch;
};
REGISTER_COMPONENT(LobbyEventPassPopup);

/// Sells a pass's golden ticket through the store; once bought, the pass opens again with the ticket's side open.
/// After the shop period it still sells, once the player has confirmed: the ticket opens the golden rewards of the
/// steps already reached.
class LobbyEventPassPurchasePopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Price", _price).Required();
    f("BuyButton", _buyButton).Required();
    f("Default", _goDefault);
    f("AfterEvent", _goAfterEvent);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("Buy", &LobbyEventPassPurchasePopup::OnPurchaseButtonClicked);
    op("TestShowEffect", &LobbyEventPassPurchasePopup::TestShowEffect);
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    _kind = KindOfView(GetObject().Name(), "EventPassPurchase_");
    if (!arguments.empty()) _eventKey = LobbyEventController::KeyOf(ArgumentText(arguments, 0));
    if (_eventKey.empty()) _eventKey = LobbyEventController::KeyOf(_kind);
    _isAfterEvent = PassPurchaseAfterEvent();
    ShowIf(_goDefault, !_isAfterEvent);
    ShowIf(_goAfterEvent, _isAfterEvent);
    BasePopup::Show(instant, arguments);
    const auto data = DataShop::GetData(TicketShopKey(_kind));
    const auto billing = BillingController::Instance();
    const std::string price = data && billing ? billing->LocalizedPriceStr(data->InAppKey) : std::string();
    _price->SetText(price.empty() ? AppUtils::TermFormat("Shop_Unavailable") : price);
    // Not at once: a tap meant for the view below must not buy.
    _buyButton->SetInteractable(false);
    _enabling = EnableAfter();
  }

 private:
  Task<> EnableAfter() {
    co_await Wait::Seconds(0.5);
    _buyButton->SetInteractable(BillingController::StoreSells());
  }

  void OnPurchaseButtonClicked() {
    const auto events = LobbyEventController::Instance();
    if (!events || _purchase.IsRunning()) return;
    if (events->CanUseEventPoint(_eventKey)) {
      _purchase = Purchase();
      return;
    }
    const auto dialog = UIViewController::GetView<RequestPopup>(ViewDB::Request, false);
    if (!dialog) return;
    dialog->DialogForgetNo("UILobbyEventPassPurchase_EventEnd", "NameKey_GoldenTicket", "SeasonPassPopup_btn_activate",
                           "Text_Cancel",
                           {this,
                            [this] {
                              if (!_purchase.IsRunning()) _purchase = Purchase();
                            }},
                           {});
  }

  Task<> Purchase() {
    LobbyClicks::PlaySound();
    const auto shop = ShopController::Instance();
    const auto data = DataShop::GetData(TicketShopKey(_kind));
    if (!shop || !data) co_return;
    if (!co_await shop->TryPurchase(*data, GetObject().Name())) co_return;
    if (const auto events = LobbyEventController::Instance()) {
      events->ShowEventPointAddFX(data->LobbyEventPoint, data->InAppKey, _buyButton->GetTransform().Position(),
                                  AnalyticsController::EventPointEarnedCategory::Shop);
    }
    _buyButton->SetInteractable(false);
    LobbyEventController::SaveEverywhere();
    AfterPurchaseAction();
  }

  void AfterPurchaseAction() {
    const bool afterEvent = PassPurchaseAfterEvent();
    UIViewController::Instance()->HideAll();
    if (afterEvent) {
      PassPurchaseAfterEvent() = false;
      UIViewController::ShowView("EventPass_" + _kind, _eventKey,
                                 static_cast<int>(SeasonStepGuideViewType::AfterPurchase));
    } else {
      UIViewController::ShowView("EventPass_" + _kind, _eventKey);
    }
    SpawnConfetti();
  }

  void TestShowEffect() {
    if (!Configs::Current().EnableDebugGUI) return;
    UIViewController::Instance()->HideAll();
    UIViewController::ShowView("EventPass_" + _kind, _eventKey);
    SpawnConfetti();
  }

  static void SpawnConfetti() {
    if (const auto effects = GetEffectController::Instance()) {
      effects->SpawnDespawnEffect("FX_Paperconfetti", GetEffectController::Anchor(HudAnchor::Parent));
    }
  }

  Ref<Text> _price;
  Ref<Button> _buyButton;
  Ref<SceneObject> _goDefault, _goAfterEvent;
  std::string _kind, _eventKey;
  bool _isAfterEvent = false;
  Task<> _enabling, _purchase;
};
REGISTER_COMPONENT(LobbyEventPassPurchasePopup);

/// The pass's button in the event column, one for each pass kind: it shows while the run can earn points, and hands
/// the run to its bars.
class LobbyEventPassButton final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Event", _event);
    f("PassSlider", _passSlider);
    f("MiniPassSlider", _miniPassSlider);
  }

 private:
  void OnEnable() override {
    const std::string key = LobbyEventController::KeyOf(_event);
    const auto& user = UserData::Instance();
    if (key.empty() || !user) return;
    // The bars follow the run's record, which a run shown before any point has not made yet.
    user->LobbyEventLocal->TryAddLobbyEventData(key);
    if (_passSlider) _passSlider->SetKey(key);
    if (_miniPassSlider) _miniPassSlider->SetKey(key);
  }

  LobbyEvent _event = LobbyEvent::Spring_0;
  Ref<LobbyEventPassSliderView> _passSlider;
  Ref<MiniPassSliderView> _miniPassSlider;
};
REGISTER_COMPONENT(LobbyEventPassButton);

namespace {

/// One column entry for each pass kind: each follows its own run.
template <LobbyEvent Kind>
bool IsPassLive() {
  const auto events = LobbyEventController::Instance();
  return events && events->CanEarnEventPoint(Kind);
}

template <LobbyEvent Kind>
std::optional<DateTime> PassEndsAt() {
  const auto events = LobbyEventController::Instance();
  if (!events || !IsPassLive<Kind>()) return std::nullopt;
  return events->GetEventEndTime(LobbyEventController::KeyOf(Kind));
}

/// A reward reached and not taken: a golden one only with the ticket.
template <LobbyEvent Kind>
int PassBadge() {
  const auto events = LobbyEventController::Instance();
  return IsPassLive<Kind>() && events->HaveUnreceivedRewardsWithoutVip(LobbyEventController::KeyOf(Kind)) ? 1 : 0;
}

template <LobbyEvent Kind>
void OpenPass() {
  const std::string key = LobbyEventController::KeyOf(Kind);
  if (key.empty()) return;
  LobbyClicks::PlaySound();
  UIViewController::ShowView("EventPass_" + std::string(EnumName(Kind)), key);
}

template <LobbyEvent Kind>
constexpr EventEntry PassEntry{.IsLive = &IsPassLive<Kind>,
                               .EndsAt = &PassEndsAt<Kind>,
                               .TimerText = &LobbyEventRemainText,
                               .Badge = &PassBadge<Kind>,
                               .Open = &OpenPass<Kind>};

const EventColumnEntry SpringPassEntry{"LobbyEventPass_Spring_0", PassEntry<LobbyEvent::Spring_0>};
const EventColumnEntry EasterPassEntry{"LobbyEventPass_Easter_0", PassEntry<LobbyEvent::Easter_0>};

}  // namespace
