#include "cooking/kitchen/ui/leave_windows.h"

#include "base/unbuilt.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Window_Leave_Happy_Chef);
REGISTER_COMPONENT(Window_Leave_Event_Level);
REGISTER_COMPONENT_AS(Window_Leave_Event_Content_Level::Content_Base, "Window_Leave_Event_Content_Level.Content_Base");
REGISTER_COMPONENT_AS(Window_Leave_Event_Content_Level::Initializer_Content,
                      "Window_Leave_Event_Content_Level.Initializer_Content");

namespace {

int HappyChefProgressOnLevelStart() { return Controller_Happy_Chef::Instance()->LastProgressValue(); }

}  // namespace

void Leave_Warnings::Confirm(bool abandon) {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen) return;
  if (abandon) return kitchen->LeaveLevel(true);
  kitchen->LoseExtraLevelByBoosterDecline(true);
}

// Happy Chef

bool Window_Leave_Happy_Chef::CanShowWindow() {
  return Controller_Happy_Chef::Instance()->IsEventActive() && HappyChefProgressOnLevelStart() >= 1 &&
         Controller_Level::Instance()->CurLevelId().IsCityLevel();
}

void Window_Leave_Happy_Chef::DescribeOperations(Operations& op) {
  op("LeaveLevel", &Window_Leave_Happy_Chef::LeaveLevel);
  op("Stay", &Window_Leave_Happy_Chef::Stay);
}

void Window_Leave_Happy_Chef::Stay() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
}

void Window_Leave_Happy_Chef::OnWake() {
  EventManager::Subscribe(this, &Window_Leave_Happy_Chef::OnWindowHide);
  ConfirmButton->OnClick.Add(this, [this] {
    Sound::Play(AudioEvent::MenuClick);
    _leaved = true;
    Controller().Hide();
  });
}

void Window_Leave_Happy_Chef::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Leave_Happy_Chef::OnWindowHide);
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Leave_Happy_Chef::Show(bool loseByBoosters) {
  _isLoseByBoosters = loseByBoosters;
  Controller().Show();
  Controller_Pause::Instance()->PauseBy(this);
  _leaved = false;
}

void Window_Leave_Happy_Chef::LeaveLevel() { Leave_Warnings::Confirm(_isLoseByBoosters); }

void Window_Leave_Happy_Chef::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  if (_isLoseByBoosters && !_leaved) {
    if (Starter_Kitchen::Instance()) Starter_Kitchen::Instance()->RestartWindow_Lose_Use_Booster();
  } else if (_leaved) {
    LeaveLevel();
  }
  Controller_Pause::Instance()->UnpauseBy(this);
}

// The event's level

namespace Window_Leave_Event_Content_Level {

void Initializer_Content::Describe(Fields& f) {
  f("EventMessageKey", EventMessageKey);
  f("ExtraMapRoot", ExtraMapRoot).Required();
  f("ExtraContentRoot", ExtraContentRoot).Required();
  f("LargeFTRoot", LargeFTRoot).Required();
}

void Initializer_Content::TryLoadContent(Window_Leave_Event_Level& parent, LevelType levelType) {
  if (_parent) return;
  _parent = &parent;
  _levelType = levelType;
  Initializer_Base_Content::TryLoadContent("Window_Leave_Event_Level", levelType, 2);
}

void Initializer_Content::OnReadyToDraw(bool contentLoaded) {
  if (!contentLoaded) ResetMovedContent();
  ContentBase = content ? content->GetComponent<Content_Base>() : nullptr;
  if (ContentBase && ContentBase->Content) {
    const Ref<Transform>& root = _levelType == LevelType::ExtraMap       ? ExtraMapRoot
                                 : _levelType == LevelType::ExtraContent ? ExtraContentRoot
                                 : _levelType == LevelType::LargeFT      ? LargeFTRoot
                                                                         : Ref<Transform>();
    SetContentToPlace(&ContentBase->Content->GetTransform(), root, true);
    UNBUILT("live event maps: the level panel and the progress message of the content");
  }
  if (_parent) _parent->OnReadyToDraw();
}

}  // namespace Window_Leave_Event_Content_Level

void Window_Leave_Event_Level::Describe(Fields& f) {
  f("Content", Content).Required();
  f("ViewRoot", ViewRoot).Required();
}

void Window_Leave_Event_Level::DescribeOperations(Operations& op) {
  op("Hide", &Window_Leave_Event_Level::Hide);
  op("Stay", &Window_Leave_Event_Level::Stay);
  op("Leave", &Window_Leave_Event_Level::Leave);
}

void Window_Leave_Event_Level::OnWake() { EventManager::Subscribe(this, &Window_Leave_Event_Level::OnWindowHide); }

void Window_Leave_Event_Level::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Leave_Event_Level::OnWindowHide);
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Leave_Event_Level::Show(bool loseByBoosters, LevelType levelType) {
  _leaved = false;
  _isLoseByBoosters = loseByBoosters;
  ViewRoot->SetActive(false);
  Content->TryLoadContent(*this, levelType);
}

void Window_Leave_Event_Level::OnReadyToDraw() {
  if (!Controller_Level::Instance()->IsLevelActive()) return;
  ViewRoot->SetActive(true);
  Controller().Show();
  Controller_Pause::Instance()->PauseBy(this);
}

void Window_Leave_Event_Level::Stay() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
}

void Window_Leave_Event_Level::Leave() {
  Sound::Play(AudioEvent::MenuClick);
  _leaved = true;
  Controller().Hide();
  Leave_Warnings::Confirm(!_isLoseByBoosters);
}

void Window_Leave_Event_Level::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window) || !_isLoseByBoosters || _leaved) return;
  if (Starter_Kitchen::Instance()) Starter_Kitchen::Instance()->RestartWindow_Lose_Use_Booster();
}
