/*
 * Raises the rating prompt at level milestones: the check sets the pending flag and records the
 * milestone together, and the show step asks the view controller for the popup. While the flag is
 * up, further checks do nothing.
 */
#include "cooking/ui/window_events/event_rating_window.h"

#include <algorithm>

#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_progress.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

struct RatingState {
  bool Show = false;
};

}  // namespace

bool& Event_Rating_Window::RatingShow() { return Global<RatingState>().Show; }

void Event_Rating_Window::CheckEvent() {
  const auto& user = UserData::Instance();
  const auto& progress = Controller_Progress::Instance();
  if (!user || !progress || user->InduceRating.Value() != -1 || RatingShow()) return;
  const int reached = progress->UnlockedMaxLevelId().GlobalIndex();
  for (const int milestone : Milestones) {
    // Equality, not "at least": an index of 14 matches none of 13, 37 and 73, so a milestone
    // passed between two checks is skipped.
    if (reached == milestone && std::ranges::find(progress->Ratings(), milestone) == progress->Ratings().end()) {
      HaveToShow = true;
      RatingShow() = true;
      progress->AddRating(milestone);
      return;
    }
  }
}

bool Event_Rating_Window::TryShow() {
  // Without the lobby nobody would ever clear the pending flag, and the prompt would never come again.
  if (!UIViewController::ShowViewWith(ViewDB::InduceRating, {})) RatingShow() = false;
  HaveToShow = false;
  // True even if no view opened, which ends the queue's pass.
  return true;
}
