/*
 * Keeps the replay look of the map's level nodes in step with Controller_Replay. Manager_Replay
 * makes a pass at start and again on each Replay_StateChanged, first dropping entries that no
 * longer apply and then adding new ones. Each entry remembers the node's former sprite, so that
 * removing it can restore the look, and may hold a pooled ReplayMark that animates above the node.
 */
#include "cooking/map/manager_replay.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/state/campaign/controller_replay.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/level_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(ReplayMark);
REGISTER_COMPONENT(Manager_Replay);

void ReplayMark::Describe(Fields& f) {
  f("RotateTarget", _rotateTarget);
  f("Particles", _particles);
  f("RotateDuration", _rotateDuration);
}

// The current height is taken as the resting point that each hop returns to. With the default
// rotation time, one round lasts 0.25 + 0.5 + 0.6 = 1.35 seconds and repeats until Deinit or
// OnDisable resets the sequence.
void ReplayMark::Init() {
  SetActive(true);
  if (!_rotateTarget) return;
  Transform& target = *_rotateTarget;
  const float y = target.LocalPosition().y;
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .Append(Tween::LocalMoveY(target, y + 25, 0.25f))
             .Append(Tween::LocalMoveY(target, y, 0.5f).Snapped().SetEase(Ease::OutElastic, 1))
             .AppendCallback([this] {
               if (_particles) _particles->Play();
             })
             .Append(Tween::LocalRotate(target, Vector3{0, -180, 0}, _rotateDuration).Relative().SetEase(Ease::Linear))
             .AppendCallback([this] {
               if (_particles) _particles->Stop();
             })
             .SetLoops(-1);
}

void ReplayMark::Deinit() {
  _seq = Helper_Tween::ResetSequence(_seq);
  SetActive(false);
}

void Manager_Replay::Describe(Fields& f) { f("LevelSprite", _levelSprite); }

void Manager_Replay::OnStart() {
  TryMarkLevels();
  _subscribed = true;
  EventManager::Subscribe(this, &Manager_Replay::OnReplayStateChanged);
}

void Manager_Replay::OnDestroy() {
  if (_subscribed) EventManager::Unsubscribe(this, &Manager_Replay::OnReplayStateChanged);
}

bool Manager_Replay::HasMark(const Level& level) const {
  return std::ranges::any_of(_marked, [&](const Marked& marked) { return marked.Node.Get() == &level; });
}

void Manager_Replay::TryMarkLevels() {
  Controller_Replay& replay = *Controller_Replay::Instance();
  replay.TryGenerateLevels();
  // Marks of levels that are no longer offered go first, and each node carries one mark at most.
  for (size_t i = _marked.size(); i-- > 0;) {
    if (!_marked[i].Node || !replay.IsReplayableLevel(_marked[i].Node->GetLevelId())) RemoveMark(i);
  }
  // Loops over a copy of the instance list, so changes to the list during the pass cannot disturb
  // the iteration.
  for (const Ref<Level>& node : std::vector(Level::Instances())) {
    if (replay.IsReplayableLevel(node->GetLevelId()) && !HasMark(*node)) AddMark(*node);
  }
}

// The original sprite must be saved before SetSprite overwrites the last entry of LevelSprs. On
// ExtraContent maps, or if the pool gives no mark, the entry is still recorded and only the sprite
// changes.
void Manager_Replay::AddMark(Level& level) {
  Marked marked{.Node = &level, .Original = level.LevelSprs.empty() ? Sprite() : level.LevelSprs.back()};
  if (MapHandler::LevelType() != LevelType::ExtraContent) {
    marked.Mark = Pool::Get<ReplayMark>();
    if (marked.Mark) marked.Mark->GetTransform().SetParent(&level.GetTransform(), false);
  }
  _marked.push_back(std::move(marked));
  SetSprite(level, _levelSprite);
}

// The entry is moved out before the erase, since its mark and original sprite are still needed
// afterwards.
void Manager_Replay::RemoveMark(size_t index) {
  Marked marked = std::move(_marked[index]);
  _marked.erase(_marked.begin() + static_cast<std::ptrdiff_t>(index));
  if (marked.Mark) Pool::Save(marked.Mark);
  if (marked.Node) SetSprite(*marked.Node, marked.Original);
}

// Changes both the node's stored sprite and the image on screen, so the two agree. A button whose
// target graphic is not an Image keeps its picture.
void Manager_Replay::SetSprite(Level& level, const Sprite& sprite) {
  if (!level.LevelSprs.empty()) level.LevelSprs.back() = sprite;
  if (const Ref<::Button> button = level.GetButton()) {
    if (auto* image = dynamic_cast<Image*>(button->TargetGraphic().Get())) image->SetSprite(sprite);
  }
}
