/*
 * Reads the text columns of a quest row into typed needs and rewards. An unknown id yields an
 * empty or absent result, but a malformed row throws, so a mistake in the table surfaces instead
 * of silently changing a price or a payout. Needs pass name by name through `Resolve`, rewards
 * through `RewardData::Parse`. Nothing is cached: every call reads the row again.
 */
#include "lobby/features/quests/quest_data.h"

#include <array>

#include "base/enum.h"
#include "base/exception.h"
#include "base/strings.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"

namespace {

// Keys match exactly and one way. Several areas may share a group, as "KioskLeft" and "KioskRight"
// share "Kiosk", and an area that is not listed gets none.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> AreaKeyMap{{
    {"CentralRoad", "MapWinery"},
    {"Pool", "Terrarium"},
    {"KioskLeft", "Kiosk"},
    {"KioskRight", "Kiosk"},
    {"OrchardFrontGate", "LemonOrchard"},
    {"OrchardBackGate", "LemonOrchard"},
    {"LemonOrchard_1", "LemonOrchard"},
    {"LemonOrchard_2", "LemonOrchard"},
    {"FlowerGardenEvent", "FlowerGarden"},
    {"FlowerGardenCustom", "FlowerGardenCustom"},
    {"MazeRoad", "MazeGarden"},
    {"MansionCentralStatue", "Mansion"},
    {"MansionRightGazebo", "Mansion"},
    {"MansionLeftPool", "Mansion"},
    {"MansionOutside", "Mansion"},
    {"MainsionBackGarden", "Mansion"},
}};

}  // namespace

// Items are tried first, so a name known as both counts as an item. The field that does not apply
// stays `None`, which tells callers the kind.
QuestData::QuestItemData QuestData::Resolve(std::string_view name) {
  if (DataItem::FindDataByName(name)) return {.item = DataItem::GetItemType(name)};
  if (const auto currency = ParseEnum<Currencies>(name)) return {.currency = *currency};
  throw FormatException("A quest needs " + std::string(name) + ", which is neither an item nor a currency");
}

std::vector<QuestData::Need> QuestData::GetNeedItem(int id) {
  std::vector<Need> needs;
  const auto* row = GetData(id);
  if (!row) return needs;
  for (size_t i = 0; i < row->NeedItem.size(); ++i) {
    // Names and counts pair by position. Three names with two counts throw at index 2, while
    // surplus counts are ignored.
    if (i >= row->NeedItemCount.size()) throw FormatException("Quest " + std::to_string(id) + " lacks a count");
    needs.emplace_back(Resolve(row->NeedItem[i]), row->NeedItemCount[i]);
  }
  return needs;
}

std::optional<std::vector<RewardData>> QuestData::GetReward(int id) {
  const auto* row = GetData(id);
  if (!row || row->Reward.empty()) return std::nullopt;
  std::vector<RewardData> rewards;
  // Each entry reads "name-count": "X-5" gives name "X" and count 5, and parts after the second
  // are ignored. One entry may parse into several rewards, hence the inner loop.
  for (const std::string& text : row->Reward) {
    const auto parts = Strings::Split(text, '-');
    const auto count = parts.size() >= 2 ? Strings::TryParseInt(parts[1]) : std::nullopt;
    if (!count) throw FormatException("Quest " + std::to_string(id) + " has the reward " + text);
    for (RewardData& reward : RewardData::Parse({std::string(parts[0])}, {*count})) rewards.push_back(reward);
  }
  return rewards;
}

std::optional<std::string> QuestData::TryGetAreaKey(std::string_view areaKey) {
  for (const auto& [area, group] : AreaKeyMap) {
    if (area == areaKey) return std::string(group);
  }
  return std::nullopt;
}

int QuestData::StarPrice(const GameData::QuestData& row) {
  // A quest without needs has no entry 0, and costs nothing.
  return row.NeedItemCount.empty() ? 0 : row.NeedItemCount.front();
}
