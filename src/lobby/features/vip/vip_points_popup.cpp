/*
 * Shows the VIP points just gained and hides itself after `_seconds`. SetShowInfo fills the texts
 * and starts the timer, and `_passing` stays true until it ends.
 */
#include "lobby/features/vip/vip_points_popup.h"

#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/features/vip/vip_level_data.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(VIPPointsPopup);

void VIPPointsPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Points", _points).Required();
  f("Level", _level).Required();
  f("Seconds", _seconds);
}

void VIPPointsPopup::SetShowInfo(int points) {
  AppUtils::TermFormat(_points, "VipPoint_Gained", points);
  AppUtils::TermFormat(_level, "VipPoint_Level", VipLevelData::GetVIPLevel());
  // The earlier timer must go first, or it would clear `_passing` and hide the new note too soon.
  _hiding.Cancel();
  _passing = true;
  _hiding = HideLater();
  if (const auto hub = UIEventHandleManage::Instance()) hub->FlyVIP().Forget();
}

Task<> VIPPointsPopup::HideLater() {
  co_await Wait::Seconds(_seconds);
  _passing = false;
  Hide();
}

void VIPPointsPopup::ShowOver() {
  if (!_passing) return;
  // The timer is not restarted, so the note still goes at its original deadline.
  Show(true);
  GetTransform().SetAsLastSibling();
}
