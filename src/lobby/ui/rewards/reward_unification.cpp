/*
 * Translates reward keys with counts into rewards of the lobby or of the cooking side.
 * SeparateReward makes that choice for one key; UnifyRewradInfo uses it to build icons and
 * captions, and IssueReward to grant. Both walk the keys in order and stop at the first one that
 * neither side knows.
 */
#include "base/format.h"
#include "ids/reward_info.h"
#include "lobby/data/item_calculators.h"
#include "lobby/data/reward_data.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"

namespace {

// The first match wins, so the order of the checks matters: a key that names both a currency and
// an item becomes the currency.
std::optional<RewardData> LobbyRewardOf(const std::string& key, int count) {
  if (const auto currency = ParseEnum<Currencies>(key)) return RewardData{LobbyRewardType::Currency, *currency, count};
  // The reward words of the tables and of the server's mails.
  if (key == "Coins") return RewardData{LobbyRewardType::Currency, Currencies::Coin, count};
  if (key == "Diamonds") return RewardData{LobbyRewardType::Currency, Currencies::Diamond, count};
  if (const auto item = ParseEnum<ItemType>(key)) return RewardData{LobbyRewardType::MissionGameItem, *item, count};
  if (GameData::Find<GameData::LobbyObjectData>(key)) return RewardData{LobbyRewardType::LobbyItem, key, count};
  if (key == "huoli_wuqiong") return RewardData{LobbyRewardType::huoli_wuqiong, key, count};
  return std::nullopt;
}

// Only boosters and gold carry the count; an avatar, a frame or a content item is granted as a
// single thing. Gold goes to the city that MaxCityName gives at the time of the call.
std::optional<RewardInfo> CookingRewardOf(const std::string& key, int count) {
  if (const auto booster = ParseEnum<BoosterName>(key)) return RewardInfo{.Boosters = {{*booster, count}}};
  if (const auto avatar = AvatarId::FromString(key); avatar != AvatarId::Empty()) return RewardInfo{.Avatar = avatar};
  if (const auto frame = AvatarFrame::FromString(key); !frame.IsEmpty()) return RewardInfo{.AvatarFrame = frame};
  if (CookingStatus::IsContentItem(key)) return RewardInfo{.ContentItem = key};
  if (key == "CookCityGold") return RewardInfo{.Price = PriceInfo::FromGold(CookingStatus::MaxCityName(), count)};
  return std::nullopt;
}

}  // namespace

// Fills at most one of the two results, and the lobby has precedence. Both are overwritten on each
// call, so callers can reuse the same variables in a loop without a reward from the previous key
// staying behind. An unknown key leaves both empty and returns false.
bool UIEventHandleManage::SeparateReward(const std::string& key, int count, std::optional<RewardData>& lobby,
                                         RewardInfo& cooking) {
  lobby = LobbyRewardOf(key, count);
  const std::optional<RewardInfo> found = lobby ? std::nullopt : CookingRewardOf(key, count);
  cooking = found.value_or(RewardInfo());
  return lobby || found;
}

std::vector<UIEventHandleManage::RewardDisplay> UIEventHandleManage::UnifyRewradInfo(
    const std::vector<std::string>& keys, const std::vector<int>& counts) {
  std::vector<RewardDisplay> shown;
  std::optional<RewardData> lobby;
  RewardInfo cooking;
  for (size_t i = 0; i < keys.size() && SeparateReward(keys[i], counts.at(i), lobby, cooking); ++i) {
    for (const PrizeRow& row : GetCookRewardInfo(cooking)) shown.push_back({row.Icon, row.Caption()});
    if (!lobby) continue;
    const auto* item = std::get_if<ItemType>(&lobby->Reward);
    // Mission items show the number that CalcItem::Paid gives, not the raw count; other lobby
    // rewards show the count as it came.
    const int count = lobby->RewardType == LobbyRewardType::MissionGameItem && item
                          ? CalcItem::Paid(*item, lobby->Count)
                          : lobby->Count;
    shown.push_back({AtlasConfig::Instance().GetIcon(*lobby), ToText(count)});
  }
  return shown;
}

// Grants as it goes. With a known key, an unknown one and another known one, the first is granted,
// the last is not, and the result is false. An empty list returns true. `where` reaches only the
// cooking side; lobby rewards are booked as MailBox.
bool UIEventHandleManage::IssueReward(const std::vector<std::string>& keys, const std::vector<int>& counts,
                                      const std::string& where) {
  std::optional<RewardData> lobby;
  RewardInfo cooking;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!SeparateReward(keys[i], counts.at(i), lobby, cooking)) return false;
    CookingStatus::ApplyReward(cooking, where);
    if (lobby) RewardController::Instance()->GetReward(*lobby, AnalyticsController::EarnedBy::MailBox);
  }
  return true;
}
