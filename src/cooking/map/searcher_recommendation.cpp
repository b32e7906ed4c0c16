/*
 * Finds the level node with the lowest global index for which HasRecommendationForLevel is false,
 * marks it with a star and centres the map on it. The static ShowLevelWithRecommendation makes the
 * choice and calls Mark on the one searcher found in the scene, which moves itself under the
 * chosen node. If there is no candidate or no searcher, neither the mark nor the map moves.
 */
#include "cooking/map/searcher_recommendation.h"

#include "base/fields.h"
#include "cooking/map/level.h"
#include "cooking/map/map_centering.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Searcher_Recommendation);

void Searcher_Recommendation::Describe(Fields& f) { f("StarClipCtrl", _star); }

void Searcher_Recommendation::OnWake() {
  if (_star) _star->SetActive(false);
}

void Searcher_Recommendation::ShowLevelWithRecommendation() {
  // Only nodes on the map are candidates, so nothing behind a closed locker is ever chosen.
  Ref<Level> chosen;
  int best = 0;
  for (const Ref<Level>& node : Level::Instances()) {
    const LevelId id = node->GetLevelId();
    if (Controller_Progress::Instance()->HasRecommendationForLevel(id)) continue;
    // The test for an empty choice takes the first candidate, so the starting value of best is
    // never compared.
    if (!chosen || id.GlobalIndex() < best) chosen = node, best = id.GlobalIndex();
  }
  if (!chosen) return;
  // Inactive objects are included because the searcher may stay inactive until Mark switches it
  // on.
  const Ref<Searcher_Recommendation> searcher = FindComponent<Searcher_Recommendation>(Inactive::Include);
  if (!searcher) return;
  searcher->Mark(chosen->GetTransform());
  Map_Centering::CenterToLevel(chosen->GetLevelId(), Map_Centering::Reasons::Recommendation, false);
}

void Searcher_Recommendation::Mark(Transform& level) {
  Transform& transform = GetTransform();
  transform.SetParent(&level, false);
  transform.SetSiblingIndex(0);
  transform.SetLocalPosition({});
  GetObject().SetActive(true);
  // The star is optional: without it the searcher still moves to the node and the map is still
  // centred.
  if (!_star) return;
  _star->SetActive(true);
  Transform& star = _star->GetTransform();
  star.SetLocalScale(Vector3{0, 0, 1});
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .AppendInterval(1)
             .AppendCallback({this, [] { Sound::Play(AudioEvent::ActivateSearcher_Recommendation); }})
             .Append(Tween::Scale(star, 1.4f, 0.35f).SetEase(Ease::OutBack))
             .Join(Tween::LocalRotate(star, 180.f, 0.7f))
             .Append(Tween::Scale(star, 0.f, 0.35f).SetEase(Ease::InBack))
             .AppendCallback({this, [this] {
                                if (_star) _star->SetActive(false);
                              }});
}
