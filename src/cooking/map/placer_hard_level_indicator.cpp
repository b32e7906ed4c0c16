#include "cooking/map/placer_hard_level_indicator.h"

#include "base/fields.h"
#include "cooking/map/level.h"
#include "cooking/state/campaign/controller_replay.h"
#include "engine/content/bundle.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Placer_Hard_Level_Indicator);

void Placer_Hard_Level_Indicator::Describe(Fields& f) {
  f("Offset", _offset);
  f("RecommendationOffset", _recommendationOffset);
}

void Placer_Hard_Level_Indicator::SetupIndicator() {
  if (!_hardIndicator) {
    // Without the mark's bundle the map goes on without marks.
    if (const std::shared_ptr<Bundle> bundle = Bundle::Open(BundleName))
      _hardIndicator = bundle->Load<SceneObject>(AssetName);
  }
  Place();
}

void Placer_Hard_Level_Indicator::Place() {
  if (!_hardIndicator) return;
  for (const Ref<Level>& node : std::vector(Level::Instances())) {
    if (!node || node->IsLocked() || node->DifficultMarker) continue;
    const bool hard =
        (node->IsDifficultLevel() && Controller_Replay::Instance()->IsReplayableLevel(node->GetLevelId())) ||
        node->SubLevelIsDifficult();
    if (!hard) continue;
    const Ref<SceneObject> mark = Instantiate(_hardIndicator, Ref<Transform>(&node->GetTransform()));
    mark->GetTransform().SetLocalPosition(node->RecomCardShown() ? _offset : _recommendationOffset);
    mark->SetActive(true);
    node->DifficultMarker = mark;
  }
}
