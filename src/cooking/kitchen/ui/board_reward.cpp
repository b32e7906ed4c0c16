/*
 * Listens for Kitchen_TimeReward from start to destruction and plays the reward tween on Effect
 * for each reward that has a price.
 */
#include "cooking/kitchen/ui/board_reward.h"

#include "base/fields.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"
#include "ids/reward_info.h"

REGISTER_COMPONENT(Board_Reward);

void Board_Reward::Describe(Fields& f) { f("Effect", Effect); }

void Board_Reward::OnStart() { EventManager::Subscribe(this, &Board_Reward::OnTimeReward); }

// Pairs with the subscription in OnStart, so that events stop reaching this board once it is
// destroyed.
void Board_Reward::OnDestroy() { EventManager::Unsubscribe(this, &Board_Reward::OnTimeReward); }

void Board_Reward::OnTimeReward(const Kitchen_TimeReward& e) {
  // A reward that pays nothing is no news.
  if (!e.Reward || e.Reward->Price.IsZero() || !Effect) return;
  Helper_Tween::DoRewardEffect(*Effect);
}
