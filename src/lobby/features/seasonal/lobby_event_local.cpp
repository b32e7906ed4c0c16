/*
 * Holds what the player has done in each seasonal event, and reads or changes it by event key.
 * LobbyEventLocal finds the event's record and passes the work on to it. Calls that go through
 * TryAddLobbyEventData make a missing record, while the const getters answer with a default and
 * change nothing. Records store keys instead of table rows, so a row is looked up at each use and
 * may be gone by then. The pass step is likewise worked out from the points and not stored.
 */
#include "lobby/features/seasonal/lobby_event_local.h"

#include <algorithm>

#include "economy/game_data.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/map/lobby_object_controller.h"
#include "utils/lobby/game_time.h"

namespace {

/// Whole days from the year 1, so that two moments of one calendar day compare equal.
int64_t DayNumber(DateTime time) { return (time - DateTime::MinValue()).Ticks() / TimeSpan::FromDays(1).Ticks(); }

// Null when the table has no such row. A saved purchase can outlive its row, so callers test the
// result.
const GameData::LobbyEventShopData* ShopRow(std::string_view shopKey) {
  return GameData::Find<GameData::LobbyEventShopData>(shopKey);
}

}  // namespace

void LobbyEventShopData::Describe(Fields& f) {
  f("PurchaseCount", PurchaseCount);
  f("LatestPurchaseTime", LatestPurchaseTime);
  f("LatestResetTime", LatestResetTime);
  f.KeepUnknown(_unknown);
}

void LobbyEventShopGroup::Describe(Fields& f) {
  f("GroupKey", GroupKey);
  f("OpenTime", OpenTime);
  f("EndTime", EndTime);
  f("OpenType", OpenType);
  f.KeepUnknown(_unknown);
}

bool LobbyEventShopGroup::AfterOpen() const { return OpenTime <= AppUtils::GetGameTime(); }

// Stamps the start with the present game time; a record being read then takes its stored value in
// Describe.
LobbyEventData::LobbyEventData() : EventStartTime(AppUtils::GetGameTime()) {}

// The key must be set before AddPassMembers, which finds the event's row by it.
LobbyEventData::LobbyEventData(std::string eventKey) : LobbyEventData() {
  EventKey = std::move(eventKey);
  AddPassMembers();
}

void LobbyEventData::Describe(Fields& f) {
  f("EventKey", EventKey);
  f("EventStartTime", EventStartTime);
  f("EventPoint", EventPoint);
  f("PassDialogue", PassDialogue);
  f("FlowerCount", FlowerCount);
  f("BoosterOnOff", BoosterOnOff);
  f("BoosterCount", BoosterCount);
  f("BoosterStartTime", BoosterStartTime);
  f("MultipleEndTime", MultipleEndTime);
  f("EventEndTime", EventEndTime);
  f("LobbyEventShopDatas", LobbyEventShopDatas);
  f("GetReward", GetReward);
  f("GetRewardGroup", GetRewardGroup);
  f("ShopGroups", ShopGroups);
  f("IsVip", IsVip);
  f("GetRewardStep", GetRewardStep);
  f("GetRewardStepVip", GetRewardStepVip);
  f.KeepUnknown(_unknown);
  // Waits until the whole record is read: the key is needed to find the row, and members that were
  // stored must not be replaced by new ones.
  f.AfterRead([this] { AddPassMembers(); });
}

// Compares with LobbyEventType::EventPass (2) as a whole value, not as a bit. Without a row the
// answer is false, so no pass members are added, but those already read stay.
bool LobbyEventData::IsPassEvent() const {
  const auto* row = GameData::Find<GameData::LobbyEventData>(EventKey);
  return row && row->EventType == 2;
}

// Fills in only what is absent, so stored progress survives and a repeated call changes nothing.
void LobbyEventData::AddPassMembers() {
  if (!IsPassEvent()) return;
  if (!IsVip) IsVip = std::make_shared<ReactiveProperty<bool>>(false);
  if (!GetRewardStep) GetRewardStep = std::make_shared<ReactiveCollection<int>>();
  if (!GetRewardStepVip) GetRewardStepVip = std::make_shared<ReactiveCollection<int>>();
}

// Finds or makes the entry. The caller shares the stored object, so writing through the result
// changes the record itself.
std::shared_ptr<LobbyEventShopData> LobbyEventData::Entry(std::string_view shopKey) {
  if (const auto* entry = LobbyEventShopDatas.Find(std::string(shopKey))) return *entry;
  auto entry = std::make_shared<LobbyEventShopData>();
  LobbyEventShopDatas.Add(std::string(shopKey), entry);
  return entry;
}

// Adds to the count as it stands; the daily reset belongs to GetPurchaseCount.
void LobbyEventData::AddPurchaseCount(std::string_view shopKey) {
  const auto entry = Entry(shopKey);
  ++entry->PurchaseCount;
  entry->LatestPurchaseTime = AppUtils::GetGameTime();
}

// There is no timer for daily items: the reset happens here, on reading. With 3 purchases and a
// last reset on Monday, a call at 00:05 on Tuesday finds a higher day number, stores 0 and returns
// 0.
int LobbyEventData::GetPurchaseCount(std::string_view shopKey) {
  const auto entry = Entry(shopKey);
  const auto* row = ShopRow(shopKey);
  const DateTime now = AppUtils::GetGameTime();
  // Calendar days are compared, not 24-hour spans. The comparison is strict, so a clock that moves
  // back resets nothing.
  if (row && row->ResetType == 1 && DayNumber(now) > DayNumber(entry->LatestResetTime)) {
    entry->PurchaseCount = 0;
    // Without this stamp, each later read on the same day would wipe the new purchases again.
    entry->LatestResetTime = now;
  }
  return entry->PurchaseCount;
}

DateTime LobbyEventData::GetLatestResetTime(std::string_view shopKey) { return Entry(shopKey)->LatestResetTime; }

// Reads the stored count without making an entry or applying the daily reset, so yesterday's
// purchase of a daily item still counts until GetPurchaseCount is called.
bool LobbyEventData::IsPurchased(std::string_view shopKey) const {
  const auto* entry = LobbyEventShopDatas.Find(std::string(shopKey));
  return entry && (*entry)->PurchaseCount > 0;
}

std::vector<std::string> LobbyEventData::GetLobbyObjectShopDatas(std::string_view eventKey,
                                                                 std::string_view groupKey) const {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : LobbyEventShopDatas) {
    const auto* row = ShopRow(key);
    // Entries with a zero count are skipped because a mere look-up leaves one behind. The event is
    // compared with the argument, not with this record's own key.
    if (entry->PurchaseCount != 0 && row && row->LobbyObject && row->LobbyEvent == eventKey &&
        row->GroupKey == groupKey) {
      keys.push_back(key);
    }
  }
  return keys;
}

// Not const, because the first question creates the map, though not a list for the group.
bool LobbyEventData::IsGetReward(std::string_view groupKey, int level) {
  if (!GetRewardGroup) GetRewardGroup = std::make_shared<OrderedMap<std::string, std::vector<int>>>();
  const auto* levels = GetRewardGroup->Find(std::string(groupKey));
  return levels && std::ranges::find(*levels, level) != levels->end();
}

void LobbyEventData::AddGetReward(std::string_view groupKey, int level) {
  if (!GetRewardGroup) GetRewardGroup = std::make_shared<OrderedMap<std::string, std::vector<int>>>();
  auto& levels = (*GetRewardGroup)[std::string(groupKey)];
  // Keeps each level once, so claiming it again does not lengthen the saved list.
  if (std::ranges::find(levels, level) == levels.end()) levels.push_back(level);
}

void LobbyEventData::SetPassVip() {
  // Made here too if absent, so the VIP state is kept even when the event has no pass row at the
  // moment.
  if (!IsVip) IsVip = std::make_shared<ReactiveProperty<bool>>(false);
  IsVip->Set(true);
}

namespace {

/// Step 0 for an event without a pass.
int StepOf(const std::string& passKey, int points) {
  // Tested first because GetDataByExp hands back a row, and a pass without steps has none to give.
  if (LobbyEventPassStepData::GetAllData(passKey).empty()) return 0;
  return LobbyEventPassStepData::GetDataByExp(passKey, points).Step;
}

}  // namespace

int LobbyEventData::GetRewardPassStep() const { return StepOf(EventKeyOfPass(), EventPoint.Value()); }

Observable<int> LobbyEventData::ObserveRewardStep() const {
  // The key is worked out once and copied into the lambda, which therefore does not reach back
  // into this record.
  const std::string key = EventKeyOfPass();
  // Points that stay within a step are dropped. With steps at 10 and 20 points, going from 12 to
  // 15 emits nothing, and going on to 20 emits the new step.
  return EventPoint.Select([key](int points) { return StepOf(key, points); }).DistinctUntilChanged();
}

std::string LobbyEventData::EventKeyOfPass() const {
  const auto* row = GameData::Find<GameData::LobbyEventData>(EventKey);
  return row ? row->PassKey() : EventKey;
}

// The minimum date means that no end is set, so such an event has not ended. The exact end moment
// still belongs to the event.
bool LobbyEventData::IsEventEnd() const {
  return EventEndTime != DateTime::MinValue() && AppUtils::GetGameTime() > EventEndTime;
}

void LobbyEventLocal::Describe(Fields& f) {
  f("HasSeenHalloweenNotice", HasSeenHalloweenNotice);
  f("LobbyEventDatas", LobbyEventDatas);
  f.KeepUnknown(_unknown);
}

std::shared_ptr<LobbyEventData> LobbyEventLocal::GetLobbyEventData(std::string_view eventKey) const {
  const auto* data = LobbyEventDatas.Find(std::string(eventKey));
  return data ? *data : nullptr;
}

std::shared_ptr<LobbyEventData> LobbyEventLocal::TryAddLobbyEventData(std::string_view eventKey) {
  if (auto data = GetLobbyEventData(eventKey)) return data;
  auto data = std::make_shared<LobbyEventData>(std::string(eventKey));
  LobbyEventDatas.Add(std::string(eventKey), data);
  return data;
}

// The reference stays valid after the local pointer is gone because LobbyEventDatas holds the
// record too.
ReactiveProperty<int>& LobbyEventLocal::GetEventPoint(std::string_view eventKey) {
  return TryAddLobbyEventData(eventKey)->EventPoint;
}

// Holding exactly the price is enough: 30 points cover 30. Asking makes the record if there is
// none.
bool LobbyEventLocal::HasEventPoint(std::string_view eventKey, int point) {
  return GetEventPoint(eventKey).Value() >= point;
}

void LobbyEventLocal::AddEventPoint(std::string_view eventKey, int point) {
  auto& points = GetEventPoint(eventKey);
  // Goes through Set so that observers of the points, such as ObserveRewardStep, hear of the
  // change.
  points.Set(points.Value() + point);
}

// The pass step follows from the same number, so spending points of a pass event would also lower
// its step.
void LobbyEventLocal::UseEventPoint(std::string_view eventKey, int point) {
  auto& points = GetEventPoint(eventKey);
  points.Set(points.Value() - point);
}

void LobbyEventLocal::PurchaseItem(std::string_view eventKey, std::string_view shopKey) {
  TryAddLobbyEventData(eventKey)->AddPurchaseCount(shopKey);
  const auto* row = ShopRow(shopKey);
  // An item row, or a key that has no row, is counted and nothing more.
  if (!row || !row->LobbyObject) return;
  if (const auto objects = LobbyObjectController::Instance()) objects->AddLobbyObject(row->LobbyObject.Key);
}

// Makes no event record, but an existing one may gain a shop entry or have its daily count reset.
int LobbyEventLocal::GetPurchaseCount(std::string_view eventKey, std::string_view shopKey) {
  const auto data = GetLobbyEventData(eventKey);
  return data ? data->GetPurchaseCount(shopKey) : 0;
}

bool LobbyEventLocal::GetBooster(std::string_view eventKey) const {
  const auto data = GetLobbyEventData(eventKey);
  return data && data->BoosterOnOff;
}

void LobbyEventLocal::SetBoosterOnOff(std::string_view eventKey, bool onOff) {
  TryAddLobbyEventData(eventKey)->BoosterOnOff = onOff;
}

int LobbyEventLocal::GetBoosterCount(std::string_view eventKey) const {
  const auto data = GetLobbyEventData(eventKey);
  return data ? data->BoosterCount : 0;
}

// Each start raises the count and renews the start time. Turning the booster off through
// SetBoosterOnOff leaves both as they are.
void LobbyEventLocal::AddBoosterCount(std::string_view eventKey) {
  const auto data = TryAddLobbyEventData(eventKey);
  ++data->BoosterCount;
  data->BoosterStartTime = AppUtils::GetGameTime();
  data->BoosterOnOff = true;
}

// If several boosters are on, the event whose record was made first wins.
std::optional<std::string> LobbyEventLocal::GetOnBoosterEvent() const {
  for (const auto& [key, data] : LobbyEventDatas) {
    if (data->BoosterOnOff) return key;
  }
  return std::nullopt;
}

int LobbyEventLocal::GetFlowerCount(std::string_view eventKey) const {
  const auto data = GetLobbyEventData(eventKey);
  return data ? data->FlowerCount : 0;
}

void LobbyEventLocal::SetFlowerCount(std::string_view eventKey, int count) {
  TryAddLobbyEventData(eventKey)->FlowerCount = count;
}

void LobbyEventLocal::SetMultipleEndTime(std::string_view eventKey, DateTime endTime) {
  TryAddLobbyEventData(eventKey)->MultipleEndTime = endTime;
}

DateTime LobbyEventLocal::GetMultipleEndTime(std::string_view eventKey) const {
  const auto data = GetLobbyEventData(eventKey);
  return data ? data->MultipleEndTime : DateTime::MinValue();
}

// Stores a copy in a new object, so a group pointer fetched earlier keeps showing the old values.
void LobbyEventLocal::SetShopProgresses(std::string_view eventKey, const LobbyEventShopGroup& shopGroup) {
  const auto data = TryAddLobbyEventData(eventKey);
  if (!data->ShopGroups)
    data->ShopGroups = std::make_shared<OrderedMap<std::string, std::shared_ptr<LobbyEventShopGroup>>>();
  (*data->ShopGroups)[shopGroup.GroupKey] = std::make_shared<LobbyEventShopGroup>(shopGroup);
}

// The map belongs to the record, so the pointer is for immediate use. Null stands both for no
// record and for no groups yet.
const OrderedMap<std::string, std::shared_ptr<LobbyEventShopGroup>>* LobbyEventLocal::GetShopGroups(
    std::string_view eventKey) const {
  const auto data = GetLobbyEventData(eventKey);
  return data ? data->ShopGroups.get() : nullptr;
}

// The result is the stored group itself, not a copy; SetShopGroupOpened relies on this to change
// it.
std::shared_ptr<LobbyEventShopGroup> LobbyEventLocal::GetShopGroupData(std::string_view eventKey,
                                                                       std::string_view groupKey) const {
  const auto* groups = GetShopGroups(eventKey);
  const auto* group = groups ? groups->Find(std::string(groupKey)) : nullptr;
  return group ? *group : nullptr;
}

bool LobbyEventLocal::IsShopGroupOpened(std::string_view eventKey, std::string_view groupKey) const {
  const auto group = GetShopGroupData(eventKey, groupKey);
  return group && group->AfterOpen();
}

std::vector<std::string> LobbyEventLocal::GetShopGroupKeys(std::string_view eventKey) const {
  const auto* groups = GetShopGroups(eventKey);
  return groups ? groups->Keys() : std::vector<std::string>();
}

// With groups A, B and C, the key A gives B, C gives none, and an unknown key gives A.
std::optional<std::string> LobbyEventLocal::GetNextShopGroupKey(std::string_view eventKey,
                                                                std::string_view groupKey) const {
  const auto keys = GetShopGroupKeys(eventKey);
  if (keys.empty()) return std::nullopt;
  const auto at = std::ranges::find(keys, groupKey);
  if (at == keys.end()) return keys.front();
  // The last key has to be caught before the next one is read, which would lie past the end.
  if (at + 1 == keys.end()) return std::nullopt;
  return *(at + 1);
}

// A lower or equal value is ignored: after 2, a call with 1 changes nothing. An unknown group is
// not created.
void LobbyEventLocal::SetShopGroupOpened(std::string_view eventKey, std::string_view groupKey, int value) {
  if (const auto group = GetShopGroupData(eventKey, groupKey); group && group->OpenType < value) {
    group->OpenType = value;
  }
}

void LobbyEventLocal::SetPassDialogue(std::string_view eventKey, int passDialogue) {
  TryAddLobbyEventData(eventKey)->PassDialogue = passDialogue;
}

// Makes the record if needed. An event without a pass has no IsVip member and reads as not VIP.
bool LobbyEventLocal::IsPassVip(std::string_view eventKey) {
  const auto data = TryAddLobbyEventData(eventKey);
  return data->IsVip && data->IsVip->Value();
}

void LobbyEventLocal::SetPassVip(std::string_view eventKey) { TryAddLobbyEventData(eventKey)->SetPassVip(); }

std::optional<Observable<Unit>> LobbyEventLocal::GetObservablePassReceived(std::string_view eventKey) {
  const auto data = TryAddLobbyEventData(eventKey);
  // The lists exist only where pass members were added, and both are needed to build the stream.
  if (!data->GetRewardStep || !data->GetRewardStepVip) return std::nullopt;
  return Streams::AnyOf(data->GetRewardStep->ObserveAnyChange().BatchFrame(),
                        data->GetRewardStepVip->ObserveAnyChange().BatchFrame());
}
