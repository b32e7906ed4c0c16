/*
 * Keeps a speech bubble on the map only while its talk is due and the "ChangeObject" window is
 * closed. StartTimer settles the state: it shows the bubble, polls until IsVisible holds, or waits
 * for that window to close. The window's push and pop messages hide and restore the bubble later,
 * and a tap on the scheduled one stores the next index, starts a dialogue and runs StartTimer
 * again.
 */
#include "lobby/map/dialogue_interaction_obj.h"

#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "engine/views/ui_view.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_story.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/time_util.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(DialogueInteractionObj);

namespace {

constexpr const char* Scheduled = "Magnolia";
constexpr const char* ChangePopup = "ChangeObject";
// The stored index is added to this id, so indices 0 to 7 reach the ids ending in 02 to 09.
constexpr int FirstTalk = 2022072702;
/// After the eighth talk, the last three come round in turn.
constexpr int Talks = 8;
constexpr int RepeatFrom = 5;

bool IsChangePopup(const Ref<UIView>& view) { return view && view->ViewName() == ChangePopup; }

}  // namespace

void DialogueInteractionObj::OnWake() {
  AlwaysAvailable();
  StartTimer();
  MessageBroker::Receive<UIViewPush>().Subscribe(this, [this](const UIViewPush& pushed) {
    if (!IsChangePopup(pushed.UIView)) return;
    SetActive(false);
    WaitForChangePopupToClose();
  });
}

void DialogueInteractionObj::WaitForChangePopupToClose() {
  _disposableShow.Dispose();
  _disposableShow = MessageBroker::Receive<UIViewPop>().Subscribe(this, [this](const UIViewPop& popped) {
    // Closing the window is not enough by itself: a bubble whose talk is not due stays hidden.
    if (IsChangePopup(popped.UIView) && IsVisible()) SetActive(true);
  });
}

void DialogueInteractionObj::StartTimer() {
  _disposable.Dispose();
  if (!IsVisible()) {
    SetActive(false);
    _disposable = TimeUtil::IntervalRemainTime().Subscribe(this, [this] {
      if (!IsVisible()) return;
      SetActive(true);
      _disposable.Dispose();
    });
    return;
  }
  if (!UIViewController::CheckView(ChangePopup)) return SetActive(true);
  SetActive(false);
  WaitForChangePopupToClose();
}

bool DialogueInteractionObj::IsVisible() const {
  if (key != Scheduled) return true;
  const auto& user = UserData::Instance();
  if (!user) return false;
  // A last talk at 13:00 makes the next due at 14:00 that day; one at 15:00 adds 38 hours to
  // midnight, which is 14:00 the next day.
  const DateTime last = user->LobbyObjectData->GetInteractiveDialogueData(key)->latestInteractTime;
  // Back after two in the afternoon of the day of the last talk, or of the next day when it was later.
  const DateTime due = AppUtils::GetFlooredTime_Day(last).AddHours(last.Hour() < 14 ? 14 : 38);
  return AppUtils::GetGameTime() > due;
}

void DialogueInteractionObj::OnClicked() {
  if (key == Scheduled) {
    if (const auto& user = UserData::Instance()) {
      const int index = user->LobbyObjectData->GetInteractiveDialogueData(key)->index;
      // Index 7 would give 8, so it wraps to 5; the dialogue started below still uses the index
      // read before this update.
      user->LobbyObjectData->SetInteractiveDialogueIndex(key, index + 1 >= Talks ? RepeatFrom : index + 1);
      StartMapDialogue(FirstTalk + index);
      SetActive(false);
    }
  }
  StartTimer();
}
