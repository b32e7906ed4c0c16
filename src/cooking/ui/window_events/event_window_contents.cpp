/*
 * Components that dress the event windows, mostly fields filled through Describe. The prize and
 * end dressings act only when Init is called with the reward, while the food truck's road sets
 * itself up on start from the extra map controller. The start page has no behaviour here and only
 * carries its content.
 */
#include "cooking/ui/window_events/event_window_contents.h"

#include "base/fields.h"
#include "cooking/map/building/extra_content_reward.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/ui/common/event_level_views.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/reward_info.h"

REGISTER_COMPONENT(Content_Event_Prize_Food_Truck);
REGISTER_COMPONENT(Content_Event_Prize_Window_Extra);
REGISTER_COMPONENT(Content_Event_End_Window_Extra);
REGISTER_COMPONENT(Content_Event_Start_Window_Extra);

void Content_Event_Prize_Food_Truck::Describe(Fields& f) { f("Progress", Progress); }

void Content_Event_Prize_Food_Truck::DescribeOperations(Operations& op) {
  op("CheckDescription", &Content_Event_Prize_Food_Truck::CheckDescription);
}

void Content_Event_Prize_Food_Truck::CheckDescription() {
  if (!Progress) Log::TraceError(Tag_Cooking_Log::ExtraMap, this, "Content_Event_Prize_Food_Truck: Wrong description!");
}

void Content_Event_Prize_Food_Truck::OnStart() {
  const Ref<Controller_Extra_Map>& truck = Controller_Extra_Map::Instance();
  // With no active event the road keeps the look it was authored with. The level is read once,
  // here, so a later change does not move it.
  if (!Progress || !truck || !truck->IsEventActive()) return;
  Progress->SetupExtraLevel(truck->CurLevelId(), false);
}

void Content_Event_Prize_Window_Extra::Describe(Fields& f) {
  f("IsShowReward", IsShowReward);
  f("Rewards", Rewards);
  f("ConfirmButtonPos", ConfirmButtonPos);
  f("CloseButtonPos", CloseButtonPos);
}

void Content_Event_Prize_Window_Extra::Init(const RewardInfo& summary, int immortality) {
  if (IsShowReward && Rewards) Rewards->TryInit(summary, immortality);
}

void Content_Event_End_Window_Extra::Describe(Fields& f) {
  // Required because Init uses it without a null check.
  f("RewardAnim", RewardAnim).Required();
  f("ButtonPosition", ButtonPosition);
}

void Content_Event_End_Window_Extra::Init(const RewardInfo& reward, int immortality, const Ref<SceneObject>& buttons,
                                          const Ref<Controller_Window>& /*window*/) {
  // Only some gifts have a checkpoint reward. The buttons are handed over before Init, so they are
  // already known when the gift is set up.
  if (RewardAnim->CheckpointReward) RewardAnim->CheckpointReward->OtherButtons = buttons;
  RewardAnim->Init(reward, immortality);
}

// A plain struct, not a component, so it is not registered above; the start page describes it as
// one nested field.
void Holder_Content::Describe(Fields& f) {
  f("LevelType", LevelType);
  f("TimerText", TimerText);
  f("EventDesc", EventDesc);
  f("CommonDescStr", CommonDescStr);
  f("CloseButtonPosition", CloseButtonPosition);
  f("ConfirmButtonPosition", ConfirmButtonPosition);
}

void Content_Event_Start_Window_Extra::Describe(Fields& f) { f("Content", Content); }
