/*
 * Scene components that connect the kitchen to the running lesson: one waits for a given tutorial
 * step and then emits an event, one emits an event on demand, and one starts a lesson. They act
 * through Controller_Tutorial and check that its instance exists before using it. The first works
 * in two stages, with a flag set by the Tutorial_Change handler and consumed by the next update.
 */
#include "cooking/tutorials/kitchen_tutorial_events.h"

#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "engine/scene/component_registry.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Emit_Kitchen_Tutorial_Send);
REGISTER_COMPONENT(Event_Kitchen_Tutorial_Emit_Custom);
REGISTER_COMPONENT(Starter_Kitchen_Tutorial_Custom);

void Emit_Kitchen_Tutorial_Send::Describe(Fields& f) {
  f("TutorialName", TutorialName).Required();
  f("StepIndex", StepIndex);
  f("EmitEventName", EmitEventName).Required();
  f("EmitEventParam", EmitEventParam);
  f("BoosterNameActive", BoosterNameActive);
}

void Emit_Kitchen_Tutorial_Send::OnEnable() {
  EventManager::Subscribe(this, &Emit_Kitchen_Tutorial_Send::OnTutorialChange);
}

void Emit_Kitchen_Tutorial_Send::OnDisable() {
  EventManager::Unsubscribe(this, &Emit_Kitchen_Tutorial_Send::OnTutorialChange);
}

void Emit_Kitchen_Tutorial_Send::OnTutorialChange(const Tutorial_Change& e) {
  // The booster is checked when the step changes, not when the event is sent, so one activated
  // later in the same step does not arm the flag.
  if (e.TutorialName == TutorialName && e.StepIndex == StepIndex &&
      Controller_Level::Instance()->HasCurBooster(BoosterNameActive)) {
    _isNeedSend = true;
  }
}

// A frame later, so that the step is shown before it is ended.
void Emit_Kitchen_Tutorial_Send::OnUpdate() {
  // The exchange clears the flag as it reads it, so one matching step gives one event. If the
  // controller is absent, the event is dropped, not retried.
  if (!std::exchange(_isNeedSend, false)) return;
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    tutorial->EmitEvent(EmitEventName, EmitEventParam);
  }
}

void Event_Kitchen_Tutorial_Emit_Custom::Describe(Fields& f) { f("CustomEventParam", CustomEventParam).Required(); }

void Event_Kitchen_Tutorial_Emit_Custom::DescribeOperations(Operations& op) {
  op("EmitEvent", &Event_Kitchen_Tutorial_Emit_Custom::EmitEvent);
}

void Event_Kitchen_Tutorial_Emit_Custom::EmitEvent() {
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  if (!tutorial) {
    Log::TraceError(Tag_Cooking_Log::Tutorial, this,
                    "Event_Kitchen_Tutorial_Emit_Custom: Controller_Tutorial not Instance!");
    return;
  }
  // With no lesson active, or with an empty parameter, the call does nothing and logs nothing.
  if (tutorial->IsTutorialActive() && !CustomEventParam.empty()) {
    tutorial->EmitEvent(TutorialEvents::CustomEvent, CustomEventParam);
  }
}

void Starter_Kitchen_Tutorial_Custom::Describe(Fields& f) {
  f("TutorialName", TutorialName).Required();
  f("SkipIfBeginning", SkipIfBeginning);
}

void Starter_Kitchen_Tutorial_Custom::DescribeOperations(Operations& op) {
  op("StartTutorial", &Starter_Kitchen_Tutorial_Custom::StartTutorial);
}

void Starter_Kitchen_Tutorial_Custom::StartTutorial() {
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  if (!tutorial || (SkipIfBeginning && _tutorialBeginning)) return;
  // A refused start leaves the flag false, so a later call may try again even with SkipIfBeginning
  // set.
  _tutorialBeginning = tutorial->TryBeginTutorial(TutorialName, 0);
}
