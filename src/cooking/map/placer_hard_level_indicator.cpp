/*
 * Fetches the hard-level mark through a bundle loader and clones it under each registered level
 * node that qualifies. SetupIndicator creates the loader once and ends in Place, at once or after
 * the download. Place judges the nodes as they are at that moment, so a node unlocked later gets
 * its mark only from another SetupIndicator call.
 */
#include "cooking/map/placer_hard_level_indicator.h"

#include "base/fields.h"
#include "cooking/map/level.h"
#include "cooking/state/campaign/controller_replay.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Placer_Hard_Level_Indicator);

void Placer_Hard_Level_Indicator::Describe(Fields& f) {
  f("Offset", _offset);
  f("RecommendationOffset", _recommendationOffset);
}

void Placer_Hard_Level_Indicator::SetupIndicator() {
  if (!_hardIndicator) _hardIndicator = MakeRef<Map::UI::Loader_Content<SceneObject>>(BundleName, AssetName);
  if (_hardIndicator->IsReady()) return Place();
  // A content server may hold the mark; without it the map goes on without marks.
  _hardIndicator->DownloadContent()
      .Then(this, [this](const BundleHandle&) { Place(); })
      .Catch(this, [](const Failure& error) { Log::TraceException(error); });
}

void Placer_Hard_Level_Indicator::Place() {
  const Ref<SceneObject> mark = _hardIndicator ? _hardIndicator->Holder_Content() : nullptr;
  if (!mark) return;
  // Walks a copy of the list, so the loop does not depend on the registry staying unchanged while
  // clones are made.
  for (const Ref<Level>& node : std::vector(Level::Instances())) {
    if (!node || node->IsLocked() || node->DifficultMarker) continue;
    // The replay condition applies only to the node's own level; a difficult sub-level is enough
    // by itself.
    const bool hard =
        (node->IsDifficultLevel() && Controller_Replay::Instance()->IsReplayableLevel(node->GetLevelId())) ||
        node->SubLevelIsDifficult();
    if (!hard) continue;
    const Ref<SceneObject> copy = Instantiate(mark, Ref<Transform>(&node->GetTransform()));
    copy->GetTransform().SetLocalPosition(node->RecomCardShown() ? _offset : _recommendationOffset);
    copy->SetActive(true);
    node->DifficultMarker = copy;
  }
}
