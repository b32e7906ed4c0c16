#include "cooking/ui/window_events/event_battle_pass_windows.h"

#include "base/message_broker.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/ui/window_events/event_popup_views.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/views/ui_view.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

Controller_Battle_Pass* Pass() { return Controller_Battle_Pass::Instance().Get(); }

/// The idle lobby's checks, half a second apart, that a return from a kitchen leaves to its level list, should it not
/// come.
constexpr int LevelListChecks = 6;

}  // namespace

Event_Battle_Pass_Window::Event_Battle_Pass_Window() : Event_Base_Window(-2) {
  EventManager::Subscribe(this, &Event_Battle_Pass_Window::OnOpenRegion);
  // Once the level list has come, the wait is over: the track shows as the list closes, while the player still
  // looks at the lobby they came back to, not seconds later over whatever they went on to tap.
  _levelListShown = MessageBroker::Receive<UIViewPush>().Subscribe([this](const UIViewPush& push) {
    if (push.UIView && push.UIView->ViewName() == ViewDB::Regional) _levelListWait = 0;
  });
}

Event_Battle_Pass_Window::~Event_Battle_Pass_Window() {
  EventManager::Unsubscribe(this, &Event_Battle_Pass_Window::OnOpenRegion);
  _levelListShown.Dispose();
}

void Event_Battle_Pass_Window::OnOpenRegion(const OpenRegion& e) {
  if (e.Type != SceneTypes::GameScene) return;
  _levelListWait = LevelListChecks;
}

void Event_Battle_Pass_Window::CheckEvent() {
  const auto* pass = Pass();
  HaveToShow = EventPopupViews::MayOpenByThemselves() && pass && pass->IsEventActive() &&
               (!pass->IsStartWindowShown() || pass->IsForcePopupDue());
  // The level list of a return comes back a moment after the lobby is idle; the queue is not asked while it shows.
  if (_levelListWait > 0 && !Manager_Window::Instance().HasAnyActiveWindows()) --_levelListWait;
  if (_levelListWait > 0) HaveToShow = false;
}

bool Event_Battle_Pass_Window::TryShow() {
  auto* pass = Pass();
  if (!pass) return false;
  if (!pass->IsStartWindowShown()) {
    if (!EventPopupViews::ShowOnce(ViewDB::BattlePassStart)) return false;
    pass->SetIsStartWindowShown(true);
    // The start leads to the track; a point reached before it needs no second popup.
    pass->ClearForcePopup();
  } else {
    if (!EventPopupViews::ShowOnce(ViewDB::CookBattlePass)) return false;
    pass->ClearForcePopup();
  }
  HaveToShow = false;
  return true;
}

std::string_view Event_Battle_Pass_Window::StartEntry() const {
  const auto* pass = Pass();
  return pass && !pass->IsStartWindowShown() ? "BattlePass" : "";
}

void Event_Battle_Pass_End_Window::CheckEvent() {
  const auto* pass = Pass();
  HaveToShow = EventPopupViews::MayOpenByThemselves() && pass && pass->CanEndWindowShow() &&
               !pass->GetStateUncollectedRewards().empty();
}

bool Event_Battle_Pass_End_Window::TryShow() {
  auto* pass = Pass();
  if (!pass || EventPopupViews::IsShown(ViewDB::BattlePassEnd)) return false;
  pass->TryShowBattlePassUnreceivedTutorial();
  UIViewController::ShowViewWith(ViewDB::BattlePassEnd, {pass->TakeEndWindowRewards()});
  HaveToShow = false;
  return true;
}
