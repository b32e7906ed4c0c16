#include "cooking/tutorials/watcher_tutorial.h"

#include "cooking/state/core/controller_settings.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"

bool Tutorial_Kitchen::TryBegin(const LevelId& opened) const {
  if (opened.RegionId() != Level.RegionId() || opened.LevelIndex() != Level.LevelIndex() || !opened.IsNormalLevel()) {
    return false;
  }
  return Controller_Tutorial::Instance()->TryBeginTutorial(TutorialName);
}

const std::vector<Tutorial_Kitchen>& Watcher_Tutorial::KitchenTutorials() {
  // Only kitchens that can be played have an entry.
  static const std::vector<Tutorial_Kitchen> table{{LevelId("NewYork", 0, 0), TutorialNames::KitchenDonuts}};
  return table;
}

void Watcher_Tutorial::Init() { EventManager::Subscribe(this, &Watcher_Tutorial::OnKitchenOpen); }

void Watcher_Tutorial::Deinit() { EventManager::Unsubscribe(this, &Watcher_Tutorial::OnKitchenOpen); }

void Watcher_Tutorial::OnKitchenOpen(const Kitchen_Open& e) {
  if (e.KitchenLevelId.RegionId().CityName().empty()) return;
  for (const Tutorial_Kitchen& entry : KitchenTutorials()) {
    if (entry.TryBegin(e.KitchenLevelId)) return;
  }
}
