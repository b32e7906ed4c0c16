/*
 * Lays a chosen content pack's placements on the holders of a screen and takes them away again. A
 * holder's SetupContent asks the pack controller for the setup of its kind and hands it to
 * Setup::SetupContent, which clears the holder and applies the placements in turn. Their copies
 * gather in `_instastiatedObjects`, the one list that Clear and SetActive work through. Holders
 * that follow the packs repeat this on pack events, while the windows' holder does so on each
 * enabling and also swaps its skeleton's clips.
 */
#include "cooking/ui/content_packs/holder_content.h"

#include <array>

#include "cooking/state/economy/controller_custom_content.h"
#include "engine/animation/skeleton.h"
#include "engine/scene/scene_object.h"
#include "events/custom_content_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Holder_City_Map_UI_Content);
REGISTER_COMPONENT(Holder_Map_Content);
REGISTER_COMPONENT(Holder_Top_UI_Content);
REGISTER_COMPONENT(Holder_Kitchen_Content);
REGISTER_COMPONENT(Holder_Kitchen_UI_Content);
REGISTER_COMPONENT(Holder_Windows_Content);

namespace {

/// The setup of S from the pack chosen for `kind` (by default S's own kind); none while it is the default content or
/// its bundle is not downloaded.
template <class S>
Ref<S> FindSetup(OverrideType kind = OverrideType::Unknown) {
  const auto& packs = Controller_Custom_Content::Instance();
  // No controller reads the same as no setup, so callers have one empty case to test.
  return packs ? packs->GetContent<S>(kind) : Ref<S>();
}

template <class S, class Holder>
void SetupFrom(Holder& holder, OverrideType kind = OverrideType::Unknown) {
  // Without a setup the holder is left as it is, old copies included. Taking those away is left to
  // Clear and ClearIfDefault.
  if (const Ref<S> setup = FindSetup<S>(kind)) Setup::SetupContent(setup->content, holder);
}

}  // namespace

void CustomContent::Holder_Content::Clear() {
  for (const Ref<SceneObject>& object : _instastiatedObjects) {
    // An empty reference is skipped, and the list is emptied afterwards so that no copy is
    // destroyed twice.
    if (object) object->Destroy();
  }
  _instastiatedObjects.clear();
}

void CustomContent::Holder_Content::ClearIfDefault(OverrideType kind) {
  const auto& packs = Controller_Custom_Content::Instance();
  // An empty name stands for the default content, and a missing controller counts as that too.
  if (!packs || packs->GetContentName(kind).empty()) Clear();
}

void CustomContent::Holder_Content::SetActive(bool active) {
  for (const Ref<SceneObject>& object : _instastiatedObjects) {
    if (object) object->SetActive(active);
  }
}

void CustomContent::Holder_Content::Follow() {
  EventManager::Subscribe(this, &CustomContent::Holder_Content::OnApplied);
  EventManager::Subscribe(this, &CustomContent::Holder_Content::OnRemoved);
  EventManager::Subscribe(this, &CustomContent::Holder_Content::OnSetActive);
}

void CustomContent::Holder_Content::Unfollow() {
  // Mirrors Follow one for one: a handler added there must be removed here, or events would still
  // reach a destroyed holder.
  EventManager::Unsubscribe(this, &CustomContent::Holder_Content::OnApplied);
  EventManager::Unsubscribe(this, &CustomContent::Holder_Content::OnRemoved);
  EventManager::Unsubscribe(this, &CustomContent::Holder_Content::OnSetActive);
}

void CustomContent::Holder_Content::OnSetActive(const CustomContentPack_SetActive& e) { SetActive(e.Active); }

void Holder_City_Map_UI_Content::Describe(Fields& f) {
  f("CakeButton", CakeButton);
  f("LeftButtons", LeftButtons);
}

void Holder_City_Map_UI_Content::SetupContent() { SetupFrom<Setup_City_Map_UI>(*this); }

void Holder_Map_Content::SetupContent() { SetupFrom<MapSetup>(*this); }

void Holder_Top_UI_Content::SetupContent() { SetupFrom<TopUISetup>(*this); }

void Holder_Kitchen_Content::SetupContent() { SetupFrom<Setup_Kitchen>(*this); }

void Holder_Kitchen_UI_Content::Describe(Fields& f) {
  f("Panel", Panel);
  f("BoardLimit", BoardLimit);
  f("BoardMultipleLimits", BoardMultipleLimits);
}

void Holder_Kitchen_UI_Content::SetupContent() { SetupFrom<Setup_Kitchen_UI>(*this); }

void Holder_Windows_Content::Describe(Fields& f) {
  f("Type", Type);
  f("SkeletonView", SkeletonView);
}

// Remembered before the first enabling lays a pack's chef over it.
void Holder_Windows_Content::OnWake() {
  if (SkeletonView) _defaultData = SkeletonView->Clips();
}

// The kind is passed on because Setup_Windows by itself stands for the chef, while a holder of
// another Type must look in the decor's pack.
void Holder_Windows_Content::SetupContent() { SetupFrom<Setup_Windows>(*this, ContentKind()); }

void Holder_Windows_Content::OnDisable() {
  if (SkeletonView) SetSkeletonData(_defaultData);
}

void Holder_Windows_Content::SetSkeletonData(const ClipSet& clips) {
  // With equal clips nothing is touched, so a running animation is not interrupted.
  if (!SkeletonView || SkeletonView->Clips() == clips) return;
  struct Playing {
    std::string name;
    bool loop = false;
  };
  // Swapping the clips stops every track; the window that started one expects it to go on. A clip played out stays so.
  std::array<Playing, Skeleton::TrackCount> playing;
  for (int track = 0; track < Skeleton::TrackCount; ++track) {
    const bool loop = SkeletonView->IsLooping(track);
    // A looping track is noted whatever IsComplete says, a one-shot only while it still runs. With
    // a loop on track 0 and a finished one-shot on track 1, only track 0 gets a name, and the
    // second loop passes over track 1.
    if (loop || !SkeletonView->IsComplete(track)) playing[track] = {SkeletonView->AnimationName(track), loop};
  }
  SkeletonView->SetClips(clips);
  for (int track = 0; track < Skeleton::TrackCount; ++track) {
    if (!playing[track].name.empty()) SkeletonView->SetAnimation(track, playing[track].name, playing[track].loop);
  }
}
