/*
 * Runs the kitchen button of one booster: what it shows, what a tap does and when a selection is
 * spent. UpdateState redraws it from the stock, the level and the kitchen, and events on count,
 * state and endless status lead back there. A tap either opens an offer to buy or goes to
 * ApplyOrUse, which uses the booster at once or, on a selectable button, only toggles _selected.
 * That flag outlives changes of the top window; when the pause window goes, ConfirmSelection
 * clears it and spends the booster. The level and booster controllers must exist before Init runs.
 */
#include "cooking/kitchen/mechanics/button_in_game_booster.h"

#include "base/format.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/animation/clip_timing.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/booster_events.h"
#include "events/tutorial_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(Button_In_Game_Booster);

namespace {

// Dereferences the instance without a test, so whoever calls it needs the booster controller to
// exist; only ReadType checks first.
Controller_Boosters& Stock() { return *Controller_Boosters::Instance(); }

// Tolerates an unset reference, so a button can leave out parts that it has no use for.
void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool IsPauseWindow(const Ref<Controller_Window>& window) { return window && window->Type == WindowType::Window_Pause; }

}  // namespace

void Button_In_Game_Booster::Describe(Fields& f) {
  f("Booster", Booster);
  f("UseButton", UseButton);
  f("CountRoot", CountRoot);
  f("CountText", CountText);
  f("ActiveItem", ActiveItem);
  f("EndlessItem", EndlessItem);
  f("EndlessText", EndlessText);
  f("OnlyBuy", OnlyBuy);
  f("Icon", Icon);
  f("AnimClip", AnimClip);
  f("Selectable", Selectable);
  f("SelectMark", SelectMark);
  f("UsedMark", UsedMark);
  f("CanBuy", CanBuy);
  f("AddItem", AddItem);
  f("RecomTooltip", RecomTooltip);
  f("LockedIcon", LockedIcon);
  f("Locked", Locked);
  f("Unlock", Unlock);
}

// Leaves _type as it was, at first Custom, while there is no booster controller. That is why wake,
// start and Init each read it again.
void Button_In_Game_Booster::ReadType() {
  if (Controller_Boosters::Instance()) _type = Controller_Boosters::GetBoosterType(Booster);
}

void Button_In_Game_Booster::OnWake() {
  // Logged only when both are missing: a button that just shows a count, or one that only takes
  // taps, passes.
  if (!UseButton && !CountText)
    Log::TraceError(Tag_Cooking_Log::UI, this, "Button_In_Game_Booster: Wrong description!");
  ReadType();
  if (UseButton) UseButton->OnClick.Add(this, &Button_In_Game_Booster::OnClick);
}

void Button_In_Game_Booster::OnStart() { ReadType(); }

// Each subscription here has its match in OnDisable; a new handler must be added to both.
void Button_In_Game_Booster::OnEnable() {
  Holder_Instances::OnEnable();
  EventManager::Subscribe(this, &Button_In_Game_Booster::OnCountChange);
  EventManager::Subscribe(this, &Button_In_Game_Booster::OnStateChange);
  EventManager::Subscribe(this, &Button_In_Game_Booster::OnWindowDisappear);
  EventManager::Subscribe(this, &Button_In_Game_Booster::OnTopWindowChange);
  EventManager::Subscribe(this, &Button_In_Game_Booster::OnTutorialChange);
  EventManager::Subscribe(this, &Button_In_Game_Booster::OnEndlessTimerChange);
  EventManager::Subscribe(this, &Button_In_Game_Booster::OnEndlessStatusChange);
}

void Button_In_Game_Booster::OnDisable() {
  Holder_Instances::OnDisable();
  EventManager::Unsubscribe(this, &Button_In_Game_Booster::OnCountChange);
  EventManager::Unsubscribe(this, &Button_In_Game_Booster::OnStateChange);
  EventManager::Unsubscribe(this, &Button_In_Game_Booster::OnWindowDisappear);
  EventManager::Unsubscribe(this, &Button_In_Game_Booster::OnTopWindowChange);
  EventManager::Unsubscribe(this, &Button_In_Game_Booster::OnTutorialChange);
  EventManager::Unsubscribe(this, &Button_In_Game_Booster::OnEndlessTimerChange);
  EventManager::Unsubscribe(this, &Button_In_Game_Booster::OnEndlessStatusChange);
}

// The type comes first because IsUsed and CanUse branch on it. SetAnimation goes before
// UpdateState because it sets OnDemand from the recommendation alone, and would undo the movement
// that UpdateState gives to a used booster.
void Button_In_Game_Booster::Init() {
  ReadType();
  SetAnimation();
  UpdateState();
  SetSelection(false);
}

// ---- what the button shows ----

bool Button_In_Game_Booster::IsUsed() const {
  // Only a booster of the BeforeLevel type can count as used; for the other types the level is not
  // even asked.
  return _type == BoosterType::BeforeLevel && Controller_Level::Instance()->HasCurBooster(Booster);
}

// Each type has its own test in the kitchen, and AfterLevel boosters have no use here. A true
// result also proves that the kitchen exists, which ApplyOrUse relies on.
bool Button_In_Game_Booster::CanUse() const {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen) return false;
  switch (_type) {
    case BoosterType::Custom: return kitchen->CanUseBooster(Booster);
    case BoosterType::BeforeLevel: return kitchen->CanApplyBooster(Booster);
    case BoosterType::AfterLevel: return false;
  }
  return false;
}

bool Button_In_Game_Booster::IsLocked() const { return !Controller_Boosters::IsAvailableBooster(Booster); }

bool Button_In_Game_Booster::IsAvaillableForBuy() const {
  return CanBuy && !IsLocked() && !Stock().HasBooster(Booster);
}

bool Button_In_Game_Booster::IsBoosterRecommended() const {
  const Controller_Level& level = *Controller_Level::Instance();
  // The recommendation lapses as soon as any booster is chosen for the level, not just this one.
  return level.IsCurBoosterRecommended(Booster) && !level.AnyCurBooster();
}

void Button_In_Game_Booster::SetAnimation() {
  if (!AnimClip) return;
  const bool recommended = IsBoosterRecommended();
  AnimClip->OnDemand = !recommended;
  // Only a recommended booster keeps moving; the others rest on their last picture.
  if (!recommended) AnimClip->Stop();
}

void Button_In_Game_Booster::UpdateState() {
  const bool endless = Stock().IsBoosterEndless(Booster);
  const bool used = IsUsed(), canUse = CanUse(), locked = IsLocked(), forBuy = IsAvaillableForBuy();
  // A locked button swaps its two roots and stops here, so the icon, the count and the marks keep
  // what they last showed until an unlocked redraw.
  if (locked) {
    Show(Unlock, false);
    Show(Locked, true);
    return;
  }
  Show(Unlock, true);
  Show(Locked, false);
  if (AnimClip) {
    if (used) {
      AnimClip->OnDemand = false;
      AnimClip->Resume();
    } else if (!canUse) {
      AnimClip->StopAndReset();
    }
    AnimClip->GetObject().SetActive(true);
  }
  Show(Icon, true);
  // Endless time takes over the look: with endless and canUse both true, EndlessItem shows while
  // ActiveItem and UsedMark stay hidden.
  Show(UsedMark, used && !endless);
  Show(ActiveItem, (canUse || OnlyBuy) && !endless);
  Show(EndlessItem, endless);
  // The add mark and the count exclude each other, so a booster that can be bought and is out of
  // stock shows the mark in place of its count.
  Show(AddItem, forBuy);
  Show(CountRoot, !forBuy);
  if (CountText) CountText->SetText(Format("{0}", Stock().GetBoosterCount(Booster)));
  Show(RecomTooltip, canUse && IsBoosterRecommended() && !used);
}

std::string Button_In_Game_Booster::EndlessTimeText(TimeDelta left) {
  // Two hours, 5 minutes and 7 seconds give 2 * 60 + 5 = 125 minutes and the text 125:07; the
  // seconds are padded to two digits, the minutes are not.
  const TimeSpan span = left.Span;
  const int minutes = (span.Hours() >= 1 ? span.Hours() * 60 : 0) + span.Minutes();
  return Format("{0}:{1:D2}", minutes, span.Seconds());
}

void Button_In_Game_Booster::UpdateTimerValue(TimeDelta left) {
  if (EndlessText) EndlessText->SetText(EndlessTimeText(left));
}

// ---- taps ----

void Button_In_Game_Booster::OnClick() {
  // Sent on each tap, before it is known whether the tap buys, uses or does nothing.
  Controller_Tutorial::Instance()->EmitEvent("give_sugar");
  if (IsAvaillableForBuy()) {
    // The lobby's offer where its views run; in a kitchen, the kitchen's own.
    if (!UIViewController::ShowView(ViewDB::BoosterInfo, Booster) && Starter_Common::AbstractInstance()) {
      Starter_Common::AbstractInstance()->OpenWindow_Buy_Booster(Booster);
    }
    return;
  }
  // These taps end silently; the refusal animation is kept for a booster that could not be used
  // just now.
  if (OnlyBuy || IsUsed()) return;
  if (!ApplyOrUse(false)) PlayCantUseAnim();
}

// With force a selectable button skips the toggle and spends the booster. Without it a selectable
// button returns true though nothing is spent yet, so the caller plays no refusal.
bool Button_In_Game_Booster::ApplyOrUse(bool force) {
  if (!CanUse()) return false;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  const bool custom = _type == BoosterType::Custom;
  if (!Selectable || force) return custom ? kitchen->TryUseBooster(Booster) : kitchen->TryApplyBooster(Booster, false);
  if (custom ? kitchen->CanUseBooster(Booster) : kitchen->CanApplyBooster(Booster)) UpdateSelection();
  return true;
}

void Button_In_Game_Booster::SetSelection(bool selected) {
  if (!Selectable) return;
  // Written before the scan of all buttons below, which must see the new value: when the last
  // selected button is let go, anySelected is false and the animations resume, but while another
  // is still selected nothing resumes.
  _selected = selected;
  Show(SelectMark, selected);
  Show(ActiveItem, !selected && CanUse() && !Stock().IsBoosterEndless(Booster));
  if (selected) {
    if (AnimClip) AnimClip->PlayOnDemand();
    Controller_Tutorial::Instance()->EmitEvent("select_booster", EnumName(Booster));
  }
  // Only the selected booster moves; the others wait until nothing is selected.
  const std::vector<Ref<Button_In_Game_Booster>> buttons = Instances();
  const bool anySelected = std::ranges::any_of(buttons, [](const auto& b) { return b && b->_selected; });
  for (const Ref<Button_In_Game_Booster>& button : buttons) {
    if (!button) continue;
    if (selected) {
      button->Pause();
    } else if (!anySelected) {
      button->Resume();
    }
  }
}

void Button_In_Game_Booster::HideSelection() { Show(SelectMark, false); }

// The selection is cleared first, and force is needed because the button is still selectable: a
// plain call would select it again instead of spending it. If the booster can no longer be used,
// the selection is simply dropped.
void Button_In_Game_Booster::ConfirmSelection() {
  if (!Selectable || !_selected) return;
  SetSelection(false);
  ApplyOrUse(true);
}

// Swells to 1.2, dips to 0.9 and settles at 1 in 0.6 seconds. The sequence is kept in _useSeq so
// that the next refusal replaces it and two do not pull at the scale together.
void Button_In_Game_Booster::PlayCantUseAnim() {
  _useSeq = Helper_Tween::ReplaceSequence(this, _useSeq, true)
                .Append(Tween::Scale(GetTransform(), 1.2f, 0.2f))
                .Append(Tween::Scale(GetTransform(), 0.9f, 0.2f))
                .Append(Tween::Scale(GetTransform(), 1.f, 0.2f));
}

void Button_In_Game_Booster::Pause() const {
  if (AnimClip) AnimClip->StopAndReset();
}

void Button_In_Game_Booster::Resume() const {
  if (AnimClip) AnimClip->Resume();
}

// Waits 0.25 seconds and punches the scale for 0.5, so EndTutorial hides the lock and reports to
// the tutorial after 0.75 seconds.
void Button_In_Game_Booster::UnlockEffect() {
  TweenSequence(this)
      .AppendInterval(0.25f)
      .Append(Tween::PunchScale(GetTransform(), {-1, 0, 0}, 0.5f, {.Vibrato = 0, .Elasticity = 1}))
      .AppendCallback({this, &Button_In_Game_Booster::EndTutorial});
}

void Button_In_Game_Booster::EndTutorial() {
  Show(LockedIcon, false);
  Controller_Tutorial::Instance()->EmitEvent("skip");
}

// ---- events ----

void Button_In_Game_Booster::OnCountChange(const Booster_CountChange& e) {
  if (e.BoosterName != Booster) return;
  UpdateState();
  // A booster bought here is put to use at once.
  if (!IsUsed() && !ApplyOrUse(false)) PlayCantUseAnim();
}

void Button_In_Game_Booster::OnStateChange(const Booster_StateChange& e) {
  // Only a switch-off redraws here; an activation is passed over.
  if (e.BoosterName == Booster && !e.Activated) UpdateState();
}

void Button_In_Game_Booster::OnEndlessTimerChange(const Booster_EndlessTimerChange& e) {
  // The event just tells that time has moved; the time left is read from the stock.
  if (e.BoosterName == Booster) UpdateTimerValue(Stock().GetBoosterEndlessTimer(Booster));
}

// Not filtered by booster, so each subscribed button redraws on any change of endless status.
void Button_In_Game_Booster::OnEndlessStatusChange(const Booster_EndlessStatusChange&) { UpdateState(); }

void Button_In_Game_Booster::OnWindowDisappear(const Window_Disapper& e) {
  if (IsPauseWindow(e.Window)) ConfirmSelection();
}

void Button_In_Game_Booster::OnTopWindowChange(const Window_TopWindowChange& e) {
  // Another window on top, or none, hides the mark but leaves _selected alone. ResumeSelection can
  // then restore the mark, and ConfirmSelection still works if this event comes before the pause
  // window's disappearance.
  if (IsPauseWindow(e.Window)) {
    ResumeSelection();
  } else {
    HideSelection();
  }
}

void Button_In_Game_Booster::OnTutorialChange(const Tutorial_Change& e) {
  if (Controller_Tutorial::Instance()->CurTutorialName() != "Dazzler") return;
  // Step 0 puts the lock on and step 1 plays the effect that takes it off; later steps change
  // nothing here.
  if (e.StepIndex == 0) Show(LockedIcon, true);
  if (e.StepIndex == 1) UnlockEffect();
}
