#pragma once

#include <string>
#include <string_view>

#include "analytics/reasons.h"
#include "base/geometry.h"
#include "engine/render/sprite.h"
#include "lobby/data/reward_data.h"

/// Reward keys, by which the tables name what they give: a currency word, "huoli_wuqiong", the key of a decoration or
/// a profile picture, or an item type's exact name. Any other key throws `ArgumentException`.
namespace ShopDataUtils {

/// Event points fly from `position`.
LobbyRewardType TryGetItem(std::string_view key, int count, Vector3 position, AnalyticsController::EarnedBy source,
                           bool sound);
inline LobbyRewardType TryGetItem(std::string_view key, int count, AnalyticsController::EarnedBy source, bool sound) {
  return TryGetItem(key, count, Vector3(), source, sound);
}
Sprite TryGetSprite(std::string_view key, int count);
Sprite TryGetSprite_Shop(std::string_view key, int count);

/// These three never throw.
std::string TryGetText(std::string_view key, int count);
bool IsLobbyEventXP(std::string_view key);
void PlayGetSound(std::string_view key);

}  // namespace ShopDataUtils

/// A reward key or an item type with a count, as the popups of events list them.
struct RewardItemInfo {
  RewardItemInfo() = default;
  RewardItemInfo(std::string_view key, int count);
  void Describe(Fields& f);

  void GetReward(AnalyticsController::EarnedBy source) const;
  Sprite GetIcon() const;

  /// Only one of these two is set.
  ItemType itemType = ItemType::None;
  std::string item;
  int itemCount = 0;
};
