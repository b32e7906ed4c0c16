#pragma once

#include <optional>
#include <vector>

#include "base/enum.h"
#include "ids/item_type.h"
#include "lobby/board/records/board_chance.h"

DECLARE_NAMED_ENUM(LobbyEvent);
namespace GameData {
struct LobbyEventMissiongameEarnData;
}

/// Decides which event items an action on the board drops while seasonal events run.
namespace MissionGameEventManager {

enum class CreateType { Merge, Product, SelfProduct, FlowerMysteryPouchProduct, FlowerPouchProduct };
using EarnData = GameData::LobbyEventMissiongameEarnData;

/// At most one for each running event. `fromType` is the producer, and `newItemType` the result of a merge. The
/// rolls are the board's.
std::vector<ItemType> GetRandomCreates(CreateType kind, ItemType fromType, ItemType newItemType, BoardChance chance);
/// The roll of the first event that can drop anything, alone.
std::optional<ItemType> GetRandomCreate(CreateType kind, ItemType fromType, ItemType newItemType, BoardChance chance);
/// Whether this event drops an item for the action; `earnData` is the table that decided.
bool IsRandomCreate(CreateType kind, LobbyEvent event, ItemType fromType, ItemType newItemType,
                    const EarnData*& earnData, BoardChance chance);
float GetRatioFromEarnData(CreateType kind, ItemType fromType, ItemType newItemType, const EarnData* table);
ItemType GetItemType(CreateType kind, ItemType newItemType, const EarnData& table, BoardChance chance);
/// The event whose points the items of the chain carry; the summer shells carry none, as they outlive their season.
std::optional<LobbyEvent> GetEventFromItemCategory(ItemCategory chain);
std::optional<LobbyEvent> GetEventFromItem(ItemType type);
/// The coins that it becomes once that event is over.
ItemType GetExpireReplace(ItemType type);

}  // namespace MissionGameEventManager
