/*
 * Drives the booster buttons, the row that holds them and the bar that shows how near a locked
 * booster is. Init hands a button its click callback; a click passes the booster's id to it, or
 * opens the purchase window when none is in stock. Count and endless events then redraw the
 * button, and a gain after such a purchase click makes the choice for the player. The row sorts
 * and scales its buttons, and the bar moves with the states of its window, keeping its last value
 * in global state.
 */
#include "cooking/ui/boosters/booster_button.h"

#include <algorithm>
#include <map>

#include "base/math.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/ui/animation/clip_timing.h"
#include "cooking/ui/common/tooltip.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "events/booster_events.h"
#include "events/map_events.h"
#include "events/window_events.h"

namespace {

// Kept apart from the indicators, by booster, so the value outlives the component. A booster not
// seen before starts at 0.
struct LastIndicatorValues {
  std::map<BoosterName, float> Fill;
};

// Dereferences without a test, so the controller must exist; OnEnable, which may find none, asks
// Instance itself.
Controller_Boosters& Stock() { return *Controller_Boosters::Instance(); }

// A booster without info counts as level 0 and so sorts to the front.
int MinLevelOf(const Ref<Booster_Button>& button) {
  const BoosterInfo* info = Controller_Boosters::FindBoosterInfo(button->Id);
  return info ? info->MinLevel : 0;
}

// Replaces the listeners instead of adding one, so repeated set-ups do not stack calls. A missing
// button is passed over, as an icon need not carry one.
void SetOnlyListener(const Ref<Button>& button, Action<> listener) {
  if (!button) return;
  button->OnClick.Clear();
  button->OnClick.Add(std::move(listener));
}

}  // namespace

REGISTER_COMPONENT(Booster_Button);
REGISTER_COMPONENT(Display_Boosters);
REGISTER_COMPONENT(Indicator_Booster_Progress);

void Booster_Button::Describe(Fields& f) {
  f("Id", Id);
  f("AddBooster", _addBooster).Required();
  f("ChoseGroup", _choseGroup);
  f("ChosenAlpha", _chosenAlpha);
  f("UnchosenAlpha", _unchosenAlpha);
  f("ChosenBoosterGlow", _chosenBoosterGlow).Required();
  f("Icon", _icon).Required();
  f("CustomButton", _customButton);
  f("Anim", _anim);
  f("Lock", _lock).Required();
  f("HaveBack", _haveBack).Required();
  f("Endless", _endless).Required();
  f("CounterBack", _counterBack).Required();
  f("HaveValue", _haveValue).Required();
  f("Duration", _duration).Required();
  f("NormalTextId", _normalTextId);
  f("Tooltip", _tooltip);
  f("RecomTooltip", _recomTooltip);
  f("TimerRoot", _timerRoot);
}

void Booster_Button::OnEnable() {
  // A hidden button hears no spending, so what it heard before it was hidden tells nothing now.
  if (const auto& stock = Controller_Boosters::Instance()) _lastBoostCount = stock->GetBoosterCount(Id);
  EventManager::Subscribe(this, &Booster_Button::OnCountChange);
  EventManager::Subscribe(this, &Booster_Button::OnEndlessStatusChange);
  EventManager::Subscribe(this, &Booster_Button::OnEndlessTimerChange);
}

void Booster_Button::OnDisable() {
  EventManager::Unsubscribe(this, &Booster_Button::OnCountChange);
  EventManager::Unsubscribe(this, &Booster_Button::OnEndlessStatusChange);
  EventManager::Unsubscribe(this, &Booster_Button::OnEndlessTimerChange);
  if (_tooltip) _tooltip->Hide();
}

bool Booster_Button::HasBooster() const { return Stock().HasBooster(Id); }

bool Booster_Button::IsEndless() const { return Stock().IsBoosterEndless(Id); }

// Must run before the first click, since OnClick and OnCountChange call the callback without
// testing it. It may be run again: it replaces the listeners and forgets a purchase under way.
void Booster_Button::Init(bool isRecommended, Action<BoosterName> onClick) {
  _isRecommended = isRecommended;
  _isBuying = false;
  _clickCallback = std::move(onClick);
  _counterBack->SetActive(false);
  SetOnlyListener(_customButton ? _customButton : _icon->GetComponent<Button>(), {this, &Booster_Button::OnClick});
  SetOnlyListener(_lock->GetComponent<Button>(), {this, &Booster_Button::OnLockClick});
  SetupLock(false);

  if (_anim) {
    // A button that is not recommended stands still until SelectBooster starts it through
    // PlayOnDemand.
    _anim->OnDemand = !isRecommended;
    if (!isRecommended) _anim->Stop();
  }
  if (_recomTooltip) _recomTooltip->SetActive(isRecommended);
}

// Takes the lock cover off and redraws. The order matters: SetBooster_Button reads the cover's
// state to decide whether the icon can be pressed, and SelectBooster comes last because it hides
// the stock background of a chosen button, which SetBooster_Button has just shown.
void Booster_Button::SetupLock(bool isSelected) {
  _lock->SetActive(false);
  _icon->SetActive(true);
  if (_tooltip) {
    _tooltip->TextId = _normalTextId;
    _tooltip->TextFormat.clear();
  }
  // The button keeps its place in its row: moved to the front on each set-up, a row would turn round as it opens and
  // a button would jump whenever its count changes.
  SetBooster_Button();
  SelectBooster(isSelected);
}

// While locked, a tap on the cover acts as a click on the button; unlocked, it goes back to
// toggling the tooltip. SetupLock removes the cover, so mark the lock after it.
void Booster_Button::MarkLocked(bool isLocked) {
  _lock->SetActive(isLocked);
  SetOnlyListener(_lock->GetComponent<Button>(),
                  isLocked ? Action<>{this, &Booster_Button::OnClick} : Action<>{this, &Booster_Button::OnLockClick});
}

// Three in stock shows "x3" and hides the add sign; an endless booster shows its endless mark in
// place of the number.
void Booster_Button::SetBooster_Button() {
  const bool has = HasBooster(), isEndless = IsEndless();
  _addBooster->SetActive(!has);
  _haveBack->SetActive(has);
  _endless->SetActive(isEndless);
  if (_timerRoot) _timerRoot->SetActive(isEndless);
  if (has) {
    _counterBack->SetActive(!isEndless);
    _haveValue->SetEnabled(!isEndless);
    _haveValue->SetText(Format("x{0}", Stock().GetBoosterCount(Id)));
  }
  if (const Ref<Button> button = _icon->GetComponent<Button>()) button->SetInteractable(!_lock->IsActiveSelf());
}

// An endless booster has no chosen look, so its button is left as it is. For the others the
// group's alpha marks the choice, or, without a group, a separate sprite; if there is no such
// sprite the icon stays.
void Booster_Button::SelectBooster(bool isChosen) {
  if (IsEndless()) return;
  if (_choseGroup) {
    _choseGroup->SetAlpha(isChosen ? _chosenAlpha : _unchosenAlpha);
  } else if (const Sprite look = Controller_Sprite_Setup::Instance()->GetBoosterSprite(Id, isChosen)) {
    _icon->SetSprite(look);
  }
  if (isChosen && _anim) _anim->PlayOnDemand();
  _chosenBoosterGlow->SetActive(isChosen);
  _haveBack->SetActive(HasBooster() && !isChosen);
}

void Booster_Button::OnClick() {
  if (HasBooster()) return _clickCallback(Id);
  if (!Starter_Common::AbstractInstance()) return;
  // Set before the window opens, so that even a purchase completed at once finds the flag.
  _isBuying = true;
  Starter_Common::AbstractInstance()->OpenWindow_Buy_Booster(Id);
}

// The stock is compared with the last count heard: from 0 to 3 after a purchase click calls the
// callback, from 3 to 2 only redraws. The redraw comes first, because SetupLock(false) would wipe
// the mark of a choice made by the callback. The flag is tested last and so is used up only by a
// real gain.
void Booster_Button::OnCountChange(const Booster_CountChange& e) {
  if (e.BoosterName != Id) return;
  const int previous = std::exchange(_lastBoostCount, e.Count);
  SetupLock(false);
  // Chosen once: the row toggles its choice, so a later gain must not take it away again.
  if (e.Count > previous && HasBooster() && std::exchange(_isBuying, false)) _clickCallback(Id);
}

void Booster_Button::OnEndlessStatusChange(const Booster_EndlessStatusChange& e) {
  if (e.BoosterName == Id) SetBooster_Button();
}

void Booster_Button::OnEndlessTimerChange(const Booster_EndlessTimerChange& e) {
  if (e.BoosterName != Id) return;
  const TimeSpan left = Stock().GetBoosterEndlessTimer(Id).Span;
  // Hours are folded into the minutes: 1 hour, 5 minutes and 9 seconds reads "65:09".
  _duration->SetText(Format("{0}:{1:D2}", 60 * left.Hours() + left.Minutes(), left.Seconds()));
}

void Booster_Button::OnLockClick() {
  if (_tooltip) SetTooltipShown(!_tooltip->Shown());
}

// The recommendation bubble gives way while the tooltip is open and returns when it closes.
void Booster_Button::SetTooltipShown(bool isShown) {
  if (!_tooltip || _tooltip->Shown() == isShown) return;
  isShown ? _tooltip->Show() : _tooltip->Hide();
  if (_isRecommended && _recomTooltip) _recomTooltip->SetActive(!isShown);
}

void Booster_Button::Pause() const {
  if (_anim) _anim->Pause();
}

void Booster_Button::Resume() const {
  if (_anim) _anim->Resume();
}

void Booster_Button::HideEffects() const { _chosenBoosterGlow->SetActive(false); }

void Display_Boosters::FineTuningParam::Describe(Fields& f) {
  f("BoostersCount", BoostersCount);
  f("BoosterScale", BoosterScale);
  f("GridSpacing", GridSpacing);
}

void Display_Boosters::Describe(Fields& f) {
  f("Boosters", Boosters).Required();
  f("FineTuning", FineTuning);
  f("FineTuningParams", FineTuningParams);
}

void Display_Boosters::OnStart() {
  EventManager::Subscribe<Booster_CountChange>(this, &Display_Boosters::UpdateDisplay);
  EventManager::Subscribe<PlayWindow_Open>(this, &Display_Boosters::UpdateDisplay);
  // The template's own scale and spacing are taken before UpdateDisplay can change them, as the
  // fallback for counts without tuning. The list must hold a button, since at(0) throws on an
  // empty one.
  _defFineTuningParam = {0, Boosters.at(0)->GetTransform().LocalScale().x, GetComponent<GridLayout>()->Spacing};
  UpdateDisplay();
}

void Display_Boosters::OnDestroy() {
  EventManager::Unsubscribe<Booster_CountChange>(this, &Display_Boosters::UpdateDisplay);
  EventManager::Unsubscribe<PlayWindow_Open>(this, &Display_Boosters::UpdateDisplay);
}

void Display_Boosters::DescribeOperations(Operations& op) { op("FindButtons", &Display_Boosters::FindButtons); }

void Display_Boosters::FindButtons() {
  if (!Configs::Current().EnableDebugGUI) return;
  std::vector<Ref<Booster_Button>> found = GetComponentsInChildren<Booster_Button>(Inactive::Include);
  // An empty search keeps the present list.
  if (!found.empty()) Boosters = std::move(found);
}

int Display_Boosters::ShownBoostersCount() const {
  return static_cast<int>(
      std::ranges::count_if(Boosters, [](const auto& button) { return button->IsActiveInHierarchy(); }));
}

// The first entry for the exact number shown wins: with four buttons visible, an entry for 4 is
// used, and without one the values saved in OnStart.
Display_Boosters::FineTuningParam Display_Boosters::CurFineTuningParam() const {
  const auto tuning = std::ranges::find(FineTuningParams, ShownBoostersCount(), &FineTuningParam::BoostersCount);
  return tuning != FineTuningParams.end() ? *tuning : _defFineTuningParam;
}

void Display_Boosters::UpdateDisplay() {
  // Buttons with equal levels keep their order: levels 5, 0, 5 become 0, 5, 5 with the two fives
  // unswapped.
  std::ranges::stable_sort(Boosters, {}, MinLevelOf);
  // Precedes the tuning, which counts the buttons active in the hierarchy.
  for (const Ref<Booster_Button>& button : Boosters) button->SetActive(true);
  if (!FineTuning) return;
  const FineTuningParam tuning = CurFineTuningParam();
  for (const Ref<Booster_Button>& button : Boosters) button->GetTransform().SetLocalScale(tuning.BoosterScale);
  GetComponent<GridLayout>()->Spacing = tuning.GridSpacing;
  Layout::Rebuild(GetTransform());
}

void Indicator_Booster_Progress::Describe(Fields& f) {
  f("WindowType", WindowType);
  f("Booster", Booster);
  f("FillImage", FillImage).Required();
}

void Indicator_Booster_Progress::OnWake() {
  // Subscribed from waking to destruction, not by enabling: the handler may deactivate this very
  // object and must still hear the next Appear to bring it back.
  EventManager::Subscribe(this, &Indicator_Booster_Progress::OnWindowStateChange);
}

void Indicator_Booster_Progress::OnDestroy() {
  EventManager::Unsubscribe(this, &Indicator_Booster_Progress::OnWindowStateChange);
}

float Indicator_Booster_Progress::Progress() const {
  const int unlockIndex = Controller_Boosters::GetUnlockLevel(Booster).GlobalIndex();
  // Keeps the division from a zero index and shows the bar full. Otherwise, with the unlock at
  // index 20, reaching 5 gives 0.25, and 30 is clamped to 1.
  if (unlockIndex <= 0) return 1;
  return Math::Clamp01(static_cast<float>(Controller_Progress::Instance()->MaxLevelGlobalIndex()) / unlockIndex);
}

// The bar opens at the value last kept, slides to the present one once the window is shown, and
// keeps that on hiding. With 0.25 kept and progress now 0.4, it moves from 0.25 to 0.4, and the
// next opening starts at 0.4.
void Indicator_Booster_Progress::OnWindowStateChange(const Window_StateChange& e) {
  if (e.Window->Type != WindowType) return;
  const bool isLocked = !Stock().IsBoosterOpened(Booster);
  if (e.State == WindowState::Appear) SetActive(isLocked);
  if (!isLocked) return;

  float& lastShown = Global<LastIndicatorValues>().Fill[Booster];
  if (e.State == WindowState::Appear) {
    FillImage->SetFillAmount(lastShown);
  } else if (e.State == WindowState::Shown) {
    _tween.Kill();
    _tween = Tween::Fill(FillImage, Progress(), TweenDuration).SetEase(Ease::Linear);
  } else if (e.State == WindowState::Hidden) {
    // Stops a slide cut short by closing; the full progress is kept, not the point the bar had
    // reached.
    _tween.Kill();
    lastShown = Progress();
  }
}
