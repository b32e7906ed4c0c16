#pragma once

#include <string>
#include <string_view>

class Transform;

/// How a pass step's reward is drawn, in the season's steps and in a seasonal event's pass alike.
namespace PassRewardLook {

inline constexpr float SizeIcon = 150, SizeLobby = 330, SizeGoldJewel = 300;

/// The edge of the reward picture's frame: decorations and coin or gem heaps carry their own margins.
float FrameEdge(std::string_view reward);
/// Endless energy is counted in minutes, so it reads as a time; anything else as "x5".
std::string CountText(std::string_view reward, int amount);
/// The slot's answer to a tap while its reward cannot be taken.
void Shake(Transform& slot);

}  // namespace PassRewardLook
