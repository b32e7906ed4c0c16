/*
 * Passes sounds, the no-space notice and a light vibration on to the player. A sound is dropped
 * when there is no sound controller, and the haptic setting is read anew at each pulse.
 */
#include "lobby/board/logic/board_feedback.h"

#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "platform/device.h"
#include "utils/lobby/term_format.h"

void BoardFeedback::Play(SFX sound) {
  if (const auto player = GameSoundController::Instance()) player->PlaySfx(sound);
}

void BoardFeedback::ToastNoSpace() { BubbleupNoticeView::Toast(AppUtils::TermFormat("SpaceNotEnough_Tips_01")); }

void BoardFeedback::Pulse() {
  if (UserData::Instance()->Settings->OptionHaptic.Value()) Device::Current().Vibrate(HapticStrength::Light);
}
