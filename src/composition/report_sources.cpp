/*
 * Collects what analytics reports say about the player, reading the loaded profile, the data
 * tables and the feature controllers at the moment of the call. Methods that go through
 * CurrentProfile throw when no profile is loaded; many others return an empty optional, zero or
 * default facts when their source is absent, so reports can be built before the lobby exists. A
 * few methods write to the live profile, and those changes are not saved until SaveProfile or
 * another save runs.
 */
#include "analytics/report_sources.h"

#include <algorithm>

#include "analytics/app_event_data_local.h"
#include "analytics/report.h"
#include "base/format.h"
#include "base/ordered_map.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_purchases.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/item_data_utils.h"
#include "lobby/features/flower_garden/flower_garden_local.h"
#include "lobby/features/friends/friends_controller.h"
#include "lobby/features/guild/guild_controller.h"
#include "lobby/features/guild/guild_id_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/event_quest_data.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/local_events/local_event_dialogue_controller.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/features/vip/vip_level_data.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/billing/billing_helper.h"
#include "lobby/shop/billing/in_app_catalogue.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "social/social_records.h"

namespace {

// Turns a missing profile into an exception rather than a null dereference. Callers that may run
// before loading should ask HasProfile first. The reference doesn't keep the profile alive, so it
// is meant for use within the call.
UserData& CurrentProfile() {
  if (!UserData::Instance()) throw NullReferenceException("No profile is loaded");
  return *UserData::Instance();
}

}  // namespace

std::unique_ptr<ReportSources> ReportSources::CreateDefault() { return std::make_unique<ReportSources>(); }

bool ReportSources::HasProfile() const { return UserData::Instance() != nullptr; }

// GameInstaller binds the save controller eagerly along with the rest of the lobby, so its
// presence serves as the sign that the lobby has been composed. A profile can be loaded without
// it.
bool ReportSources::HasOpenedLobby() const { return UserProfileSaveController::Instance() != nullptr; }

ReportSources::PlayerFacts ReportSources::Player() const {
  const UserData& user = CurrentProfile();
  // Designated initialisers have to follow the order in which PlayerFacts declares its fields, so
  // a new field goes in at the matching place.
  return {.Level = user.Level.Value(),
          .Gold = user.Gold.Value(),
          .Jewel = user.Jewel.Value(),
          .Star = user.Star.Value(),
          .Energy = user.Energy.Value(),
          .EventCoin = user.EventCoin.Value(),
          .VipPoint = user.VipPoint.Value(),
          .CompletedQuests = user.CompletedQuestCount(),
          .FirstAccessDate = user.FirstAccessDate,
          .LastLoginTime = user.LastLoginTime,
          .MainBoardForceExpand = user.MainBoardForceExpand.Value(),
          .HelpShiftConversations = user.HelpShiftConversationStartedCount,
          .RegAppVersion = user.RegAppVersion,
          .NickName = user.ProfileData->NickName.Value(),
          .ProfileChanges = user.ProfileData->profileChangeCount.Value(),
          .NicknameChanges = user.ProfileData->nickNameChangeCount.Value(),
          .Friends = static_cast<int>(user.FriendsData->MyList.size()),
          .IsFullOfFriends = user.FriendsData->AppEventData.FullOfFriendsType != 0};
}

// Though the method is const, it gives write access: counters raised through this reference change
// the live profile.
AppEventDataLocal& ReportSources::Counters() const { return *CurrentProfile().AppEventData; }

int ReportSources::ShopPurchaseCount(std::string_view shopKey) const {
  return CurrentProfile().ShopPurchaseCount(shopKey);
}

// Returns the old flag and sets it to 1 in one step. With 0 stored, the first call returns 0 and
// the next returns 1, so the caller can tell the first play from later ones.
int ReportSources::MarkFirstPlay() { return std::exchange(CurrentProfile().IsFirstPlay, 1); }

void ReportSources::SetLastLoginTime(DateTime utc) { CurrentProfile().LastLoginTime = utc; }

void ReportSources::SaveProfile() {
  // Without a save controller, as before the lobby opens, this does nothing and changes stay in
  // memory.
  if (const auto saver = UserProfileSaveController::Instance()) saver->Save(true);
}

std::string ReportSources::SavedCookingGoldInfo() const { return UserDataExtension::GetAllGoldInfo(); }

ReportSources::PaymentFacts ReportSources::Payments() const {
  PaymentFacts facts;
  const auto& user = UserData::Instance();
  // Without a profile the report gets the default facts instead of an exception, unlike Player.
  if (!user) return facts;
  const ShopLocal& shop = *user->Shop;
  facts.IsPayUser = shop.IsPayUser;
  // An item never recorded and one cleared by ClearLastPayItem both come out as empty text.
  facts.LastPayItem = shop.LastPayItem.value_or("");
  facts.LastPayTime = shop.LastPayTime;
  facts.PayCount = shop.PayCount;
  facts.LastPayJewel = shop.LastPayJewel;
  facts.LastPayCoin = shop.LastPayCoin;
  // This record can be absent, in which case the total keeps its default. It is separate from
  // TotalUSD below, which comes from the purchase data, so the two needn't agree.
  if (shop.UsdSpentDataLocal) facts.TotalUSDSpent = shop.UsdSpentDataLocal->TotalUSDSpent;
  facts.TotalPayCount = user->PurchaseData->TotalPayCount();
  facts.TotalUSD = user->PurchaseData->TotalUSD;
  facts.IsPurchasedSubscribe = user->PurchaseData->IsPurchasedSubscribe();
  return facts;
}

void ReportSources::ClearLastPayItem() {
  // Stores empty text rather than resetting the optional; Payments reports both alike. The other
  // payment fields stay as they are.
  if (const auto& user = UserData::Instance()) user->Shop->LastPayItem = "";
}

int ReportSources::PurchaseGroup() const { return ShopController::GetCurrentMaxPurchasedPriceDaily(); }

bool ReportSources::OwnsBoardExpansion() const {
  const auto& user = UserData::Instance();
  return user && user->Shop->CheckBoardExpand();
}

std::optional<ReportSources::ShopEntryFacts> ReportSources::ShopEntry(std::string_view shopKey) const {
  // An unknown key gives no entry, so the caller can tell it from an entry whose price is zero.
  const auto data = DataShop::GetData(shopKey);
  if (!data) return std::nullopt;
  return ShopEntryFacts{data->Key, data->InAppUSD, data->ServerPurchaseType};
}

std::optional<ReportSources::PricedProduct> ReportSources::InAppProduct(std::string_view shopKey) const {
  const auto* row = GameData::Find<GameData::Shop_InAppData>(shopKey);
  return row ? std::optional(PricedProduct{row->Key, row->InAppUSD, row->ItemKey}) : std::nullopt;
}

std::string ReportSources::ShopKeyOf(std::string_view productId) const { return DataShop::InappKeyToKey(productId); }

std::optional<ReportSources::PricedProduct> ReportSources::CookingProduct(std::string_view productId) const {
  const auto& purchases = Controller_Purchases::Instance();
  const auto* purchase = purchases ? purchases->GetPurchaseByProductId({std::string(productId)}, true) : nullptr;
  // Gives the price tier in the place where InAppProduct gives the dollar price, and leaves the
  // item key at its default.
  return purchase ? std::optional(PricedProduct{purchase->Name, purchase->PriceTier}) : std::nullopt;
}

std::string ReportSources::IsoCurrencyCode(std::string_view shopKey) const {
  const auto& billing = BillingController::Instance();
  if (!billing) return {};
  // Billing knows products by their store key, so the shop key is first translated through the
  // lobby catalogue. The first matching row decides; without a match the result is empty text.
  for (const InAppCatalogueRow& row : InAppCatalogue::LobbyRows()) {
    if (row.Key == shopKey) return billing->GetIsoCurrencyCode(row.InAppKey);
  }
  return {};
}

std::string ReportSources::OrderIdOf(std::string_view receipt) const { return BillingHelper::TryGetOrderId(receipt); }

std::optional<std::string> ReportSources::CookingGoldInfo() const {
  // No controller gives no value at all, which a report can tell apart from a controller that
  // returns empty text.
  if (!Controller_Balance::Instance()) return std::nullopt;
  return Controller_Balance::Instance()->GetAllGoldInfo();
}

int ReportSources::CookingGold(std::string_view city) const {
  // Here a missing controller and a city without gold both read as 0; check CookingGoldInfo where
  // the difference matters.
  return Controller_Balance::Instance() ? Controller_Balance::Instance()->GetGold(city) : 0;
}

std::optional<float> ReportSources::CameraZoom() const {
  const CameraController* camera = CameraController::Main();
  // Empty when there is no main camera, so that no made-up zoom is reported.
  return camera ? std::optional(camera->ZoomValue().Value()) : std::nullopt;
}

std::optional<ReportSources::QuestFacts> ReportSources::Quest(int id) const {
  const GameData::QuestData* row = QuestData::GetData(id);
  if (!row) return std::nullopt;
  return QuestFacts{row->AreaGroupKey, row->NeedItemCount, row->RepeatType, row->CityKey, row->Desc};
}

std::optional<int> ReportSources::QuestAreaCount() const {
  const auto quests = QuestController::Instance();
  if (!quests) return std::nullopt;
  const auto groups = quests->GetQuestGroupDatas();
  // Counts groups with an area key, not distinct keys: groups keyed "park", "", "pier" and "park"
  // give 3.
  return static_cast<int>(
      std::ranges::count_if(groups, [](const QuestGroup& group) { return !group.AreaKey.empty(); }));
}

std::pair<int, int> ReportSources::AreaCompleteProgress(std::string_view areaKey) const {
  const auto quests = QuestController::Instance();
  // The pair is total first, then cleared. Without a quest controller both are 0, so guard against
  // a zero total before dividing.
  return quests ? quests->GetAreaCompleteProgress(std::string(areaKey)) : std::pair(0, 0);
}

std::optional<ReportSources::ItemFacts> ReportSources::Item(ItemType type) const {
  const GameData::ItemData* item = DataItem::GetData(type);
  if (!item) return std::nullopt;
  ItemFacts facts{.Name = item->Name};
  // An item without tap data keeps the default for Tapped. The values go in as gold, experience
  // and event experience, in that order.
  if (const GameData::ItemTapData* tap = item->ItemTap.Get()) facts.Tapped = {tap->Gold, tap->XP, tap->Event_XP};
  return facts;
}

// Counts the free cells of the saved board or, if none is saved, of the board the player would
// start with. The starting board is built just for counting and isn't stored in the profile. It
// needs a loaded profile even for a new board.
int ReportSources::EmptyCells(MergeBoardIdent board) const {
  const auto empty = [](const MergeBoardLocal& local) {
    int count = 0;
    for (int x = 0; x < local.BoardItems.Width(); ++x) {
      // Contains ends each column, so the height is never asked for. The negation adds 1 for an
      // empty cell and 0 for a taken one: a 3 by 2 board holding 4 items gives 2.
      for (int y = 0; local.BoardItems.Contains(x, y); ++y) count += !local.BoardItems.At(x, y);
    }
    return count;
  };
  // What a board that its table doesn't describe starts with.
  constexpr int CellsOfNewBoard = 8 * 7;
  const auto* saved = CurrentProfile().DictBoardLocals.Find(board);
  // An entry can exist with a null board, so both the entry and what it points to are tested.
  if (saved && *saved) return empty(**saved);
  const auto initial = MergeBoardLocal::CreateBoard(board);
  return initial ? empty(*initial) : CellsOfNewBoard;
}

MergeBoardIdent ReportSources::Board() const { return MergeBoardController::OpenBoard(); }

bool ReportSources::IsBoardScreenShown() const {
  const auto screens = ScreenController::Instance();
  // No screen controller means no screen is up, which counts as not shown.
  return screens && screens->ScreenState().Value() == ScreenState::MissionGame;
}

ReportSources::LocalEventFacts ReportSources::LocalEvent() const {
  const auto user = UserData::Instance();
  // Without a profile all the facts stay at their defaults.
  if (!user) return {};
  const EventDataLocal& record = *user->EventDataLocal;
  LocalEventFacts facts;
  facts.EventKey = record.EventKey.Value();
  facts.OpenTime = record.OpenTime.Value();
  facts.IsProgress = record.IsProgress();
  facts.Board = LocalEventController::GetBoardIdent(facts.EventKey);
  // The quest record may be absent, in which case nothing has been completed.
  facts.CompletedQuests = record.Quest ? record.Quest->Completed.Count() : 0;
  // Past dialogue quests come from a controller rather than the record, so without it this field
  // keeps its default although the others are filled.
  if (const auto dialogue = LocalEventDialogueController::Instance())
    facts.PastClearDialogueQuests = dialogue->GetPastClearQuests();
  facts.LemonActivityNum = record.LemonActivityNum;
  facts.CurrentLemonActivityId = record.CurrentLemonActivityId;
  return facts;
}

int ReportSources::PastCompleteCount(std::string_view eventKey) const {
  const auto user = UserData::Instance();
  return user ? user->EventDataLocal->GetPastCompleteCount(std::string(eventKey)) : 0;
}

std::optional<int> ReportSources::LemonQuestEventCoins(int questId) const {
  const auto* row = EventQuestData::GetData(MergeBoardIdent::LemonTree, questId);
  // Empty means that the LemonTree table has no such quest; a quest that pays no coins gives 0
  // instead.
  return row ? std::optional(row->RewardEventCoin) : std::nullopt;
}

void ReportSources::ClearLemonActivity() {
  // Resets the current id alone; LemonActivityNum keeps its count.
  if (const auto user = UserData::Instance()) user->EventDataLocal->CurrentLemonActivityId = 0;
}

ReportSources::LobbyEventFacts ReportSources::LobbyEvent(std::string_view eventKey) const {
  const auto& user = UserData::Instance();
  const auto data = user ? user->LobbyEventLocal->GetLobbyEventData(eventKey) : nullptr;
  if (!data) return {};
  LobbyEventFacts facts{.EventStartTime = data->EventStartTime, .BoosterCount = data->BoosterCount};
  // Sums purchases into two totals by whether the table row names an item. Counts of 2 without an
  // item key, and 3 and 1 with one, give 2 decorations and 4 items.
  for (const auto& [key, entry] : data->LobbyEventShopDatas) {
    const auto* row = GameData::Find<GameData::LobbyEventShopData>(key);
    // A stored purchase whose row is no longer in the table can't be classed, so it is left out of
    // both totals.
    if (!row) continue;
    (row->ItemKey.empty() ? facts.DecorationPurchases : facts.ItemPurchases) += entry->PurchaseCount;
  }
  return facts;
}

bool ReportSources::IsEnergyBooster(std::string_view eventKey) const {
  const auto energy = EnergyController::Instance();
  // Demanded by the call as an output; the end time isn't used here.
  DateTime end;
  return energy && energy->IsEnergyBooster(eventKey, end);
}

int ReportSources::OpenedFactoryCount() const {
  const auto& user = UserData::Instance();
  return user ? user->FlowerGardenLocal->GetOpenedFactoryCount() : 0;
}

std::optional<ReportSources::PeriodicalPassFacts> ReportSources::PeriodicalPass(std::string_view eventKey) const {
  const auto periodical = PeriodicalEventController::Instance();
  // The controller knows one current event, so its key is compared with the one asked for.
  // Otherwise the dates and step of one pass could be reported under the name of another.
  if (!periodical || !periodical->IsEventValid() || periodical->GetEventKey() != eventKey) return std::nullopt;
  return PeriodicalPassFacts{.StartTime = periodical->GetPassStartTime(),
                             .EndTime = periodical->GetPassEndTime(),
                             .Index = periodical->GetPassIndex(),
                             .ParticipatedCount = periodical->GetEventPassParticipatedCount(),
                             .Step = periodical->GetObservableCurrentPassStep().Value(),
                             .IsVip = periodical->IsPassVip()};
}

int64_t ReportSources::PeriodicalItemPoints(std::string_view eventKey) const {
  const auto* event = GameData::Find<GameData::PeriodicalEventData>(eventKey);
  // Both the event's row, which names the item category, and a loaded profile are needed; without
  // either the total is 0.
  if (!event || !UserData::Instance()) return 0;
  return ItemDataUtils::GetTotalItemPoint(DataItem::GetItemCategoryInfo(event->ItemCategory));
}

int ReportSources::NicknameChangeCost() const { return FriendsController::NicknameChangeCost; }

// Expects GuildIdController to exist already; there is no fallback as in the neighbouring methods.
std::string ReportSources::GuildId() const { return GuildIdController::Instance()->Id(); }

const DataGuild* ReportSources::Guild() const { return GuildController::CurrentGuild(); }

ReportSources::VipFacts ReportSources::Vip() const {
  // The level is asked for with or without a profile; only the cached status depends on one.
  VipFacts facts{.Level = VipLevelData::GetVIPLevel()};
  if (const auto& user = UserData::Instance()) {
    const SubscribeStatus cached = user->SubscribeVIP->CacheVipStatus.Value();
    facts.CachedStatus = EnumName(cached);
    // Any status other than True counts as not VIP, while CachedStatus keeps the exact name for
    // the report.
    facts.IsCachedVip = cached == SubscribeStatus::True;
  }
  return facts;
}

std::optional<ReportSources::SubscriptionFacts> ReportSources::Subscription() const {
  const auto vip = SubscribeVIPController::Instance();
  // Reads the controller's present state, whereas Vip reports the status cached in the profile;
  // the two can differ.
  if (!vip) return std::nullopt;
  return SubscriptionFacts{SubscribeVIPController::HasVip(), vip->ExpireDate(),
                           std::string(EnumName(vip->VipStatus().Value()))};
}

std::string ReportSources::TaskProgress() const {
  const auto& user = UserData::Instance();
  if (!user) return {};
  std::string text;
  for (const int id : user->Quest->Opened) {
    // Quest 12 described as "Fix the bench" adds "Fix the bench (12); ". Ids without a table row
    // are skipped, and the last entry keeps its separator.
    if (const auto quest = Quest(id)) text += Format("{0} ({1}); ", quest->Desc, id);
  }
  return text;
}

std::string ReportSources::AreaProgress() const {
  const auto& user = UserData::Instance();
  if (!user) return {};
  // A set, so that an area with several opened or completed quests is listed once.
  OrderedSet<std::string> areas;
  for (const auto* ids : {&user->Quest->Opened, &user->Quest->Completed}) {
    for (const int id : *ids) {
      if (const auto quest = Quest(id)) areas.Add(quest->AreaGroupKey);
    }
  }
  std::string text;
  for (const std::string& area : areas) {
    // The total comes first in the pair but last in the text: 5 and 2 for "park" become "park:
    // 2/5; ".
    const auto [total, cleared] = AreaCompleteProgress(area);
    text += Format("{0}: {1}/{2}; ", area, cleared, total);
  }
  return text;
}

std::vector<int> ReportSources::OpenedQuests() const {
  const ReactiveCollection<int>& opened = CurrentProfile().Quest->Opened;
  // Copies the ids, so the caller's list doesn't change when quests open or close later.
  return {opened.begin(), opened.end()};
}

// No bookmark and an empty one both give empty text.
std::string ReportSources::QuestBookmark() const { return CurrentProfile().Quest->BookmarkKey.value_or(""); }
