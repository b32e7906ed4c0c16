/*
 * Gives one pass reward, known by its string name, its frame size and its caption, and shakes the
 * slot that refuses a tap; nothing is kept between calls.
 */
#include "lobby/features/passes/views/pass_reward_look.h"

#include "base/format.h"
#include "economy/game_data.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "lobby/data/rows/decoration_rows.h"
#include "utils/lobby/time_util.h"

namespace PassRewardLook {

float FrameEdge(std::string_view reward) {
  if (GameData::Find<GameData::LobbyObjectData>(reward)) return SizeLobby;
  return reward == "Coin" || reward == "Diamond" ? SizeGoldJewel : SizeIcon;
}

std::string CountText(std::string_view reward, int amount) {
  return reward == "huoli_wuqiong" ? TimeUtil::ToDayTimeString(TimeSpan::FromMinutes(amount)) : Format("x{0}", amount);
}

void Shake(Transform& slot) {
  // Without this, quick taps would run several shakes on one slot at once.
  Tween::KillOn(&slot.GetObject(), true);
  Tween::ShakePosition(&slot, 10, 0.5f);
}

}  // namespace PassRewardLook
