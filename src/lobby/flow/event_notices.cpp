/*
 * Times and records popups that the lobby opens unasked. FirstViewTime holds one time per view
 * name: a notice compares its age with a cool-down, while for an end popup the mere presence of an
 * entry counts as shown. DeferredShow only waits and then runs its callback, so whether the popup
 * is still due has to be checked inside that callback.
 */
#include "lobby/flow/event_notices.h"

#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "cooking/ui/window_events/helper_window.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/dialogue_controller.h"
#include "utils/lobby/game_time.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace EventNotices {

Task<> DeferredShow(Object& /*owner*/, std::function<void()> show) {
  co_await Wait::Seconds(1);
  if (!SceneGame::Exist()) co_return;
  const auto scene = SceneGame::Instance();
  if (scene->DoingQuest) co_await scene->WaitDoingQuestFinishedAsync();
  if (const auto dialogue = DialogueController::Instance(); dialogue && dialogue->isProgress) {
    co_await MessageBroker::Receive<UIViewPop>().First(
        [](const UIViewPop& pop) { return pop.UIView && pop.UIView->ViewName() == ViewDB::FullDialogue; });
  }
  // Then its turn among the popups that open by themselves: one at a time, in the lobby, never over a lesson.
  co_await Wait::Until([] { return Helper_Window::MayOpenByItself(); });
  // The scene may have gone during the waits, so it is looked up again.
  if (SceneGame::Exist()) show();
}

bool IsNoticeDue(const UserData& user, const std::string& view, int coolHours) {
  const DateTime* shown = user.FirstViewTime.Find(view);
  // Strictly later: stamped at 10:00 with coolHours 24, it is not yet due at 10:00 the next day.
  return !shown || AppUtils::GetGameTime() > shown->AddHours(coolHours);
}

bool ShowNotice(UserData& user, const std::string& view, int coolHours, const std::function<void()>& before) {
  if (view.empty() || !IsNoticeDue(user, view, coolHours)) return false;
  if (before) before();
  UIViewController::ShowView(view);
  user.FirstViewTime.Set(view, AppUtils::GetGameTime());
  return true;
}

bool WasEndShown(const UserData& user, const std::string& view) { return user.FirstViewTime.Contains(view); }

void MarkEndShown(UserData& user, const std::string& view, bool open) {
  if (view.empty()) return;
  if (open) UIViewController::ShowView(view);
  // Stamped even when nothing was opened, so WasEndShown is true from then on.
  user.FirstViewTime.Set(view, AppUtils::GetGameTime());
}

}  // namespace EventNotices
