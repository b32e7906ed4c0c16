#include "cooking/tutorials/processor_map_tutorial.h"

#include "cooking/map/map_starter.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Action_Check_Tutorial_Finished);

namespace {

/// Its step waits for the window's "clans_start_window", so the lesson goes on once it shows.
void OpenClansStartWindow() { MapStarter::OpenWindow_Clans_Start(); }

}  // namespace

void Processor_Map_Tutorial::Init() {
  if (std::exchange(_subscribed, true)) return;
  EventManager::Subscribe(this, &Processor_Map_Tutorial::OnTutorialChange);
  EventManager::Subscribe(this, &Processor_Map_Tutorial::OnTutorialFinish);
}

void Processor_Map_Tutorial::DeInit() {
  if (!std::exchange(_subscribed, false)) return;
  EventManager::Unsubscribe(this, &Processor_Map_Tutorial::OnTutorialChange);
  EventManager::Unsubscribe(this, &Processor_Map_Tutorial::OnTutorialFinish);
}

void Processor_Map_Tutorial::OnTutorialChange(const Tutorial_Change& e) {
  if (e.TutorialName == ClansTutorialName && e.StepIndex == ClansWindowStep) OpenClansStartWindow();
}

// True while any lesson runs, as the lesson's own scenes expect: they only wait for the quiet map.
bool Action_Check_Tutorial_Finished::IsTutorialFinished() const {
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  return !tutorial || tutorial->IsTutorialFinished(TutorialName) || tutorial->IsTutorialActive();
}
