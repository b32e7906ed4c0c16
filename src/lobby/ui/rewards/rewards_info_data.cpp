/*
 * Builds the list of rewards that a popup shows and reads it back as pictures and counts. The
 * constructors and converters end in Add, which appends an entry holding either an item type or a
 * finished picture. A picture is looked up while the list is built, but an item type becomes a
 * sprite only when its entry is read. Unknown names and unequal lists are logged rather than
 * thrown, so the list can be shorter than its source.
 */
#include "lobby/ui/rewards/rewards_info_data.h"

#include "base/format.h"
#include "framework/log/debug.h"
#include "ids/item_type.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/item_calculators.h"
#include "lobby/data/reward_data.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/ui/cooking_status.h"

// The four currency names are tested before the item types, so a name in both sets counts as a
// currency. The coin picture depends on the city that is current at this moment and is not looked
// up again later.
RewardsInfoData::RewardsInfoData(std::string_view item, int count) {
  AtlasConfig& atlas = AtlasConfig::Instance();
  if (item == CurrenciesData::Diamond) {
    Add(atlas.GetOnUIAtlas("Icon_Banknotes"), count);
  } else if (item == CurrenciesData::Energy) {
    Add(atlas.GetOnUIAtlas("icon_heart"), count);
  } else if (item == CurrenciesData::Coin) {
    Add(CookingStatus::MoneyIcon(CookingStatus::CurrentCityName()), count);
  } else if (item == CurrenciesData::huoli_wuqiong) {
    Add(atlas.GetShopIcon(item), count);
  } else if (const auto type = ParseEnum<ItemType>(item)) {
    Add(*type, count);
  } else {
    Debug::LogError(Format("RewardsInfoData: {0} is no item type", item));
  }
}

RewardsInfoData::RewardsInfoData(const std::vector<ItemType>& types, const std::vector<int>& counts) {
  AddPairs(types, counts, "RewardsInfoData quantity does not match! {0} != {1}");
}

RewardsInfoData::RewardsInfoData(const std::vector<Sprite>& sprites, const std::vector<int>& counts) {
  AddPairs(sprites, counts, "RewardsInfoData quantity not correct! {0} != {1}");
}

template <class T>
void RewardsInfoData::AddPairs(const std::vector<T>& rewards, const std::vector<int>& counts, const char* mismatch) {
  if (rewards.size() != counts.size()) Debug::LogError(Format(mismatch, rewards.size(), counts.size()));
  // Stops at the shorter list: three sprites with two counts give two entries, after the mismatch
  // was logged.
  for (size_t i = 0; i < std::min(rewards.size(), counts.size()); ++i) Add(rewards[i], counts[i]);
}

RewardsInfoData RewardsInfoData::GetRewardsInfo(const std::vector<std::string>& items, const std::vector<int>& counts) {
  // A table row with fewer counts than keys is a content slip: the sprite list keeps every key so that the
  // mismatch is logged below, and a missing count picks the key's plain picture instead of throwing.
  std::vector<Sprite> sprites;
  for (size_t i = 0; i < items.size(); ++i) {
    const auto* decoration = GameData::Find<GameData::LobbyObjectData>(items[i]);
    const Sprite own = decoration ? AtlasConfig::Instance().GetLobbyObject(decoration->RewardIconKey) : nullptr;
    // A key with no decoration row, or whose row has no lobby sprite, falls back to the shop
    // picture. A sprite is pushed even when it is null, since sprites and counts are paired by
    // index.
    sprites.push_back(own ? own : ShopDataUtils::TryGetSprite(items[i], i < counts.size() ? counts[i] : 0));
  }
  return {sprites, counts};
}

std::pair<Sprite, int> RewardsInfoData::operator[](int index) const {
  // An index out of range reads as an empty entry, so it logs and returns a null sprite with count
  // 0.
  const Entry entry = index >= 0 && index < Count() ? _entries[index] : Entry();
  const Sprite sprite = entry.Type != ItemType::None ? AtlasConfig::Instance().GetItemIcon(entry.Type) : entry.Picture;
  if (!sprite) Debug::LogError(Format("RewardsInfoData {0} Data Sprite null!", index));
  return {sprite, entry.Count};
}

int RewardsInfoData::Shown(int index) const {
  if (index < 0 || index >= Count()) return 0;
  const Entry& entry = _entries[index];
  return entry.Type == ItemType::None ? entry.Count : CalcItem::Paid(entry.Type, entry.Count);
}

RewardsInfoData RewardDataAssistant::ToRewardsInfoData(const RewardData& reward) {
  return ToRewardsInfoData(std::vector{reward});
}

RewardsInfoData RewardDataAssistant::ToRewardsInfoData(const std::vector<RewardData>& rewards) {
  RewardsInfoData shown;
  for (const RewardData& reward : rewards) {
    // Only this kind may be read as an ItemType; std::get throws when the variant holds something
    // else.
    if (reward.RewardType == LobbyRewardType::MissionGameItem) {
      shown.Add(std::get<ItemType>(reward.Reward), reward.Count);
    } else {
      shown.Add(AtlasConfig::Instance().GetIcon(reward), reward.Count);
    }
  }
  return shown;
}
