/*
 * Counts the sales that follow each other within a time window, pays for those from the minimum
 * level on and shows the progress. A sale event ends in OnSell, which lights the countdown, raises
 * the count, restarts the board's timer, pays through the kitchen and sets off the labels. The
 * board's timer alone decides when the combo is lost; the indicator runs a clock of its own just
 * for its bar. A change of the super combo booster makes the board read its settings again and may
 * switch it to another panel.
 */
#include "cooking/kitchen/combo/combo_board.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/cheats.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/config/kitchen_tuning.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/utils/audio_link.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "events/kitchen_visitor_events.h"
#include "events/level_events.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Indicator_Combo);
REGISTER_COMPONENT(Effect_Combo_Value);
REGISTER_COMPONENT(ComboBoard);

namespace {

Controller_Level& Level() { return *Controller_Level::Instance(); }
// The board's timer and the indicator's bar both count with this, so they keep the same pace.
float PauseFrameTime() { return Controller_Pause::Instance()->CurDeltaTime(); }

/// The screen's height in layout units, and how the rising effect's words sit in it: they reach this far above and
/// to either side of the effect's centre, and stay clear of the stage display.
constexpr float ReferenceHeight = 1920, StageDisplayHeight = 260, EffectTop = 110, EffectHalfWidth = 160;

/// The combo lessons: the first two hold a level's pay up until they finish, the super combo's until their next
/// step as well.
bool IsComboLesson(std::string_view name) { return name == TutorialNames::Combo || name == TutorialNames::NewCombo; }
bool IsSuperComboLesson(std::string_view name) {
  return name == TutorialNames::KitchenSuperCombo || name == TutorialNames::KitchenSuperComboTwoPlaces;
}

// Null when either the child or its text is missing, which callers have to check.
Ref<Text> ChildText(SceneObject& effect, std::string_view name) {
  const Ref<Transform> child = effect.GetTransform().Find(name);
  return child ? child->GetComponent<Text>() : nullptr;
}

/// Seconds of the combo window: the super combo's own while it lasts longer.
float ComboWindow() {
  // The ordinary window stands when the booster is of another kind or has no entry.
  float seconds = Controller_Defs::Instance()->Defs().Combo.Time.Sec();
  if (Level().HasCurBooster(BoosterName::SuperCombo) &&
      Controller_Boosters::Instance()->SuperComboType == SuperComboType::LongDelay) {
    if (const BoosterInfo* info = Controller_Boosters::FindBoosterInfo(BoosterName::SuperCombo)) seconds = info->Value;
  }
  return seconds;
}

}  // namespace

// ---- the countdown ----

void Indicator_Combo::Describe(Fields& f) {
  f("ActiveState", ActiveState).Required();
  f("EffectState", EffectState);
}

void Indicator_Combo::OnStart() {
  // Content refuses a step without its fill; one put together in code says so here and keeps going unlit.
  if (!ActiveState) Log::TraceError(Tag_Cooking_Log::UI, this, "Indicator_Combo. Wrong description!");
  EventManager::Subscribe(this, &Indicator_Combo::OnBoosterStateChange);
}

void Indicator_Combo::OnDestroy() {
  EventManager::Unsubscribe(this, &Indicator_Combo::OnBoosterStateChange);
  // The callbacks of this sequence use the indicator, so it must not run on after the indicator is
  // gone.
  _seq.Kill();
  _seqShowEffect.Kill();
}

void Indicator_Combo::OnBoosterStateChange(const Booster_StateChange& e) {
  if (e.BoosterName == BoosterName::SuperCombo) UpdateMaxComboTime();
}

void Indicator_Combo::Setup() {
  // Starts from the ordinary time, so a new Setup after the booster has left the level also drops
  // the longer window.
  _comboTime = Controller_Defs::Instance()->Defs().Combo.Time.Sec();
  if (Level().IsLevelActive() && Level().HasCurBooster(BoosterName::SuperCombo)) UpdateMaxComboTime();
  _initied = true;
  if (EffectState) EffectState->SetAlpha(0);
}

void Indicator_Combo::UpdateMaxComboTime() {
  if (Controller_Boosters::Instance()->SuperComboType != SuperComboType::LongDelay) return;
  if (const BoosterInfo* info = Controller_Boosters::FindBoosterInfo(BoosterName::SuperCombo)) _comboTime = info->Value;
}

void Indicator_Combo::SetFill(float amount) const {
  if (ActiveState) ActiveState->SetFillAmount(amount);
}

void Indicator_Combo::Activate() {
  // There are three cases: while lighting up the call is ignored, a lit bar is only topped up, and
  // a dark one lights with a punch and starts counting when that ends.
  if (_activating) return;
  if (_active) return FastFill();
  _activating = true;
  if (EffectState) EffectState->SetAlpha(1);
  _remainingTime = ActiveTime();
  _seq.Kill();
  GetTransform().SetLocalScale(Vector3::All(1));
  _seq =
      TweenSequence(this)
          .Append(Tween::PunchScale(GetTransform(), Vector3::All(0.05f), InitAnimTime, {.Vibrato = 5, .Elasticity = 1}))
          .AppendCallback({this, [this] { ActivateComplete(); }});
}

// Shut clears _activating without stopping the punch, and that is how this callback learns that
// the combo was dropped in the meantime.
void Indicator_Combo::ActivateComplete() {
  _active = _timeEnabled = true;
  if (EffectState) EffectState->SetAlpha(0);
  GetTransform().SetLocalScale(Vector3::All(1));
  // Put out while it lit up: it stays dark.
  if (!_activating) {
    _active = false;
    _remainingTime = 0;
    SetFill(0);
    _seq.Kill();
  }
  _activating = false;
}

void Indicator_Combo::OnUpdate() {
  // The clock also stands still while FastFill or FastEmpty moves the bar, since the fill written
  // here would overwrite theirs at each frame.
  if (!_timeEnabled || !_initied || !_active) return;
  _remainingTime -= PauseFrameTime();
  // With 3 of 4 seconds left the bar stands at 0.75. The lower bound keeps a window of zero from
  // dividing by zero.
  SetFill(_remainingTime / std::max(ActiveTime(), 0.01f));
  if (_remainingTime <= 0) Deactivate();
}

// Only puts the bar out. The combo count belongs to the board and ends with the board's own timer.
void Indicator_Combo::Deactivate() {
  _active = false;
  _remainingTime = 0;
  SetFill(0);
  _seq.Kill();
  _seq = TweenSequence(this)
             .Append(Tween::PunchScale(GetTransform(), Vector3::All(-0.1f), 0.3f, {.Vibrato = 3, .Elasticity = 1}))
             .AppendCallback({this, [this] { GetTransform().SetLocalScale(Vector3::All(1)); }});
}

// Gives the full time back at once but holds the clock until the bar has caught up, 0.05 + 0.05 =
// 0.1 seconds later.
void Indicator_Combo::FastFill() {
  if (!_active) return;
  _timeEnabled = false;
  _remainingTime = ActiveTime();
  _seq.Kill();
  _seq = TweenSequence(this)
             .Append(Tween::Fill(ActiveState, 1, 0.05f))
             .AppendInterval(0.05f)
             .AppendCallback({this, [this] {
                                SetFill(1);
                                _timeEnabled = true;
                              }});
}

// The indicator stays active with its clock stopped, so OnUpdate does not put it out, and the next
// Activate tops it up instead of lighting it anew.
void Indicator_Combo::FastEmpty() {
  if (!_active) return;
  _remainingTime = 0;
  _timeEnabled = false;
  _seq.Kill();
  _seq =
      TweenSequence(this).AppendInterval(0.1f).Append(Tween::Fill(ActiveState, 0, 0.2f)).AppendCallback({this, [this] {
                                                                                                           SetFill(0);
                                                                                                         }});
}

void Indicator_Combo::Shut() {
  // A sag or a top-up cut short would leave the bar shrunk or half full.
  if (!_activating) {
    _seq.Kill();
    GetTransform().SetLocalScale(Vector3::All(1));
  }
  // Also lets an Activate that follows at once start from the beginning, which OnSell needs when
  // the count wraps round.
  _activating = false;
  SetFill(0);
  _active = false;
}

void Indicator_Combo::ShowEffect() {
  if (!EffectState) return;
  // Alpha and scale are set back first, because an earlier flash may have been cut off halfway.
  // One flash lasts 0.15 + 0.2 = 0.35 seconds and ends invisible.
  EffectState->SetAlpha(1);
  Transform& flash = EffectState->GetTransform();
  flash.SetLocalScale(Vector3::All(1));
  _seqShowEffect.Kill();
  _seqShowEffect = TweenSequence(this)
                       .Append(Tween::PunchScale(flash, Vector3::All(0.05f), 0.15f, {.Vibrato = 5, .Elasticity = 1}))
                       .Append(Tween::Fade(EffectState, 0, 0.2f));
}

// ---- a level's pay ----

void Effect_Combo_Value::Describe(Fields& f) {
  f("CanvGroup", CanvGroup);
  f("ComboText", ComboText);
}

void Effect_Combo_Value::OnStart() { CheckDescription(); }

bool Effect_Combo_Value::CheckDescription() const {
  if (CanvGroup && ComboText) return true;
  Log::TraceError(Tag_Cooking_Log::UI, "Effect_Combo_Value. Wrong description!");
  return false;
}

// Prepares the label and leaves it hidden until Trigger. The board calls this again after a
// booster change, since the rewards are then read anew.
void Effect_Combo_Value::Setup(int comboValue) {
  if (ComboText) ComboText->SetText(Format("+{0}", comboValue));
  if (CanvGroup) CanvGroup->SetAlpha(0);
}

void Effect_Combo_Value::Trigger() {
  if (CanvGroup) CanvGroup->SetAlpha(1);
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  const std::string lesson = tutorial && tutorial->IsTutorialActive() ? tutorial->CurTutorialName() : "";
  if (IsComboLesson(lesson) || IsSuperComboLesson(lesson)) {
    // The lesson talks about this pay, so it stays up, large, until the lesson moves on.
    _seq.Complete(false);
    GetTransform().SetLocalScale(_effectScale);
    // A second pay during the same lesson would otherwise add the handlers again.
    Unsubscribe();
    EventManager::Subscribe(this, &Effect_Combo_Value::OnTutorialFinish);
    if (IsSuperComboLesson(lesson)) EventManager::Subscribe(this, &Effect_Combo_Value::OnTutorialChange);
    return;
  }
  // The earlier run is brought to its end first, so that it cannot write over the scale set next.
  _seq.Complete(false);
  GetTransform().SetLocalScale(Vector3::All(1));
  _seq = TweenSequence(this).Append(Tween::Scale(GetTransform(), _effectScale, 0.25f));
  _seq.Append(Tween::PunchScale(GetTransform(), Vector3::All(0.1f), 0.2f, {.Vibrato = 5}));
  // Growing takes 0.25 seconds and the punch 0.2, so the label moves until 0.45. The fade is
  // placed at 0.35 and ends at 0.5, overlapping the end of the punch.
  if (CanvGroup) _seq.Insert(0.35f, Tween::Fade(CanvGroup, 0, 0.15f));
}

// Lets go of a pay that a lesson held up: it punches once more and has faded 0.5 seconds later.
void Effect_Combo_Value::Resume() {
  _seq.Complete(false);
  _seq = TweenSequence(this).Append(Tween::PunchScale(GetTransform(), Vector3::All(0.1f), 0.2f, {.Vibrato = 5}));
  if (CanvGroup) _seq.Insert(0.35f, Tween::Fade(CanvGroup, 0, 0.15f));
  EventManager::Unsubscribe(this, &Effect_Combo_Value::OnTutorialFinish);
}

void Effect_Combo_Value::OnTutorialChange(const Tutorial_Change& e) {
  // Odd steps release the pay: it stays through step 0 and goes at step 1.
  if (IsSuperComboLesson(e.TutorialName) && e.StepIndex % 2 == 1) Resume();
}

void Effect_Combo_Value::OnTutorialFinish(const Tutorial_Finish& e) {
  if (IsComboLesson(e.TutorialName) || IsSuperComboLesson(e.TutorialName)) Resume();
}

void Effect_Combo_Value::Unsubscribe() {
  EventManager::Unsubscribe(this, &Effect_Combo_Value::OnTutorialChange);
  EventManager::Unsubscribe(this, &Effect_Combo_Value::OnTutorialFinish);
}

void Effect_Combo_Value::OnDestroy() {
  _seq.Complete(false);
  // The label may go while a lesson is still running, with its handlers subscribed.
  Unsubscribe();
}

// ---- the board ----

void ComboBoard::PanelSetup::Describe(Fields& f) {
  f("Root", Root);
  f("Counter", Counter);
  f("ValueEffects", ValueEffects);
  f("ProgressBar", ProgressBar);
  f("Indicator", Indicator);
}

void ComboBoard::PanelSetup::ResetBar() const {
  if (ProgressBar) ProgressBar->SetFillAmount(0);
}

void ComboBoard::Describe(Fields& f) {
  f("Panels", Panels);
  f("Effects", Effects);
}

// The second panel is for the super combo; a board with a single panel uses it for both. Null when
// there are no panels, so callers check.
ComboBoard::PanelSetup* ComboBoard::Current() {
  if (Panels.empty()) return nullptr;
  return &Panels[_boosterActive && Panels.size() > 1 ? 1 : 0];
}

void ComboBoard::OnStart() {
  EventManager::Subscribe(this, &ComboBoard::OnSellFood);
  EventManager::Subscribe(this, &ComboBoard::OnSellDish);
  EventManager::Subscribe(this, &ComboBoard::OnBooster);
  EventManager::Subscribe(this, &ComboBoard::OnTutorialChange);
  EventManager::Subscribe(this, &ComboBoard::OnPause);
  // Has to come first: ResetupCombo takes the timer's length from what is read here.
  ReadSettings();
  ResetupCombo();
  LabelEffects();
  InitComboRewards();
}

void ComboBoard::OnDestroy() {
  EventManager::Unsubscribe(this, &ComboBoard::OnSellFood);
  EventManager::Unsubscribe(this, &ComboBoard::OnSellDish);
  EventManager::Unsubscribe(this, &ComboBoard::OnBooster);
  EventManager::Unsubscribe(this, &ComboBoard::OnTutorialChange);
  EventManager::Unsubscribe(this, &ComboBoard::OnPause);
}

void ComboBoard::LabelEffects() {
  for (size_t k = 0; k < Effects.size(); ++k) {
    if (!Effects[k]) continue;
    Effects[k]->SetActive(false);
    // Its sound is loaded now, not on the first combo, where loading would stall the frame.
    if (const Ref<AudioLink> link = Effects[k]->GetComponent<AudioLink>()) Sound::Caching(link->Event);
    // Named by the level it stands for, which is what the player has just reached.
    const std::string label = Controller_Locale::TransFormat("KitchenUI.StageUI.ComboBoard.Effect", k + 1);
    for (const std::string_view name : {"ComboText", "ComboTextIce"}) {
      if (const Ref<Text> text = ChildText(*Effects[k], name)) text->SetText(label);
    }
  }
}

void ComboBoard::ReadSettings() {
  _maxCombo = Level().IsLevelActive() ? Level().GetMaxComboLevel() : 0;
  _comboTimeValue = ComboWindow();
  // Must be settled before ChoosePanel, which picks the panel by it.
  _boosterActive = Level().IsLevelActive() && Level().HasCurBooster(BoosterName::SuperCombo);
  ChoosePanel();
  if (_boosterActive && Controller_Boosters::Instance()->SuperComboType == SuperComboType::LongDelay &&
      Controller_Boosters::FindBoosterInfo(BoosterName::SuperCombo)) {
    ApplyLongDelay();
  }
}

void ComboBoard::ApplyLongDelay() {
  // Without a second panel there is no show, but the longer window still holds, as it is already
  // in _comboTimeValue.
  if (Panels.size() < 2 || !Panels[1].Indicator) return;
  Indicator_Combo& indicator = *Panels[1].Indicator;
  indicator.GetObject().SetActive(true);
  indicator.Setup();
  _longDelaySeq.Kill(true);
  // The whole board starts at three times its size and shrinks to normal in half a second; only
  // then does the indicator punch.
  GetTransform().SetLocalScale(Vector3::All(3));
  _longDelaySeq = TweenSequence(this)
                      .Append(Tween::Scale(GetTransform(), 1, 0.5f))
                      .Append(Tween::PunchScale(indicator.GetTransform(), Vector3::All(2), 0.8f,
                                                {.Vibrato = 2, .Elasticity = 0.5f}));
}

void ComboBoard::ChoosePanel() {
  // All roots go off before one goes on, so the current panel ends up visible even if another
  // shares its root.
  for (const PanelSetup& panel : Panels) {
    if (panel.Root) panel.Root->SetActive(false);
  }
  if (PanelSetup* panel = Current(); panel && panel->Root) panel->Root->SetActive(true);
}

// Shuts the indicators of all panels, not just the current one, since a booster may have switched
// panels while the other was lit. It also restarts the timer that calls it, so without sales it
// runs again after each window.
void ComboBoard::ResetupCombo() {
  _curCombo = 0;
  _comboTimer = _comboTimeValue;
  for (const PanelSetup& panel : Panels) {
    panel.ResetBar();
    if (panel.Indicator) panel.Indicator->Shut();
  }
}

void ComboBoard::InitComboRewards() {
  if (!Level().IsLevelActive()) return;
  const int minLevel = Level().GetMinComboLevel();
  for (PanelSetup& panel : Panels) {
    for (size_t i = 0; i < panel.ValueEffects.size(); ++i) {
      // The first effect stands for the lowest paying level: with a minimum of 3, effect 0 shows
      // the gold of level 3 and effect 1 that of level 4. OnSell asks for the reward with the same
      // flag, so label and payment agree.
      const int gold = Level().GetComboLevelReward(static_cast<int>(i) + minLevel, true).Gold;
      if (panel.ValueEffects[i]) panel.ValueEffects[i]->Setup(gold);
    }
    if (panel.Indicator) panel.Indicator->Setup();
  }
}

void ComboBoard::OnUpdate() {
  _comboTimer -= PauseFrameTime();
  if (_comboTimer <= 0) ResetupCombo();
  // ResetupCombo does not touch the counter's text, so this is where it returns to zero.
  if (_curCombo == 0) {
    if (PanelSetup* panel = Current(); panel && panel->Counter) panel->Counter->SetText("0");
  }
}

void ComboBoard::OnSellFood(const Kitchen_SellFood& e) { OnSell(e.Pos); }
void ComboBoard::OnSellDish(const Kitchen_SellDish& e) { OnSell(e.Pos); }

// Takes one sale through the whole combo. Without a position the sale counts and pays as usual,
// but no words rise.
void ComboBoard::OnSell(std::optional<Vector3> pos) {
  PanelSetup* panel = Current();
  if (panel && panel->Indicator) panel->Indicator->Activate();
  // Past the maximum the combo starts over with this sale as its first: at a maximum of 5 the
  // sixth sale makes 6, which is reset and becomes 1. The reset has shut the indicator, so it is
  // lit again.
  if (++_curCombo > _maxCombo) {
    ResetupCombo();
    _curCombo = 1;
    if (panel && panel->Indicator) panel->Indicator->Activate();
  }
  const int shown = std::min(_curCombo, _maxCombo);
  // Each sale adds a fifth: a combo of 3 fills 0.6 of the bar, and 5 fills it.
  if (panel && panel->ProgressBar) panel->ProgressBar->SetFillAmount(static_cast<float>(shown) * 0.2f);
  // Any sale restarts the full window, whether it pays or not.
  _comboTimer = _comboTimeValue;
  const int minLevel = Level().GetMinComboLevel();
  if (_curCombo >= minLevel) {
    const int gold = Level().GetComboLevelReward(_curCombo, true).Gold;
    // Without a kitchen only the payment is left out; the labels still show.
    if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) {
      kitchen->ComboReward(_curCombo, PriceInfo::FromGold(Level().CurCityName(), gold));
    }
    if (pos) ShowReward(*pos, gold);
    // With a minimum of 3, a combo of 4 takes label 1. A level beyond the list shows no label.
    const int label = shown - minLevel;
    if (panel && label >= 0 && label < static_cast<int>(panel->ValueEffects.size()) && panel->ValueEffects[label]) {
      for (const Ref<Effect_Combo_Value>& other : panel->ValueEffects) {
        if (other && other != panel->ValueEffects[label]) other->Settle();
      }
      panel->ValueEffects[label]->Trigger();
    }
  }
  const bool infinite =
      _boosterActive && Controller_Boosters::Instance()->SuperComboType == SuperComboType::InfiniteCombo;
  // During the infinite kind the count is not written here.
  if (panel && panel->Counter && !infinite) panel->Counter->SetText(Format("x{0}", _curCombo));
}

void ComboBoard::ShowReward(Vector3 pos, int gold) {
  if (gold <= 0 || Effects.empty()) return;
  // Entries start at level 1, so a combo of 3 uses entry 2, and levels beyond the list share the
  // last entry. The return above for an empty list is needed, as clamp may not be given an upper
  // bound below its lower one.
  const int entry = std::clamp(std::min(_curCombo, _maxCombo) - 1, 0, static_cast<int>(Effects.size()) - 1);
  const Ref<SceneObject>& effect = Effects[entry];
  if (!effect) return;
  const Ref<Text> plain = ChildText(*effect, "ComboText");
  const Ref<Text> ice = ChildText(*effect, "ComboTextIce");
  // The two texts are swapped only when both exist; an effect with one of them keeps it as it is.
  if (plain && ice) {
    plain->GetObject().SetActive(!_boosterActive);
    ice->GetObject().SetActive(_boosterActive);
  }
  if (const Ref<Text> pay = ChildText(*effect, "Gold")) pay->SetText(Format("+{0}", gold));
  Transform& moved = effect->GetTransform();
  Vector3 at = pos + Vector3{0, 50, 0};
  // An order by the screen's edge, or under the stage display across its top, would cut the words off: they stay
  // whole on the screen, below the display.
  if (const Ref<Canvas> canvas = Canvas::RootOf(moved)) {
    const Rect screen = canvas->GetTransform().WorldRect();
    // A canvas 960 high gives a unit of 0.5: the centre then stays 80 from either side and at
    // least (260 + 110) * 0.5 = 185 below the top.
    const float unit = screen.height / ReferenceHeight;
    const float half = EffectHalfWidth * unit;
    // On a screen narrower than the words the bounds would cross, so the position is left alone.
    if (screen.width > 2 * half) at.x = std::clamp(at.x, screen.x + half, screen.x + screen.width - half);
    at.y = std::min(at.y, screen.y + screen.height - (StageDisplayHeight + EffectTop) * unit);
  }
  moved.SetPosition(at);
  // Gives each effect its own slot before the slots are indexed below.
  _effectSeqs.resize(Effects.size());
  // One combo's words at a time: the last one's, which would otherwise rise over another's still on the screen.
  for (size_t other = 0; other < _effectSeqs.size(); ++other) {
    if (other != static_cast<size_t>(entry)) _effectSeqs[other].Complete(true);
  }
  // The same effect may still be rising from the last combo that reached this level, so that run
  // ends before a new one moves it.
  _effectSeqs[entry].Complete(false);
  _effectSeqs[entry] = Helper_Tween::DoRewardEffect(*effect);
  // OnPause reaches only the sequences that exist when the pause changes, so one made during a
  // pause is held here.
  if (Controller_Pause::Instance()->IsPaused()) _effectSeqs[entry].Pause();
  if (!_boosterActive) return;
  // Inactive objects are searched too, so sparks that are switched off are still found.
  if (const Ref<ParticleSystem> sparks = effect->GetComponentInChildren<ParticleSystem>(Inactive::Include)) {
    sparks->Play();
  } else {
    Log::TraceErrorFormat(LogTag::Utils, "ComboBoard: Particle System not found on {0}", GetObject().Name());
  }
}

void ComboBoard::OnBooster(const Booster_StateChange& e) {
  if (e.BoosterName == BoosterName::SuperCombo) {
    // Its end drops the combo it built, whether or not the level has let go of the booster yet.
    const bool ended = !e.Activated;
    ReadSettings();
    // Switching the booster on keeps the combo already built. The running timer is left alone as
    // well, so the new window counts from the next sale.
    if (ended || !_boosterActive) ResetupCombo();
    InitComboRewards();
  } else if (e.BoosterName == BoosterName::EcoFood) {
    // This booster touches neither window nor panel here; only the gold on the labels is read
    // again.
    InitComboRewards();
  }
}

void ComboBoard::OnTutorialChange(const Tutorial_Change& e) {
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  // Only a lesson's first step counts, otherwise each later step would add its sales again.
  if (e.StepIndex != 0 || !tutorial || !tutorial->IsTutorialActive()) return;
  // The super combo's lessons start with a combo under way, so that the next serves reach the paying levels. Those
  // serves fill no order, so nothing rises: the bar's own label shows what they reached.
  int sales = 0;
  // From an empty count two sales make a combo of 2, so the player's next serve is the third; the
  // other lesson begins one higher.
  if (tutorial->CurTutorialName() == TutorialNames::KitchenSuperCombo) sales = 2;
  if (tutorial->CurTutorialName() == TutorialNames::KitchenSuperComboTwoPlaces) sales = 3;
  for (int i = 0; i < sales; ++i) OnSell(std::nullopt);
}

void ComboBoard::OnPause(const Pause_OnPauseChanged& e) {
  // Covers the rising words only. The countdowns take their time from the pause controller
  // instead.
  for (const TweenSequence& seq : _effectSeqs) e.IsPaused ? seq.Pause() : seq.Play();
}

void ComboBoard::SetupDebugComboTimer() {
  // Refills the board's timer alone; the indicator's bar keeps its own time.
  if (Cheats::IsEnabled()) _comboTimer = _comboTimeValue;
}
