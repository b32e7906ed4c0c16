/*
 * Decides when each character beside the road is shown and when its gift can be taken, and plays
 * the sequences that a tap starts. Visibility and openness are worked out from the locker, the
 * level's progress and the subclass's condition, first at start and again when a matching unboxing
 * finishes. One `_seq` serves both the lock hint and the opening, so neither starts while the
 * other runs. The booster and task characters plug into the base through virtual hooks: the gift
 * is granted as the opening begins, and the end of the opening checks visibility again.
 */
#include "cooking/map/world/npc.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/level.h"
#include "cooking/map/level_locks.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/world/cafe.h"
#include "cooking/map/world/effect_unboxing.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "events/map_events.h"
#include "events/tutorial_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(NPC);
REGISTER_COMPONENT(BoosterNPC);
REGISTER_COMPONENT(TaskNPC);

namespace {

// Unset images are passed over, so a character with an incomplete description still gets through
// `OnStart` after the error is logged.
void ScaleTo(const Ref<Image>& image, float scale) {
  if (image) image->GetTransform().SetLocalScale(scale);
}

Tween ScaleTween(const Ref<Image>& image, float scale, float seconds) {
  return image ? Tween::Scale(image, scale, seconds) : Tween();
}

}  // namespace

void NPC::Describe(Fields& f) {
  f("LockerShow", LockerShow);
  f("CustomEffect", CustomEffect);
  f("LevelEnable", LevelEnable);
  f("LockText", LockText);
  f("LockImage", LockImage);
  f("RewardImage", RewardImage);
  f("BubbleImage", BubbleImage);
  f("TextBubbleImage", TextBubbleImage);
}

void NPC::DescribeOperations(Operations& op) { op("TryOpenWindow", &NPC::TryOpenWindow); }

// Built on first use, so it does not depend on the order in which statics are set up. `Instances`
// hands out this same list, so a loop over it must not enable or disable characters: that adds or
// erases entries under the loop.
std::vector<Ref<NPC>>& Registry() {
  static std::vector<Ref<NPC>> npcs;
  return npcs;
}

const std::vector<Ref<NPC>>& NPC::Instances() { return Registry(); }

void NPC::OnEnable() { Registry().push_back(this); }

void NPC::OnDisable() { std::erase(Registry(), Ref<NPC>(this)); }

bool NPC::HasWindows() { return Manager_Window::Instance().HasWindows(); }

Ref<Effect_Unboxing_Levels_On_Map> NPC::Effect() const {
  return LockerShow ? LockerShow->GetComponent<Effect_Unboxing_Levels_On_Map>() : nullptr;
}

void NPC::OnStart() {
  if (!LevelEnable || !LockText || !LockImage || !RewardImage || !BubbleImage || !TextBubbleImage)
    Log::TraceError(Tag_Cooking_Log::CityMap, "NPC. Wrong description!");
  ScaleTo(LockImage, 0);
  ScaleTo(RewardImage, 1);
  ScaleTo(BubbleImage, 1);
  ScaleTo(TextBubbleImage, 0);
  CheckVisible();
  CheckOpenable();
  if (Effect() || CustomEffect) EventManager::Subscribe(this, &NPC::OnUnboxingFinish);
}

// The unboxing subscription lasts until destruction, not until disable: a character that
// `CheckVisible` has hidden must still hear the finish that brings it back.
void NPC::OnDestroy() {
  _seq.Kill();
  EventManager::Unsubscribe(this, &NPC::OnUnboxingFinish);
  EventManager::Unsubscribe(this, &NPC::OnWindowHide);
}

void NPC::OnUnboxingFinish(const UnboxingEffect_Finish& e) {
  // A finish that names no effect is the one a booster's hint sends once it has handed the booster over; it is
  // taken as this character's when it lacks an effect of that kind too.
  if (e.Effect != Effect() && e.Effect != CustomEffect) return;
  CheckVisible();
  CheckOpenable();
}

// An unset locker holds nothing back. The base condition is false, so only a subclass that
// overrides it can be seen.
bool NPC::IsVisiable() const {
  if (LockerShow && LockerShow->LockState() != RoadLockerState::Opened) return false;
  return IsVisibleCondition();
}

bool NPC::IsOpenable() const {
  if (!IsVisiable() || !LevelEnable) return false;
  const LevelId level = LevelEnable->GetLevelId();
  return level.IsExists() && Controller_Progress::Instance()->GetLevelMaxSubLevel(level) > 0;
}

// Only a cafe on the effect's own object can hold the character back; an effect without one counts
// as done.
bool NPC::IsCustomEffectDone() const {
  if (!CustomEffect) return true;
  const Ref<Cafe> cafe = CustomEffect->GetComponent<Cafe>();
  return !cafe || cafe->LockState() == RoadLockerState::Opened;
}

// The old state is read before `SetActive` changes it, so the character grows from 0 to 1 only
// when it goes from hidden to shown. A repeated check on a visible one does not replay the growth.
void NPC::CheckVisible() {
  const bool wasActive = GetObject().IsActiveSelf();
  const bool visible = IsVisiable();
  GetObject().SetActive(visible);
  if (wasActive || !visible) return;
  GetTransform().SetLocalScale(0.f);
  Tween::Scale(this, 1.f, 0.5f).SetEase(Ease::InOutQuint);
}

// With a window open, only the camera move waits; `OnOpenable` is still called at once. The
// exchange keeps a second check from subscribing twice. A visible character that is not yet
// openable plays its lock hint without a tap.
void NPC::CheckOpenable() {
  if (IsOpenable() && LevelEnable->GetLevelId().IsExists() && IsCustomEffectDone()) {
    if (HasWindows()) {
      if (!std::exchange(_waitingForWindows, true)) EventManager::Subscribe(this, &NPC::OnWindowHide);
    } else {
      CenterOnSelf();
    }
    OnOpenable();
  } else if (IsVisiable()) {
    StartLockAnimation();
  }
}

void NPC::OnWindowHide(const Window_Hide&) {
  if (HasWindows()) return;
  _waitingForWindows = false;
  EventManager::Unsubscribe(this, &NPC::OnWindowHide);
  CenterOnSelf();
}

void NPC::CenterOnSelf() const {
  if (!LevelEnable) return;
  // The camera comes as the level is won; a player long past it finds the character waiting where it stands.
  const LevelId level = LevelEnable->GetLevelId();
  // For a level with global index 10 the camera still comes while the highest unlocked index is
  // 11, and stays away from 12 on.
  if (Controller_Progress::Instance()->UnlockedMaxLevelId().GlobalIndex() > level.GlobalIndex() + 1) return;
  Map_Centering::CenterToLevel(level, Map_Centering::Reasons::ShowNPS, true);
}

void NPC::TryOpenWindow() {
  Sound::Play(AudioEvent::ClickNPC);
  if (IsOpenable()) {
    // `StartOpenAnimation` has this test too, but without it here a second tap would still reach
    // `OnStartOpen` and announce the click again.
    if (_seq) return;
    StartOpenAnimation();
    OnStartOpen();
  } else if (IsVisiable()) {
    StartLockAnimation();
  }
}

void NPC::StartLockAnimation() {
  if (_seq) return;
  // The index is raised by one for the player: 4 reads as 5. With no level set the label reads 0.
  if (LockText) LockText->SetText(ToText(LevelEnable ? LevelEnable->GetLevelId().GlobalIndex() + 1 : 0));
  _seq = TweenSequence(this)
             .Append(ScaleTween(RewardImage, 0, 0.5f))
             .Join(ScaleTween(LockImage, 1, 0.5f))
             .AppendInterval(1)
             .Append(ScaleTween(LockImage, 0, 0.5f))
             .Join(ScaleTween(RewardImage, 1, 0.5f))
             .AppendCallback({this, [this] { _seq = {}; }});
}

void NPC::StartOpenAnimation() {
  if (_seq) return;
  // The gift is the first step, so once that has run, cutting the sequence short costs only the
  // animation. With all images set it lasts 0.5 + 0.5 + 3.5 + 0.5 = 5 seconds, and taps are
  // ignored until `EndAnimation` clears `_seq`.
  _seq = TweenSequence(this)
             .AppendCallback({this, [this] { StartOpenCallback(); }})
             .Append(ScaleTween(TextBubbleImage, 1, 0.5f))
             .Join(ScaleTween(BubbleImage, 0, 0.5f))
             .Append(TextBubbleImage ? Tween::ShakeScale(TextBubbleImage, 0.2f, 0.5f, {.Vibrato = 10, .Randomness = 90})
                                     : Tween())
             .AppendInterval(3.5f)
             .Append(ScaleTween(TextBubbleImage, 0, 0.5f))
             .AppendCallback({this, [this] { EndAnimation(); }});
}

void NPC::EndAnimation() {
  _seq = {};
  // Visibility is judged before the subclass's end hook, so whatever that hook changes is not seen
  // by this check.
  CheckVisible();
  EndOpenCallback();
}

void NPC::StartOpenCallback() {}

// The booster's character

void BoosterNPC::Describe(Fields& f) {
  NPC::Describe(f);
  f("Booster", Booster);
}

// Unlike the unboxing subscription, these two follow enabling, so a hidden booster character does
// not answer other characters' taps.
void BoosterNPC::OnEnable() {
  NPC::OnEnable();
  EventManager::Subscribe(this, &BoosterNPC::OnOtherClicked);
  EventManager::Subscribe(this, &BoosterNPC::OnTutorialFinish);
}

void BoosterNPC::OnDisable() {
  NPC::OnDisable();
  EventManager::Unsubscribe(this, &BoosterNPC::OnOtherClicked);
  EventManager::Unsubscribe(this, &BoosterNPC::OnTutorialFinish);
}

bool BoosterNPC::IsVisibleCondition() const { return !Controller_Boosters::Instance()->IsBoosterOpened(Booster); }

void BoosterNPC::StartOpenCallback() {
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  // The count goes in before the booster is opened, so the statistic, sent only when the opening
  // succeeds, reads a count taken after the gift.
  boosters.AddBooster(Booster, Controller_Boosters::GetBoosterNpcCount(Booster));
  // The gift flies from the character to its counter with the collect flow.
  Helper_Collect::Instance().AddNpcReward(Booster, GetTransform());
  if (boosters.TryOpenBooster(Booster))
    Controller_Statistics::Instance()->GetTutorialBoosts(Booster, boosters.GetBoosterCount(Booster));
}

void BoosterNPC::OnStartOpen() {
  Controller_Tutorial::Instance()->EmitEvent("click_NPC", EnumName(Booster));
  EventManager::Fire(Map_BoosterNPC_Clicked{Booster});
}

void BoosterNPC::OnOpenable() { EventManager::Fire(Map_BoosterNPC_Clickable{Booster}); }

// When another booster's character is tapped, one that is still openable announces itself again;
// its own tap is ignored.
void BoosterNPC::OnOtherClicked(const Map_BoosterNPC_Clicked& e) {
  if (e.Booster != Booster && IsOpenable()) EventManager::Fire(Map_BoosterNPC_Clickable{Booster});
}

// Skipping the lesson that asks for this tap performs the tap, so the booster is still handed
// over.
void BoosterNPC::OnTutorialFinish(const Tutorial_Finish& e) {
  if (e.Skip && e.TutorialName == Controller_Tutorial::GetTutorialNameClickNPC(Booster)) TryOpenWindow();
}

// The daily tasks' character

void TaskNPC::Describe(Fields& f) {
  BoosterNPC::Describe(f);
  f("ShowLevel", ShowLevel);
}

// Shown while the booster is unopened, the player has reached `ShowLevel` and the tasks have not
// begun. An unset `ShowLevel` keeps the character hidden.
bool TaskNPC::IsVisibleCondition() const {
  if (!BoosterNPC::IsVisibleCondition() || !ShowLevel) return false;
  return ShowLevel->GetLevelId().IsLessOrEquals(Controller_Progress::Instance()->MaxLevelId()) &&
         !Controller_Task::Instance()->IsOpen();
}

void TaskNPC::EndOpenCallback() { Controller_Task::Instance()->ForceUpdateTasks(); }
