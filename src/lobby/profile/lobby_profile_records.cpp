// The lobby's records in the profile, and what the lobby mends in a profile that is read.

#include <memory>
#include <string>

#include "boot/profile/profile_record.h"
#include "boot/profile/profile_records.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "engine/localization/localization.h"
#include "lobby/board/records/feature_records.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/delivery/i2_loader.h"
#include "lobby/economy/energy_buff_local.h"
#include "lobby/features/cook_ad/cook_ad_local.h"
#include "lobby/features/flower_garden/flower_board_quest_local.h"
#include "lobby/features/flower_garden/flower_garden_local.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/passes/season_pass_local.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/quests/quest_pass_rate_data_local.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/vip/piggy_bank_data_local.h"
#include "lobby/guide/guide_local.h"
#include "lobby/guide/navigation_info.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_data_local.h"
#include "lobby/shop/ads/time_skip_reward_ad_local.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_local.h"
#include "lobby/story/dialogue_data_local.h"

namespace {

using ProfileRecords::Registration;

// Each constant below ties a member of UserData to a name as the program starts; nothing refers to
// the constants themselves. The text repeats the member's name, not the constant's: MapRecord
// carries "MapData". A new record of the lobby needs a line of its own here.
const Registration<&UserData::Inventory> InventoryRecord{"Inventory"};
const Registration<&UserData::Quest> QuestRecord{"Quest"};
const Registration<&UserData::Shop> ShopRecord{"Shop"};
const Registration<&UserData::Tutorial> TutorialRecord{"Tutorial"};
const Registration<&UserData::MapData> MapRecord{"MapData"};
const Registration<&UserData::EventDataLocal> LocalEventRecord{"EventDataLocal"};
const Registration<&UserData::DialogueData> DialogueRecord{"DialogueData"};
const Registration<&UserData::PurchaseData> PurchaseRecord{"PurchaseData"};
const Registration<&UserData::LobbyObjectData> LobbyObjectRecord{"LobbyObjectData"};
const Registration<&UserData::PiggyBankData> PiggyBankRecord{"PiggyBankData"};
const Registration<&UserData::PurchaseGroupDataLocal> PurchaseGroupRecord{"PurchaseGroupDataLocal"};
const Registration<&UserData::QuestPassRateDataLocal> QuestPassRateRecord{"QuestPassRateDataLocal"};
const Registration<&UserData::DictBoardLocals> BoardsRecord{"DictBoardLocals"};
const Registration<&UserData::FlowerGardenLocal> FlowerGardenRecord{"FlowerGardenLocal"};
const Registration<&UserData::FlowerBoardQuestLocal> FlowerQuestRecord{"FlowerBoardQuestLocal"};
const Registration<&UserData::TimeSkipRewardAdLocal> TimeSkipAdRecord{"TimeSkipRewardAdLocal"};
const Registration<&UserData::LobbyEventLocal> LobbyEventRecord{"LobbyEventLocal"};
const Registration<&UserData::SeasonPass> SeasonPassRecord{"SeasonPass"};
const Registration<&UserData::PeriodicalEventLocal> PeriodicalEventRecord{"PeriodicalEventLocal"};
const Registration<&UserData::EnergyBuff> EnergyBuffRecord{"EnergyBuff"};
const Registration<&UserData::ProductBuff> ProductBuffRecord{"ProductBuff"};
const Registration<&UserData::CookAdLocal> CookAdRecord{"CookAdLocal"};
const Registration<&UserData::NavigationInfo> NavigationRecord{"NavigationInfo"};

constexpr int BoardExpansionQuest = 1010;
// How many of the inventory's places belong to the starter pack; Repair moves this many from one
// count to the other.
constexpr int StarterPackSlots = 5;

// Changes the items in place through their pointers, so each keeps its position and its other
// values. Empty places are null and are skipped. It only walks the list, so board columns, the
// stack and the inventory can all be passed.
void ReplaceRetiredItems(const auto& items) {
  for (const std::shared_ptr<MergeItemLocal>& item : items) {
    if (item && item->ItemType == ItemType::Emptyzhongzi_xiaodai_04) item->ItemType = ItemType::xian_01;
  }
}

// Expects Quest, Shop and Tutorial to exist, as it uses them unchecked. It runs on every read, so
// each mend must do nothing to a profile already mended.
void Repair(UserData& user) {
  // A negative value means not yet decided. From -1, a player who has completed quest 1010 gets 1
  // and one counted purchase of the expansion, another gets 0. Neither is negative, so a later
  // read does not count the purchase twice.
  if (user.MainBoardForceExpand.Value() < 0) {
    const bool hasExpanded = user.Quest->Completed.Contains(BoardExpansionQuest);
    user.MainBoardForceExpand = hasExpanded ? 1 : 0;
    if (hasExpanded && DataShop::GetData("BoardExpand_0")) user.Shop->AddPurchaseCount("BoardExpand_0");
  }
  // AfterRead has created the main board by now, so a new profile passes through here as well.
  if (const auto board = user.DictBoardLocals.GetOr(MergeBoardIdent::Main)) {
    for (const auto& column : board->BoardItems.StoredValue()) ReplaceRetiredItems(column);
    ReplaceRetiredItems(board->Stack);
    ReplaceRetiredItems(user.Inventory);
  }
  // A save from before the guide was recorded: a player with progress is past the board's first lesson, and the
  // new player's scripted products would replace the board's own chances for them.
  if (user.Tutorial->IsEmpty() && (user.Level.Value() > 1 || !user.Quest->Completed.empty())) {
    user.Tutorial->SkipBoardLesson();
  }
  // For packs bought before their places were counted apart. With 12 places and 0 from the pack,
  // the counts become 7 and 5, so the total stays 12; as 5 is not 0, the next read moves nothing.
  if (user.ShopPurchaseCount("StarterPack_0") >= 1 && user.InventoryAmountStarterPack.Value() == 0) {
    user.InventoryAmountStarterPack = StarterPackSlots;
    user.InventoryAmount = user.InventoryAmount.Value() - StarterPackSlots;
  }
}

// The order matters: records absent from the save are created first, because Migrate, Repair and
// later BecomingCurrent use them without a check.
void AfterRead(UserData& user, bool revised) {
  if (!user.PurchaseData) user.PurchaseData = std::make_shared<PurchaseDataLocal>();
  if (!user.PurchaseGroupDataLocal) user.PurchaseGroupDataLocal = std::make_shared<PurchaseGroupDataLocal>();
  if (!user.EventDataLocal) user.EventDataLocal = std::make_shared<EventDataLocal>();
  user.EventDataLocal->Migrate();
  // Called for its effect alone: it creates the main board if the profile has none.
  user.Board(MergeBoardIdent::Main);
  // Only ever set here, never cleared: reading a profile that was not revised leaves the mark as
  // it was.
  if (revised) Controller_Advent_Calendar::IsOldPlayer() = true;
  Repair(user);
}

void BecomingCurrent(UserData& user) {
  // A language that comes in a bundle of its own has no texts, and so cannot be chosen, until it is loaded.
  const std::string& saved = user.Settings->SelectedLanguage;
  // With no language chosen, the current one is loaded but not set, so the player's choice stays
  // open.
  I2Loader::Load(saved.empty() ? Localization::Language() : saved, true);
  if (!saved.empty()) Localization::SetLanguage(saved);
  // Relies on AfterRead having made PurchaseData.
  user.PurchaseData->CalcVip();
}

// The constant exists only so that its initialiser runs at start-up and puts both hooks in place
// before any profile is read.
const bool HooksRegistered = [] {
  ProfileHooks& hooks = ProfileRecords::Hooks();
  hooks.AfterRead = AfterRead;
  hooks.BecomingCurrent = BecomingCurrent;
  return true;
}();

}  // namespace

int UserData::CompletedQuestCount() const { return Quest->Completed.Count(); }

// An entry unknown to the shop's table counts as never bought, which also keeps Repair from moving
// the starter pack's places.
int UserData::ShopPurchaseCount(std::string_view key) const {
  // Tables of a test may lack the entry, and a profile must load all the same.
  return DataShop::GetData(key) ? Shop->GetPurchaseCount(std::string(key)) : 0;
}

// Asking for a board can change the profile: one that does not exist yet is created and stored, so
// the result can be used without a null check. The identity is written on every call, so a board
// that was already stored also agrees with the key it is kept under.
std::shared_ptr<MergeBoardLocal> UserData::Board(MergeBoardIdent ident) {
  if (!DictBoardLocals.GetOr(ident)) DictBoardLocals.Set(ident, MergeBoardLocal::CreateFirst(ident));
  const auto board = DictBoardLocals.At(ident);
  board->BoardIdent = ident;
  return board;
}
