/*
 * Works out which seasonal event runs are open to the player and handles their points: earning,
 * spending in the shop, unlocking pass steps and exchange for gold. KeyOf turns a key or kind into
 * a row key, the GameData row gives the dates and rules, and Local() holds the player's record for
 * that key. CanEarnEventPoint and CanUseEventPoint join date and quest checks, and the earning
 * methods walk lists of events that pass the first. Pass rewards rest on two lists of claimed
 * steps, free and vip, which keep a step from paying twice.
 */
#include "lobby/features/seasonal/lobby_event_controller.h"

#include <algorithm>
#include <cmath>

#include "analytics/events/currency_reports.h"
#include "analytics/events/pass_reports.h"
#include "base/math.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "cooking/state/core/game_state.h"
#include "economy/game_data.h"
#include "economy/invalidate.h"
#include "lobby/board/product_buff_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "lobby/ui/rewards/rewards_info_data.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"

namespace {

const LobbyController<LobbyEventController> Bound{LobbySlot::LobbyEventController};

using Row = GameData::LobbyEventData;
using ShopRow = GameData::LobbyEventShopData;

// Both ends count as inside. When last lies before first no time matches, so an end time still at
// MinValue reads as a closed window.
bool Inside(DateTime time, DateTime first, DateTime last) { return first <= time && time <= last; }

/// A purchase's points while a run's multiplier window is open, as its badges ("x2") say.
constexpr int PurchasePointMultiple = 2;

/// The notice opens a run for a player, and its shop closes it.
bool IsMet(const Row& row, DateTime now) {
  // Either date may come first, so the earlier one opens the run. With notice on 1 May, points
  // from 3 May and shop end on 20 May, the run is met from 1 to 20 May.
  return Inside(now, std::min(row.GetNoticeStartDate(), row.GetPointStartDate()), row.GetShopEndDate());
}

}  // namespace

LobbyEventController::LobbyEventController(Container& container) {
  // The members are filled before the global is set, so code that reaches the controller through
  // Instance() finds _user in place.
  container.Fill(_user, _buff);
  Global<Ref<LobbyEventController>>() = this;
}

LobbyEventController::~LobbyEventController() = default;

Ref<LobbyEventController> LobbyEventController::Instance() { return Global<Ref<LobbyEventController>>(); }

LobbyEventLocal& LobbyEventController::Local() const { return *_user->LobbyEventLocal; }

// Takes an exact row key and does not resolve a kind; callers holding a kind go through KeyOf
// first. An empty key gives nullptr without a lookup, which lets an empty KeyOf result be passed
// straight in.
const Row* LobbyEventController::GetRow(std::string_view eventKey) {
  return eventKey.empty() ? nullptr : GameData::Find<Row>(eventKey);
}

// Expects a row key. The result is empty both when the row is missing and when its PassKey() names
// no LobbyEvent value.
std::optional<LobbyEvent> LobbyEventController::KindOf(std::string_view eventKey) {
  const Row* row = GetRow(eventKey);
  return row ? ParseEnum<LobbyEvent>(row->PassKey()) : std::nullopt;
}

std::string LobbyEventController::KeyOf(LobbyEvent kind) { return KeyOf(EnumName(kind)); }

// Resolves a row key or a kind shared by several runs. A row without a Kind is returned whatever
// the date. Otherwise the first matching run that is met now wins, then a run already over, so its
// points and rewards can still be reached. A run that has yet to begin gives an empty string, even
// when asked for by its own key.
std::string LobbyEventController::KeyOf(std::string_view keyOrKind) {
  if (const Row* row = GetRow(keyOrKind); row && row->Kind.empty()) return row->Key;
  const DateTime now = AppUtils::GetGameTime();
  const Row* begun = nullptr;
  for (const Row& row : GameData::All<Row>()) {
    if (row.Kind != keyOrKind && row.Key != keyOrKind) continue;
    if (IsMet(row, now)) return row.Key;
    // A run that has begun but is not met has passed its shop end. Later rows overwrite earlier
    // ones, so with two finished runs of one kind the lower one in the table is returned,
    // whichever dates it has.
    if (std::min(row.GetNoticeStartDate(), row.GetPointStartDate()) <= now) begun = &row;
  }
  return begun ? begun->Key : std::string();
}

// Looks at the flower key and the point window alone. Unlike GetCurrentFlowerEvents it skips the
// player's first access date, their own event hours and the start quests.
std::vector<std::string> LobbyEventController::GetCurrentFlowerEventsForce() {
  std::vector<std::string> keys;
  const DateTime now = AppUtils::GetGameTime();
  for (const Row& row : GameData::All<Row>()) {
    if (!row.FlowerItemKey.empty() && Inside(now, row.GetPointStartDate(), row.GetPointEndDate())) {
      keys.push_back(row.Key);
    }
  }
  return keys;
}

// Compares the player's first access with a cutoff on the row: someone who first came in after it
// is left out of both the point and the shop window.
bool LobbyEventController::AfterFirstStartDate(const Row& row) const {
  return _user->FirstAccessDate <= row.GetPointStartDateMin();
}

// An empty StartQuest list counts as done, because all_of is true for an empty range, so such an
// event needs no quest.
bool LobbyEventController::IsStarted(const Row& row) const {
  const bool done =
      std::ranges::all_of(row.StartQuest, [this](int id) { return _user->Quest->Completed.Contains(id); });
  // For Halloween_0 having seen the notice is enough, even with start quests still open.
  return done || (row.PassKey() == EnumName(LobbyEvent::Halloween_0) && Local().HasSeenHalloweenNotice);
}

// Tests dates only; CanEarnEventPoint adds the quest check. A player with no record yet has no
// hours running, so a missing record does not close the window.
bool LobbyEventController::IsPointDate(const Row& row) const {
  const DateTime now = AppUtils::GetGameTime();
  if (!Inside(now, row.GetPointStartDate(), row.GetPointEndDate()) || !AfterFirstStartDate(row)) return false;
  // A run with its own length ends for the player when their hours are up.
  if (row.ShopDuration > 0) {
    const auto data = Local().GetLobbyEventData(row.Key);
    if (data && data->IsEventEnd()) return false;
  }
  return true;
}

// Same test as IsPointDate but over the shop's dates, so a player may still spend points after
// earning has stopped. The player's own hours, where the row sets them, close both windows.
bool LobbyEventController::IsShopEventDate(const Row& row) const {
  const DateTime now = AppUtils::GetGameTime();
  if (!Inside(now, row.GetShopStartDate(), row.GetShopEndDate()) || !AfterFirstStartDate(row)) return false;
  if (row.ShopDuration > 0) {
    const auto data = Local().GetLobbyEventData(row.Key);
    if (data && data->IsEventEnd()) return false;
  }
  return true;
}

// The key is resolved first, so a kind works as well as a row key. An unknown or unbegun event
// gives false.
bool LobbyEventController::CanEarnEventPoint(std::string_view eventKey) const {
  const Row* row = GetRow(KeyOf(eventKey));
  return row && IsPointDate(*row) && IsStarted(*row);
}

bool LobbyEventController::CanEarnEventPoint(LobbyEventType type, std::string_view eventKey) const {
  const Row* row = GetRow(KeyOf(eventKey));
  return row && row->EventType == static_cast<int>(type) && CanEarnEventPoint(row->Key);
}

// Quest changes can start an event, but a window also opens or closes by date with no quest
// involved; the day interval makes subscribers look again in that case.
Observable<> LobbyEventController::Changes() const {
  return Streams::AnyOf(_user->Quest->Opened.ObserveAnyChange(), _user->Quest->Completed.ObserveAnyChange(),
                        TimeUtil::IntervalDay());
}

// StartWith gives the subscriber a value at once instead of at the first change. The lambda holds
// a Ref and tests it at each emission, so an empty Ref yields false rather than a call on it.
Observable<bool> LobbyEventController::ObservableCanEarnEventPoint(LobbyEvent kind) const {
  const Ref<const LobbyEventController> self = this;
  return Changes().StartWith().Select([self, kind](const Unit&) { return self && self->CanEarnEventPoint(kind); });
}

Observable<bool> LobbyEventController::ObservableCanEarnEventPoint() const {
  const Ref<const LobbyEventController> self = this;
  return Changes().StartWith().Select([self](const Unit&) { return self && self->CanEarnEventPoint(); });
}

// Earning may be over while this is still true, since it follows the shop's dates. The start
// quests are required here too.
bool LobbyEventController::CanUseEventPoint(std::string_view eventKey) const {
  const Row* row = GetRow(KeyOf(eventKey));
  return row && IsShopEventDate(*row) && IsStarted(*row);
}

bool LobbyEventController::CanUseEventPoint() const {
  return std::ranges::any_of(GameData::All<Row>(), [this](const Row& row) { return CanUseEventPoint(row.Key); });
}

// A 99 in the row's EarnPointType accepts whatever category is asked for. A list of {2, 99}
// therefore matches category 5, while {2} does not. An empty list accepts nothing.
bool LobbyEventController::Accepts(const Row& row, Category category) const {
  return std::ranges::any_of(row.EarnPointType,
                             [category](int type) { return type == 99 || type == static_cast<int>(category); });
}

// JustEvent rows are left out, so the point-adding loops built on this list skip them. Keys come
// in table order and belong to existing rows, which is why callers use GetRow on them without a
// null test.
std::vector<std::string> LobbyEventController::GetCurrentEvents() const {
  std::vector<std::string> keys;
  for (const Row& row : GameData::All<Row>()) {
    if (row.EventType != static_cast<int>(LobbyEventType::JustEvent) && CanEarnEventPoint(row.Key)) {
      keys.push_back(row.Key);
    }
  }
  return keys;
}

std::vector<std::string> LobbyEventController::GetCurrentEvents(Category category) const {
  std::vector<std::string> keys;
  for (const std::string& key : GetCurrentEvents()) {
    if (Accepts(*GetRow(key), category)) keys.push_back(key);
  }
  return keys;
}

// Starts from the table rather than from GetCurrentEvents(), so JustEvent rows are not filtered
// out beforehand. The type is matched by bits: a row of type 3 is found for 1 and for 2.
std::vector<std::string> LobbyEventController::GetCurrentEvents(LobbyEventType type) const {
  std::vector<std::string> keys;
  for (const Row& row : GameData::All<Row>()) {
    if ((row.EventType & static_cast<int>(type)) != 0 && CanEarnEventPoint(row.Key)) keys.push_back(row.Key);
  }
  return keys;
}

std::vector<std::string> LobbyEventController::GetCurrentFlowerEvents() const {
  std::vector<std::string> keys;
  for (const std::string& key : GetCurrentEvents()) {
    if (!GetRow(key)->FlowerItemKey.empty()) keys.push_back(key);
  }
  return keys;
}

// For a row with ShopDuration this call starts the player's clock: it creates the record and, from
// the point start on, stores an end time once. Later calls return that stored time. Use
// TryGetEventEndTime to look without starting anything.
DateTime LobbyEventController::GetEventEndTime(std::string_view eventKey) const {
  const Row* row = GetRow(KeyOf(eventKey));
  if (!row) return DateTime::MinValue();
  if (row->ShopDuration <= 0) return row->GetShopEndDate();
  const auto data = Local().TryAddLobbyEventData(row->Key);
  const DateTime now = AppUtils::GetGameTime();
  if (data->EventEndTime == DateTime::MinValue() && now >= row->GetPointStartDate()) {
    // The shop's end caps the player's hours. With a ShopDuration of 48 and a first call 10 hours
    // before the shop closes, the player gets 10 hours, not 48.
    data->EventEndTime = std::min(now.AddHours(row->ShopDuration), row->GetShopEndDate());
  }
  return data->EventEndTime;
}

// Reads the same end time as GetEventEndTime without creating a record or starting the clock.
// MinValue means an unknown event or a clock that has not started.
DateTime LobbyEventController::TryGetEventEndTime(std::string_view eventKey) const {
  const Row* row = GetRow(KeyOf(eventKey));
  if (!row) return DateTime::MinValue();
  if (row->ShopDuration <= 0) return row->GetShopEndDate();
  const auto data = Local().GetLobbyEventData(row->Key);
  return data ? data->EventEndTime : DateTime::MinValue();
}

// Zero stands for every closed case: unknown event, shop not usable, or end passed. It goes
// through GetEventEndTime, so asking for the remaining time can itself start the player's clock.
TimeSpan LobbyEventController::GetRemainTime(std::string_view eventKey) const {
  const Row* row = GetRow(KeyOf(eventKey));
  if (!row || !CanUseEventPoint(row->Key)) return {};
  const DateTime now = AppUtils::GetGameTime();
  const DateTime end = GetEventEndTime(row->Key);
  return Inside(now, row->GetShopStartDate(), end) ? end - now : TimeSpan();
}

// Asks whether some started event has its multiplier window open. It takes no product into
// account; IsApplyMultiple decides for one event and one purchase. A MultipleStartDate of 0 means
// the row has no such window.
bool LobbyEventController::CanMultiplePoint() const {
  const DateTime now = AppUtils::GetGameTime();
  return std::ranges::any_of(GameData::All<Row>(), [&](const Row& row) {
    return row.MultipleStartDate != 0 && Inside(now, row.GetMultipleStartDate(), row.GetMultipleEndDate()) &&
           IsStarted(row);
  });
}

// An empty product id means the points come from no purchase, so they are not multiplied. Products
// listed in the shop under the LobbyEventPack tab are excluded too, even while the window is open.
bool LobbyEventController::IsApplyMultiple(std::string_view eventKey, std::string_view productId) const {
  if (productId.empty()) return false;
  const bool eventPack = std::ranges::any_of(GameData::All<GameData::Shop_InAppData>(), [&](const auto& row) {
    return row.InAppKey == productId && row.TabID == "LobbyEventPack";
  });
  if (eventPack) return false;
  const Row* row = GetRow(KeyOf(eventKey));
  const DateTime now = AppUtils::GetGameTime();
  return row && row->MultipleStartDate != 0 && Inside(now, row->GetMultipleStartDate(), row->GetMultipleEndDate()) &&
         IsStarted(*row);
}

// With 50 points and an open window the result is 100; for an event pack product it stays 50. Both
// the preview and the actual grant use this, which keeps the shown number equal to the one added.
int LobbyEventController::PurchasePoints(std::string_view eventKey, int points, std::string_view productId) const {
  return IsApplyMultiple(eventKey, productId) ? points * PurchasePointMultiple : points;
}

// Previews what JustAddCurrentEventPoint would add, one entry per open event that accepts Shop
// points. Nothing is stored. Amounts may differ between entries, because each event has its own
// multiplier window.
std::vector<std::pair<std::string, int>> LobbyEventController::PurchasePointRewards(int points,
                                                                                    std::string_view productId) const {
  std::vector<std::pair<std::string, int>> rewards;
  if (points <= 0) return rewards;
  for (const std::string& key : GetCurrentEvents(Category::Shop)) {
    if (const Row* row = GetRow(key)) {
      rewards.emplace_back("seasonal/point_" + row->ItemCategoryName, PurchasePoints(key, points, productId));
    }
  }
  return rewards;
}

// Gives 0 when the player has no record, and does not create one.
int LobbyEventController::GetEventPoint(std::string_view eventKey) const {
  const auto data = Local().GetLobbyEventData(KeyOf(eventKey));
  return data ? data->EventPoint.Value() : 0;
}

// Needs an exact row key, since it calls GetRow directly; callers pass keys that are already
// resolved. It does not test whether the event is open, so that check belongs to the caller.
// Analytics are left to the caller as well, because the logged details differ.
void LobbyEventController::AddEventPoint(std::string_view eventKey, int points, Vector3 position) {
  const Row* row = GetRow(eventKey);
  if (!row || points == 0) return;
  // Read before the points go in: the slider runs from the old total to the new one, for example
  // from 40 to 55 for 15 points.
  const int before = GetEventPoint(row->Key);
  Local().AddEventPoint(row->Key, points);
  MessageBroker::Publish(LobbyEventPointEarnedMsg{row->Key, static_cast<LobbyEventType>(row->EventType)});
  const auto effects = GetEffectController::Instance();
  // The points are stored and announced by now, so a missing effect controller costs the player
  // just the animation.
  if (!effects) return;
  // A pass's points are its steps: its bar shows them climbing; other events float the number where it was earned.
  if (row->EventType == static_cast<int>(LobbyEventType::EventPass)) {
    effects->ShowSlider_LobbyEvent(row->Key, before, before + points);
  } else {
    effects->ShowText_LobbyEvent("EffetcText_" + row->PassKey(), "+" + std::to_string(points), position, false);
  }
}

// Each open event accepting the category receives the full count; it is not split. With two such
// events, 5 points become 5 in each.
void LobbyEventController::AddCurrentEventPoint(int count, int questId, Vector3 position, Category category) {
  if (count <= 0) return;
  for (const std::string& key : GetCurrentEvents(category)) {
    AddEventPoint(key, count, position);
    AnalyticsController::LogEvent_EVENT_POINT_EARNED(key, count, questId, category);
  }
}

// Adds purchase points without any effect on screen; ShowEventPointAddFX draws the number
// separately. It writes to Local() directly instead of calling AddEventPoint, which would show the
// effect here.
void LobbyEventController::JustAddCurrentEventPoint(int points, std::string_view productId) {
  if (points <= 0) return;
  for (const std::string& key : GetCurrentEvents(Category::Shop)) {
    const Row* row = GetRow(key);
    const int earned = PurchasePoints(key, points, productId);
    Local().AddEventPoint(key, earned);
    MessageBroker::Publish(LobbyEventPointEarnedMsg{key, static_cast<LobbyEventType>(row->EventType)});
    AnalyticsController::LogEvent_EVENT_POINT_EARNED(key, earned, productId, Category::Shop);
  }
}

// Feeds one named event instead of all open ones. There is no quest behind these points, so 0 is
// logged as the quest id, and the category is fixed to MissionGame.
void LobbyEventController::AddCurrentEventPoint(int count, std::string_view eventKey, Vector3 position) {
  const std::string key = KeyOf(eventKey);
  if (count <= 0 || !CanEarnEventPoint(key)) return;
  AddEventPoint(key, count, position);
  AnalyticsController::LogEvent_EVENT_POINT_EARNED(key, count, 0, Category::MissionGame);
}

// Adds points for a number of items. An event whose flower item has this type pays its own rate
// per item; the other open events use the rate passed in.
void LobbyEventController::AddCurrentFlowerEventPoint(int points, int count, ItemType type, int questId,
                                                      Vector3 position, Category category) {
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_qingqiao_huoli);
  for (const std::string& key : GetCurrentEvents(category)) {
    const Row* row = GetRow(key);
    const bool flower =
        row->FlowerItemPoint > 0 && !row->FlowerItemKey.empty() && DataItem::GetItemType(row->FlowerItemKey) == type;
    // FlowerItemPoint replaces the passed points, it is not added to them. For 4 items at 2 points
    // each, an event with a FlowerItemPoint of 3 gives 12 and another event gives 8.
    const int earned = flower ? count * row->FlowerItemPoint : points * count;
    AddEventPoint(key, earned, position);
    AnalyticsController::LogEvent_EVENT_POINT_EARNED(key, earned, questId, category);
  }
}

// Either the whole amount is taken or nothing changes: the balance is tested first, and a false
// result leaves points and analytics untouched. Callers can therefore use the result as proof of
// payment.
bool LobbyEventController::UseEventPoint(std::string_view eventKey, int points, std::string_view shopKey,
                                         AnalyticsController::EventPointSpentCategory category) {
  const std::string key = KeyOf(eventKey);
  if (key.empty() || !Local().HasEventPoint(key, points)) return false;
  Local().UseEventPoint(key, points);
  AnalyticsController::LogEvent_EVENT_POINT_SPENT(key, points, shopKey, category);
  return true;
}

// Draws the number and leaves the balance as it is. The last argument of ShowText_LobbyEvent is
// true when the amount was multiplied, as when 50 became 100.
void LobbyEventController::ShowEventPointAddFX(int points, std::string_view inAppKey, Vector3 from, Category category) {
  if (points == 0) return;
  for (const std::string& key : GetCurrentEvents(category)) {
    const int earned = PurchasePoints(key, points, inAppKey);
    if (const auto effects = GetEffectController::Instance()) {
      effects->ShowText_LobbyEvent("EffetcText_" + GetRow(key)->PassKey(), "+" + std::to_string(earned), from,
                                   earned != points);
    }
    AnalyticsController::LogEvent_EVENT_POINT_EARNED(key, earned, inAppKey, category);
  }
}

// Returns the points per flower of the first open flower event, in table order, that has a booster
// and uses this item type. An empty result means no booster applies.
std::optional<int> LobbyEventController::IsBoosterFlower(ItemType type) const {
  for (const std::string& key : GetCurrentFlowerEvents()) {
    const Row* row = GetRow(key);
    if (Local().GetBooster(key) && DataItem::GetItemType(row->FlowerItemKey) == type) return row->FlowerItemPoint;
  }
  return std::nullopt;
}

std::string LobbyEventController::GetCurrencyName(std::string_view eventKey) const {
  const Row* row = GetRow(KeyOf(eventKey));
  return row ? AppUtils::TermFormat("CategoryName_" + row->ItemCategoryName) : std::string();
}

std::vector<const ShopRow*> LobbyEventController::GetShopList() {
  std::vector<const ShopRow*> rows;
  for (const ShopRow& row : GameData::All<ShopRow>()) rows.push_back(&row);
  return rows;
}

// Locked means a required quest or an earlier shop purchase is missing; price and stock are not
// looked at. An unknown shop key counts as not locked, though IsShopItemPurchasable rejects it.
bool LobbyEventController::IsShopItemLocked(std::string_view eventKey, std::string_view shopKey) const {
  const auto* row = GameData::Find<ShopRow>(shopKey);
  if (!row) return false;
  const auto data = Local().GetLobbyEventData(KeyOf(eventKey));
  const bool questsMissing =
      std::ranges::any_of(row->NeedCompleteQuest, [this](int id) { return !_user->Quest->Completed.Contains(id); });
  // Without a record nothing has been bought, so a single required item is enough to lock the row.
  // An empty requirement list locks nothing.
  const bool buysMissing = std::ranges::any_of(
      row->NeedPurchaseItems, [&data](const std::string& key) { return !data || !data->IsPurchased(key); });
  return questsMissing || buysMissing;
}

// Compares stock alone; points and locks are separate questions. A PurchasableCount of -1 means no
// limit. With a count of 3, two purchases still leave one, and the third closes the item.
bool LobbyEventController::IsShopItemPurchasable(std::string_view eventKey, std::string_view shopKey) const {
  const auto* row = GameData::Find<ShopRow>(shopKey);
  if (!row) return false;
  if (row->PurchasableCount == -1) return true;
  const auto data = Local().GetLobbyEventData(KeyOf(eventKey));
  if (!data) return row->PurchasableCount > 0;
  return data->GetPurchaseCount(shopKey) < row->PurchasableCount;
}

// Counts shop rows with stock left, not the copies left in them: a decoration that can be bought
// three more times adds 1.
int LobbyEventController::GetPurchasableLobbyObjectCount(std::string_view eventKey, std::string_view groupKey) const {
  const std::string key = KeyOf(eventKey);
  return static_cast<int>(std::ranges::count_if(GameData::All<ShopRow>(), [&](const ShopRow& row) {
    return row.LobbyEvent == key && row.GroupKey == groupKey && row.LobbyObject && IsShopItemPurchasable(key, row.Key);
  }));
}

bool LobbyEventController::HasPassDialogue(std::string_view eventKey) const {
  const auto data = Local().GetLobbyEventData(KeyOf(eventKey));
  return data && data->PassDialogue != 0;
}

// Holds for Christmas_0 while MapWinery is the first of the player's shop groups, and just for the
// item whose key ends in _CentralRoad_Base. An empty group list gives false, which also guards the
// call to front().
bool LobbyEventController::IsFreeTutorialShopItem(std::string_view shopKey) const {
  const auto* row = GameData::Find<ShopRow>(shopKey);
  if (!row || KindOf(row->LobbyEvent) != LobbyEvent::Christmas_0) return false;
  const auto keys = Local().GetShopGroupKeys(row->LobbyEvent);
  return !keys.empty() && keys.front() == "MapWinery" && shopKey.ends_with("_CentralRoad_Base");
}

// Buys an ordinary shop item. Stock is checked first, then the kind of item, then the balance, so
// the result names the first obstacle. The balance test comes before the items are handed out,
// since nothing here takes them back.
LobbyEventController::ShopResult LobbyEventController::TryPurchase(std::string_view shopKey) {
  const auto* row = GameData::Find<ShopRow>(shopKey);
  if (!row || !IsShopItemPurchasable(row->LobbyEvent, shopKey)) return ShopResult::SoldOut;
  // Returns before anything is charged or recorded. BuyDecoration does the payment and the
  // purchase mark for these rows.
  if (row->LobbyObject) return ShopResult::Decoration;
  if (!Local().HasEventPoint(row->LobbyEvent, row->Cost)) {
    AnalyticsController::LogEvent_CURRENCY_LACK("EventPoint", row->Cost, {"Purchase", row->Key});
    return ShopResult::NeedMorePoints;
  }
  // Keys and counts are parallel lists, and the loop stops at the shorter one: three keys with two
  // counts hand out two items.
  for (size_t i = 0; i < row->ItemKey.size() && i < row->ItemCount.size(); ++i) {
    ShopDataUtils::TryGetItem(row->ItemKey[i], row->ItemCount[i], AnalyticsController::EarnedBy::ETC, false);
  }
  Local().PurchaseItem(row->LobbyEvent, shopKey);
  UseEventPoint(row->LobbyEvent, row->Cost, shopKey, AnalyticsController::EventPointSpentCategory::Buy_Item);
  return ShopResult::Bought;
}

// Payment comes first and the purchase is recorded only after it succeeded. A failed payment logs
// the shortage and leaves the stock as it was. Rows without a LobbyObject are refused here and
// belong to TryPurchase.
bool LobbyEventController::BuyDecoration(std::string_view shopKey) {
  const auto* row = GameData::Find<ShopRow>(shopKey);
  if (!row || !row->LobbyObject || !IsShopItemPurchasable(row->LobbyEvent, shopKey)) return false;
  if (!UseEventPoint(row->LobbyEvent, row->Cost, shopKey,
                     AnalyticsController::EventPointSpentCategory::Decorate_Lobby)) {
    AnalyticsController::LogEvent_CURRENCY_LACK("EventPoint", row->Cost, {"LobbyObject", row->Key});
    return false;
  }
  Local().PurchaseItem(row->LobbyEvent, shopKey);
  // Published after points and purchase are stored, so a listener that reads the record sees the
  // finished purchase.
  MessageBroker::Publish(PurchaseLobbyObjectMsg{row->LobbyEvent, row->LobbyObject.Get()->Key});
  return true;
}

// A result of 0 can mean step 0 or no record at all. GetStepState tells the two apart by looking
// for the record first.
int LobbyEventController::GetRewardPassStep(std::string_view eventKey) const {
  const auto data = Local().GetLobbyEventData(KeyOf(eventKey));
  return data ? data->GetRewardPassStep() : 0;
}

// An event without step rows is reported as not at its maximum, so it does not pass for a finished
// pass.
bool LobbyEventController::IsMaxStep(LobbyEvent kind) const {
  const std::string key = KeyOf(kind);
  if (key.empty() || LobbyEventPassStepData::GetAllData(EnumName(kind)).empty()) return false;
  return GetRewardPassStep(key) >= LobbyEventPassStepData::GetMaxStep(EnumName(kind));
}

// Describes how far the player has come, not whether a reward was taken. At step 3, steps 0 to 3
// are Unlock, step 4 is CurrentLock as the next goal, and step 5 onwards is Lock. A step without
// data is Lock too.
SeasonPassStepState LobbyEventController::GetStepState(std::string_view eventKey, int step) const {
  const Row* row = GetRow(KeyOf(eventKey));
  if (!row || !LobbyEventPassStepData::GetData(row->PassKey(), step)) return SeasonPassStepState::Lock;
  // No record means no step reached yet, not even step 0.
  if (!Local().GetLobbyEventData(row->Key)) return SeasonPassStepState::Lock;
  const int current = GetRewardPassStep(row->Key);
  if (step <= current) return SeasonPassStepState::Unlock;
  return step == current + 1 ? SeasonPassStepState::CurrentLock : SeasonPassStepState::Lock;
}

// The step must be both reached and marked in the list of the chosen track. This lookup creates
// the event's record when the player has none.
bool LobbyEventController::IsAlreadyAcceptReward(std::string_view eventKey, int step, bool isVip) const {
  const std::string key = KeyOf(eventKey);
  if (key.empty()) return false;
  const auto data = Local().TryAddLobbyEventData(key);
  const auto& list = isVip ? data->GetRewardStepVip : data->GetRewardStep;
  return data->GetRewardPassStep() >= step && list && list->Contains(step);
}

bool LobbyEventController::IsVip(std::string_view eventKey) const {
  const auto data = Local().GetLobbyEventData(KeyOf(eventKey));
  return data && data->IsVip && data->IsVip->Value();
}

// Claims one reward of one track. The step must be reached, still unmarked and, for the vip track,
// the pass must be owned; otherwise it returns false and changes nothing. The record has to exist
// already, as this method does not create it.
bool LobbyEventController::AcceptReward(std::string_view eventKey, int step, bool isVip) {
  const Row* row = GetRow(KeyOf(eventKey));
  const auto data = row ? Local().GetLobbyEventData(row->Key) : nullptr;
  if (!data || step > data->GetRewardPassStep() || (isVip && !IsVip(row->Key))) return false;
  const auto& list = isVip ? data->GetRewardStepVip : data->GetRewardStep;
  if (!list || list->Contains(step)) return false;
  // The vip track's step 0 carries no reward of its own, so claiming it sets the mark and nothing
  // more. SetPassVip normally has that mark in place already.
  const auto reward =
      isVip && step == 0 ? std::nullopt : LobbyEventPassStepData::GetReward(row->PassKey(), step, isVip);
  {
    // The step's mark and its reward reach the disk in one write.
    Group_Claim claim(GameState::Instance());
    list->Add(step);
    if (const auto rewards = RewardController::Instance(); rewards && reward)
      rewards->GetReward(*reward, AnalyticsController::EarnedBy::SeasonPassStepReward);
  }
  // A step without a reward still counts as accepted; it skips the sound, popup and analytics,
  // which all need a reward to show.
  if (!reward) return true;
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_shiming_wanquande);
  if (const auto popup = GetRewardPopup::Instance()) popup->SetView(RewardDataAssistant::ToRewardsInfoData(*reward));
  // A decoration is placed once its popup has closed, from the lobby.
  if (const auto pass = SeasonPassController::Instance()) pass->ShowLobbyObjectView(*reward);
  AnalyticsController::LogEvent_SEASON_PASS_GET_ITEM(row->Key, reward->GetRewardStr(), step, isVip, 0);
  return true;
}

// Gives the highest reached step with something left to claim. Paid rewards count as well once the
// player is vip; for others they are ignored.
std::optional<int> LobbyEventController::HaveUnreceivedRewardsWithoutVip(std::string_view eventKey) const {
  const Row* row = GetRow(KeyOf(eventKey));
  const auto data = row ? Local().GetLobbyEventData(row->Key) : nullptr;
  if (!data || !data->GetRewardStep || !data->GetRewardStepVip) return std::nullopt;
  const bool vip = IsVip(row->Key);
  // Walks down from the current step, so with rewards waiting on steps 2 and 6 the answer is 6.
  // Steps whose table row holds no reward are passed over, marked or not.
  for (int step = data->GetRewardPassStep(); step >= 0; --step) {
    const bool free =
        LobbyEventPassStepData::GetReward(row->PassKey(), step, false) && !data->GetRewardStep->Contains(step);
    const bool paid =
        vip && LobbyEventPassStepData::GetReward(row->PassKey(), step, true) && !data->GetRewardStepVip->Contains(step);
    if (free || paid) return step;
  }
  return std::nullopt;
}

// Lists the waiting rewards as step and paid flag, lowest step first and free before paid. It
// claims nothing. If lobbyObjectKey is given, it receives the decoration of the last listed step
// that has one: with decorations on steps 2 and 5, the one from 5. With none, the string stays as
// it was.
std::vector<std::pair<int, bool>> LobbyEventController::GetAllUnreceivedPassRewards(std::string_view eventKey,
                                                                                    std::string* lobbyObjectKey) const {
  std::vector<std::pair<int, bool>> steps;
  const Row* row = GetRow(KeyOf(eventKey));
  const auto data = row ? Local().GetLobbyEventData(row->Key) : nullptr;
  if (!data || !data->GetRewardStep || !data->GetRewardStepVip) return steps;
  const bool vip = IsVip(row->Key);
  for (int step = 0; step <= data->GetRewardPassStep(); ++step) {
    for (const bool paid : {false, true}) {
      if (paid && !vip) continue;
      const auto& list = paid ? data->GetRewardStepVip : data->GetRewardStep;
      const auto reward = LobbyEventPassStepData::GetReward(row->PassKey(), step, paid);
      if (!reward || list->Contains(step)) continue;
      steps.emplace_back(step, paid);
      if (reward->RewardType == LobbyRewardType::LobbyItem && lobbyObjectKey) {
        *lobbyObjectKey = std::get<std::string>(reward->Reward);
      }
    }
  }
  // Step 1's golden reward stands for the event's show piece. Only a piece that is a real decoration takes the place
  // of the one the steps gave: an unknown key would never be placed, and would hide the real one.
  if (lobbyObjectKey && std::ranges::find(steps, std::pair(1, true)) != steps.end()) {
    const char* piece = row->PassKey() == EnumName(LobbyEvent::Christmas_0)
                            ? "Christmas_0_FlowerGardenEvent_MerryGoRound"
                        : row->PassKey() == EnumName(LobbyEvent::Spring_0) ? "Spring_0_FlowerGardenEvent_FlowerDancer"
                                                                           : nullptr;
    if (piece && LobbyObjectController::IsLobbyObject(piece)) *lobbyObjectKey = piece;
  }
  return steps;
}

// Hands out what is still waiting on a pass the player can no longer earn points for, without
// popups. The call does nothing while CanEarnEventPoint is true, as the player can then still
// claim by hand.
void LobbyEventController::TryStartPastPassRewards(std::string_view eventKey) {
  const Row* row = GetRow(KeyOf(eventKey));
  if (!row || row->EventType != static_cast<int>(LobbyEventType::EventPass) || CanEarnEventPoint(row->Key)) return;
  const auto data = Local().TryAddLobbyEventData(row->Key);
  const auto rewards = RewardController::Instance();
  // The list is a finished copy, so marking steps inside the loop does not disturb it. It is empty
  // when either claim list is missing, which is why the lists are used below without a null test.
  for (const auto& [step, paid] : GetAllUnreceivedPassRewards(row->Key)) {
    (paid ? data->GetRewardStepVip : data->GetRewardStep)->Add(step);
    const auto reward = LobbyEventPassStepData::GetReward(row->PassKey(), step, paid);
    if (reward && rewards) rewards->GetReward(*reward, AnalyticsController::EarnedBy::SeasonPassStepReward);
  }
}

// Turns the pass into a vip pass and applies what comes with it. The record is created if needed,
// so buying before the first points works.
void LobbyEventController::SetPassVip(std::string_view eventKey) {
  const Row* row = GetRow(KeyOf(eventKey));
  if (!row) return;
  const auto data = Local().TryAddLobbyEventData(row->Key);
  data->SetPassVip();
  // Step 0 has no paid reward, so it is marked as taken at once. The Contains test keeps a
  // repeated call from adding it twice.
  if (data->GetRewardStepVip && !data->GetRewardStepVip->Contains(0)) data->GetRewardStepVip->Add(0);
  if (row->PassKey() == EnumName(LobbyEvent::Spring_0)) {
    const DateTime now = AppUtils::GetGameTime();
    // The Spring_0 energy and product bonuses share one end time, the event's end for this player.
    // Reading it through GetEventEndTime starts their clock if it was not running.
    const DateTime end = GetEventEndTime(row->Key);
    if (const auto energy = EnergyController::Instance()) {
      energy->SetEnergyIncMax(now, end);
      energy->FullCharge();
    }
    if (_buff) _buff->SetBuff(now, end, 0.2F);
  }
  // Comes last so that a refresh reads the vip flag, the marks and the bonuses in their new state.
  Invalidate::Publish(Invalidate::TargetType::All);
}

// Turns all points of an event into gold and returns both amounts. No date is tested here, so the
// caller chooses the moment. A row without a positive rate is left alone and keeps its points.
LobbyEventController::Exchange LobbyEventController::ExchangeAtEnd(std::string_view eventKey) {
  const Row* row = GetRow(KeyOf(eventKey));
  if (!row || row->PointExchangeRate <= 0) return {};
  // The points of a pass event are its pass: spending them would take its steps and waiting rewards away.
  if (row->EventType == static_cast<int>(LobbyEventType::EventPass)) return {};
  const int points = GetEventPoint(row->Key);
  // Rounding to two decimals removes float error before the truncation below. A rate of 0.7 stored
  // as 0.69999999 would turn 10 points into 6 coins; rounded first, it gives 7.
  const double rate = std::round(static_cast<double>(row->PointExchangeRate) * 100) / 100;
  const int coins = std::clamp(Math::ToInt(static_cast<float>(std::trunc(rate * points))), 0, row->MaxPointExchange);
  if (coins > 0) {
    if (const auto fund = FundController::Instance()) fund->AddGold(coins, AnalyticsController::CoinEarnedBy::ETC);
  }
  // The full balance goes, even the part above the cap: 500 points at a rate of 0.5 with a
  // MaxPointExchange of 100 give 100 coins and leave 0 points. A repeated call then finds nothing
  // to exchange.
  Local().UseEventPoint(row->Key, points);
  return {points, coins};
}

// Applies to pass events after the point end date. The pass is shown if a reward is waiting or the
// vip offer is still open, and the player must hold points either way, so someone who never took
// part does not see it.
bool LobbyEventController::NeedToShowPassAfterEnd(std::string_view eventKey) const {
  const Row* row = GetRow(KeyOf(eventKey));
  if (!row || row->EventType != static_cast<int>(LobbyEventType::EventPass)) return false;
  const DateTime now = AppUtils::GetGameTime();
  if (now <= row->GetPointEndDate()) return false;
  const bool waiting = HaveUnreceivedRewardsWithoutVip(row->Key).has_value();
  // The offer lasts 36 hours past the player's end time: an end on Monday at 12:00 keeps it open
  // until midnight between Tuesday and Wednesday. TryGetEventEndTime is used so the check starts
  // no clock; an unset end time leaves the offer closed.
  const bool offer = !IsVip(row->Key) && now < TryGetEventEndTime(row->Key).AddHours(36);
  return (waiting || offer) && GetEventPoint(row->Key) > 0;
}

// Saves the profile first, then starts the server request without waiting for its outcome. Each
// part is skipped if its instance is missing, so one can run without the other.
void LobbyEventController::SaveEverywhere() {
  if (const auto& user = UserData::Instance()) UserProfileSaveController::Save(*user, true);
  if (const auto cloud = UserProfileSaveServerController::Instance()) cloud->RequestAsync();
}
