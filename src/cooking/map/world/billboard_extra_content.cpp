/*
 * Keeps the crates at an event road's checkpoint in step with the event's progress. On waking, the
 * locker gathers its levels if none are listed and takes its state from the controller for its
 * level type. If a prize is still waiting, it listens for the reward drop, which starts the
 * unpacking: the state turns to Opened, the effect begins and the crates fade out.
 */
#include "cooking/map/world/billboard_extra_content.h"

#include "base/fields.h"
#include "cooking/map/level.h"
#include "cooking/map/world/effect_unboxing.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/canvas.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Billboard_Extra_Content);

namespace {

template <class Controller>
RoadLockerState CheckpointState(const Controller* event, int index) {
  // No running event counts as a road that has not come this far.
  if (!event || !event->IsStepAvailable(index)) return RoadLockerState::Closed;
  // Reached, with the prize of the step before it still to collect: its collection unpacks the crates.
  const bool waiting = event->GetCurCheckpointIndex() == index && event->GetLastRewardLevel() < index - 1;
  // For index 2 with the road now at checkpoint 2, a last reward of 0 is below 1, so the crates
  // wait; a last reward of 1 means they are open. Once the road is at checkpoint 3, they are open
  // whatever was collected.
  return waiting ? RoadLockerState::ReadyToOpen : RoadLockerState::Opened;
}

}  // namespace

void Billboard_Extra_Content::Describe(Fields& f) {
  Locker_Levels_Road::Describe(f);
  f("LevelType", LevelType);
  f("Index", Index);
  f("Boxes", Boxes);
  f("Locked", Locked);
}

Billboard_Extra_Content::State Billboard_Extra_Content::StateFor(::LevelType type, int index) {
  if (type == ::LevelType::LargeFT) return CheckpointState(Controller_Large_FT::Instance().Get(), index);
  if (type == ::LevelType::ExtraContent)
    return CheckpointState(Controller_Extra_Content_Event::Instance().Get(), index);
  return State::Closed;
}

std::vector<Ref<Level>> Billboard_Extra_Content::GetLevels(int index, const std::vector<Ref<Level>>& levels) {
  std::vector<Ref<Level>> found;
  // Index 2 covers level indexes 10 to 14. The result follows the index order, and an index with
  // no node is left out, so fewer than five may come back.
  for (int i = index * LevelsPerCheckpoint; i < (index + 1) * LevelsPerCheckpoint; ++i) {
    for (const Ref<Level>& level : levels) {
      if (level && level->LevelIndex == i && level->Branch.empty()) {
        found.push_back(level);
        break;
      }
    }
  }
  return found;
}

void Billboard_Extra_Content::OnWake() {
  _effect = GetComponent<Effect_Unboxing_Levels_On_Map>();
  // A scene that lists no levels takes its checkpoint's from the road it stands on.
  if (Levels.empty()) {
    std::vector<Ref<Level>> scene;
    // The search can also return levels of other loaded scenes, whose indexes could be mistaken
    // for this road's.
    for (const Ref<Level>& level : FindComponents<Level>(Inactive::Include))
      if (&level->GetObject().GetScene() == &GetObject().GetScene()) scene.push_back(level);
    Levels = GetLevels(Index, scene);
  }
  // The starting point for every type; only the two event types go on to ask a controller.
  SetLockState(State::Closed);
  if (LevelType == ::LevelType::LargeFT || LevelType == ::LevelType::ExtraContent)
    SetLockState(StateFor(LevelType, Index));
  EventManager::Subscribe(this, &Billboard_Extra_Content::OnRewardDropped);
  _subscribed = true;
}

void Billboard_Extra_Content::OnDestroy() {
  // The flag covers an object destroyed before it ever woke, which has no subscription to remove.
  if (_subscribed) EventManager::Unsubscribe(this, &Billboard_Extra_Content::OnRewardDropped);
  _seq = Helper_Tween::ResetSequence(_seq);
}

void Billboard_Extra_Content::OnStateChanged() {
  if (Locked) Locked->SetActive(LockState() == State::Closed);
  // The crates stay while they are being unpacked; the unpacking fades them.
  if (Boxes) Boxes->SetActive(LockState() != State::Opened || PrevState() == State::ReadyToOpen);
}

void Billboard_Extra_Content::OnRewardDropped(const Window_Collect_RewardDropped&) {
  // Every such locker hears the drop, but only one that waits for its prize reacts.
  if (LockState() == State::ReadyToOpen) StartAnim();
}

void Billboard_Extra_Content::StartAnim() {
  if (LockState() != State::Available && LockState() != State::ReadyToOpen) return;
  // Set before the fade: OnStateChanged then sees ReadyToOpen as the previous state and keeps the
  // crates visible. It also makes a repeated call stop at the check above.
  SetLockState(State::Opened);
  if (_effect) _effect->BeginUnboxing();
  if (!Boxes) return;
  const Ref<CanvasGroup> fade = Boxes->GetOrAddComponent<CanvasGroup>();
  // The crates hold for 0.3 s, fade for 0.45 s and are switched off after 0.75 s in all.
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .AppendInterval(0.3f)
             .Append(Tween::Fade(fade, 0, 0.45f))
             .AppendCallback({this, [this] {
                                if (Boxes) Boxes->SetActive(false);
                              }});
}
