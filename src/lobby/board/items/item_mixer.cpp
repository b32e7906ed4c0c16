/*
 * Draws what a mixer asks for, and counts what it is fed. Needs are drawn once and kept in the
 * item's record next to the fed counts, so both questions and feeding work on the same two maps.
 */
#include "lobby/board/items/item_mixer.h"

#include <algorithm>

#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/records/feature_records.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"

std::shared_ptr<MixerLocal> ItemMixer::CreateMixerLocalData(const GameData::ItemMixerData& data, BoardChance chance) {
  // Every candidate draws its own key, so each is as likely as any other to lead; a run of random swaps would
  // favour the first.
  std::vector<std::pair<float, std::pair<ItemType, int>>> keyed;
  for (const auto& candidate : DataItem::Parser(data.NeedItem, data.NeedCount)) {
    keyed.emplace_back(chance.Value(), candidate);
  }
  std::ranges::stable_sort(keyed, {}, [](const auto& entry) { return entry.first; });
  // The lowest keys win: if three candidates draw 0.7, 0.2 and 0.5 and the range gives 2, the
  // second and third stay. An empty list stays empty.
  keyed.resize(std::min<size_t>(keyed.size(), chance.Range(1, MaxCount + 1)));
  std::vector<std::pair<ItemType, int>> needs;
  for (const auto& entry : keyed) needs.push_back(entry.second);
  // Back in type order, so the counts below are not drawn in the order of the keys.
  std::ranges::sort(needs);
  auto mixer = std::make_shared<MixerLocal>();
  for (const auto& [type, most] : needs) mixer->NeedItem.Set(type, chance.Range(1, most + 1));
  return mixer;
}

ItemMixer::ItemMixer(ItemContent& item, const GameData::ItemMixerData& data) : ItemFeature(item), _data(data) {
  // A record that already has needs keeps them, along with its progress.
  if (!Local().Mixer) Local().Mixer = CreateMixerLocalData(data, Board().Data->Chance());
}

ItemType ItemMixer::MergeItemType() const { return DataItem::GetItemType(_data.Merge); }

bool ItemMixer::PossibleMixer(ItemType type) const {
  // A type in neither map compares two equal defaults and is refused.
  return Local().Mixer->MixerItem.GetOr(type) < Local().Mixer->NeedItem.GetOr(type);
}

std::vector<ItemMixer::Need> ItemMixer::GetInfo() const {
  const MixerLocal& mixer = *Local().Mixer;
  std::vector<Need> needs;
  for (const auto& [type, wanted] : mixer.NeedItem) needs.push_back({type, mixer.MixerItem.GetOr(type), wanted});
  return needs;
}

// Only counts. Taking away the fed item and creating the result are left to the caller. With needs
// of two A and one B, the first A and the second A give `Taken`, a third A `Refused`, and then B
// `Complete`.
ItemMixer::Feed ItemMixer::TryMixer(ItemType type) {
  if (!PossibleMixer(type)) return Feed::Refused;
  auto& fed = Local().Mixer->MixerItem;
  fed.Set(type, fed.GetOr(type) + 1);
  const bool isShort = std::ranges::any_of(GetInfo(), [](const Need& need) { return need.Current < need.Wanted; });
  return isShort ? Feed::Taken : Feed::Complete;
}
