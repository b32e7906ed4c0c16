// The watcher's lessons on the side roads of an event's town; apart, as they need the map's nodes.
#include "cooking/map/level.h"
#include "cooking/map/map_centering.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/watcher_tutorial.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "events/map_events.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

bool Request(const std::string& name) { return Controller_Tutorial::Instance()->TryBeginTutorial(name, 0); }

}  // namespace

// The side road's first node, turned to twice: the map may still be settling its own camera in the first frames.
void Watcher_Tutorial::OnEnoughToBuyRoadBranch(const Map_EnoughToBuyRoadBranch& e) {
  if (!e.Branch || !Request(TutorialNames::OpenRoadBranch)) return;
  Ref<Level> first;
  for (const Ref<Level>& level : Level::Instances()) {
    if (level && level->Branch == e.Branch->Name() && level->IndexInBranch == 0) {
      first = level;
      break;
    }
  }
  const Ref<Map_Centering> centering = FindComponent<Map_Centering>();
  if (!first || !centering) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Tutorial,
                          "Watcher_Tutorial.EnoughToBuyRoadBranch no level or centeringMap. Level='{0}', "
                          "centeringMap='{1}', BranchName ='{2}'",
                          static_cast<bool>(first), static_cast<bool>(centering), e.Branch->Name());
    return;
  }
  CenterTwice(*centering, first->GetTransform().Position().x);
}

/// Centres the map on x for a lesson now and again a moment later, past a centring of the same frame that outranks it.
void Watcher_Tutorial::CenterTwice(Map_Centering& centering, float x) {
  centering.CenterSelfToTrans(x, Map_Centering::Reasons::Tutorial, true);
  _centerSeq = Helper_Tween::ReplaceSequence(this, _centerSeq)
                   .AppendInterval(0.1f)
                   .AppendCallback({this, [x] {
                                      if (const Ref<Map_Centering> again = FindComponent<Map_Centering>())
                                        again->CenterSelfToTrans(x, Map_Centering::Reasons::Tutorial, true);
                                    }});
}

void Watcher_Tutorial::TryShowBlockedRoadBranchTutorial(const RoadBranch&, const Ref<Transform>& target) {
  if (!Request(TutorialNames::BlockedRoadBranch) || !target) return;
  if (const Ref<Map_Centering> centering = FindComponent<Map_Centering>())
    centering->CenterSelfToTrans(target->Position().x, Map_Centering::Reasons::Tutorial, true);
}
