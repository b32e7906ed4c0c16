#include "cooking/kitchen/ui/small_kitchen_windows.h"

#include "cooking/state/core/controller_pause.h"
#include "cooking/state/model/level_id.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "events/kitchen_visitor_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Window_Start_Grind);
REGISTER_COMPONENT(Window_Like_Tutorial);

void Window_Start_Grind::Close() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
}

void Window_Start_Grind::OnStart() {
  Controller_Pause::Instance()->PauseBy(this);
  EventManager::Subscribe(this, &Window_Start_Grind::OnWindowHide);
}

void Window_Start_Grind::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Start_Grind::OnWindowHide);
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Start_Grind::OnWindowHide(const Window_Hide& e) {
  // Only its own closing opens the kitchen; another window that closes meanwhile must not start the level twice.
  if (!IsOwn(e.Window)) return;
  Controller_Pause::Instance()->UnpauseBy(this);
  EventManager::Fire(Kitchen_Open{LevelId::Empty()});
}

void Window_Like_Tutorial::Show(std::string tutorialName) {
  _tutorialName = std::move(tutorialName);
  Controller().Show();
}

void Window_Like_Tutorial::Close() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
}

void Window_Like_Tutorial::OnEnable() {
  EventManager::Subscribe(this, &Window_Like_Tutorial::OnWindowAppear);
  EventManager::Subscribe(this, &Window_Like_Tutorial::OnWindowHide);
}

void Window_Like_Tutorial::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Like_Tutorial::OnWindowAppear);
  EventManager::Unsubscribe(this, &Window_Like_Tutorial::OnWindowHide);
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Like_Tutorial::OnWindowAppear(const Window_Appear& e) {
  if (IsOwn(e.Window)) Controller_Pause::Instance()->PauseBy(this);
}

void Window_Like_Tutorial::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  Controller_Pause::Instance()->UnpauseBy(this);
  Controller_Tutorial::Instance()->TryBeginTutorial(_tutorialName, 0);
}
