// The advanced offers of the shop controller: when one may appear, its opening, its lobby icon and its popup.

#include <algorithm>

#include "base/message_broker.h"
#include "base/observable.h"
#include "boot/profile/user_data.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/log/debug.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/vip/piggy_bank_controller.h"
#include "lobby/features/vip/piggy_bank_data_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/scene_messages.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/shop_messages.h"
#include "lobby/shop/views/shop_item_advanced_button.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "lobby/ui/hud/lobby_hud_button.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/time_util.h"
#include "views/ui_view_controller.h"

namespace {

using Offer = GameData::Shop_AdvancedData;
using Record = GameData::Shop_AdvancedConditionData;

// Every time test for offers below reads this clock, so expiries, pauses and popup cooldowns are
// compared on one time base. Mixing in another clock would shift them against each other.
DateTime Now() { return AppUtils::GetGameTime(); }

// The cast does not check the number, so a value outside the enum can come through. That is why
// the switches on this kind still have a return after them.
ShopAdvancedPopup KindOf(const Offer& offer) { return static_cast<ShopAdvancedPopup>(offer.PopupType); }

// A `PopupShowType` of 1 silences an offer's popups, except for the `Once` kind: it gets no icon
// and never becomes active, so the popup is all it has.
bool ShowsPopups(const Offer& offer) { return offer.PopupShowType != 1 || KindOf(offer) == ShopAdvancedPopup::Once; }

bool Holds(const Record& record, ShopAdvancedCondition kind) { return ShopDataUtils::CheckCondition(record, kind); }

/// Every kind of `ConditionAnd`, in order and stopping at the first that fails, and one of `ConditionOr`, each
/// counted only while `state` holds. Every kind of `ConditionOr` is asked, since asking may move a step on.
bool RecordHolds(const Record& record, const std::function<bool()>& state) {
  // The kind is asked before `state`, so `state` sees whatever asking has changed. The first
  // failure returns at once, and neither the later kinds nor `ConditionOr` are asked.
  for (const int kind : record.ConditionAnd) {
    if (!Holds(record, static_cast<ShopAdvancedCondition>(kind)) || !state()) return false;
  }
  if (record.ConditionOr.empty()) return true;
  bool any = false;
  // `Holds` must stay on the left of `|| any`. With `any` first, the short circuit would skip the
  // remaining kinds once one had passed.
  for (const int kind : record.ConditionOr)
    any = (Holds(record, static_cast<ShopAdvancedCondition>(kind)) && state()) || any;
  return any;
}

Observable<> PopOf(std::vector<std::string> views) {
  // The names are captured by value because the stream outlives this call. A pop message without a
  // view is dropped before its name is read.
  return MessageBroker::Receive<UIViewPop>()
      .Where([views](const UIViewPop& pop) {
        return pop.UIView && std::ranges::find(views, pop.UIView->ViewName()) != views.end();
      })
      .AsUnit();
}

const std::vector<std::string> OfferViews = {"ShopItemSimple", "ShopPackMultiple", "ShopPackTimeLimit",
                                             "ShopPackTimeLimit2", "ShopPackTimeLimit3"};

/// The kinds of a record that do not hold now, each with the signal on which it may.
void AddWaitingSignals(const ShopController& shop, const Record& record, std::vector<Observable<>>& signals,
                       std::vector<ShopAdvancedCondition>& added) {
  // `added` is shared by all records of one offer, so a kind named in several of them is waited
  // for once. Kinds that hold already, and kinds without a signal, add nothing.
  for (const auto* list : {&record.ConditionAnd, &record.ConditionOr}) {
    for (const int value : *list) {
      const auto kind = static_cast<ShopAdvancedCondition>(value);
      if (std::ranges::find(added, kind) != added.end() || Holds(record, kind)) continue;
      if (auto signal = shop.GetObservable(kind)) {
        added.push_back(kind);
        signals.push_back(std::move(*signal));
      }
    }
  }
}

/// Whether a record that may not apply again already opened the offer. An offer record saved without its list of
/// opening records counts every such record as used.
bool UsedBefore(const ShopLocal& shop, const std::string& key, int index) {
  // With `AppearIndexes` {0, 2}, index 2 is used and index 1 is not. An offer with no saved record
  // has used none.
  const auto record = shop.ShopAdvancedOpen.GetOr(key);
  return record &&
         (!record->AppearIndexes || std::ranges::find(*record->AppearIndexes, index) != record->AppearIndexes->end());
}

// Returns once the view stack is empty, the reward popup is hidden and the HUD count is 0, all in
// the same check. A missing controller counts as not hidden, so the wait goes on while one is
// absent.
Task<> WaitUntilHideAll() {
  co_await Wait::NextFrame();
  const auto allHidden = [] {
    const auto views = UIViewController::Instance();
    const auto reward = GetRewardPopup::Instance();
    const auto hud = LobbyUIController::Instance();
    return views && views->GetStackCount() == 0 && reward && !reward->IsShown() && hud && hud->GetCount() == 0;
  };
  if (allHidden()) co_return;
  // After the first check the state is read again only when some view pops, and then two frames
  // later. A pop that still leaves something open starts another wait.
  while (true) {
    co_await MessageBroker::Receive<UIViewPop>().First().ToTask();
    co_await Wait::Frames(2);
    if (allHidden()) co_return;
  }
}

}  // namespace

// The tests run in a fixed order: already active, cap on active offers, never opened, still
// running, then reappearance. Only `CanAppear` lets a record's conditions open the offer in
// `CheckCanOpen`.
ShopAdvancedAppearType ShopController::GetAdvancedOpenType(const Offer& offer) const {
  ShopLocal& shop = Shop();
  const std::vector<std::string> active = shop.GetAdvancedAppearedKeys();
  // This comes before the cap, so an active offer is never turned away for being one of those that
  // fill it. Once its row can no longer be bought it reports `CantAppear`, although it is still in
  // the active list.
  if (std::ranges::find(active, offer.ShopKey) != active.end()) {
    const auto row = DataShop::GetData(offer.ShopKey);
    return row && IsPurchasable(*row) ? ShopAdvancedAppearType::Appeared : ShopAdvancedAppearType::CantAppear;
  }
  // At most so many offers show at once.
  if (const auto* cap = GameData::Find<GameData::Shop_BaseData>("Advanced_MaxAppearCount")) {
    // With `Var_3` at 3 and three offers active, a fourth gets `CantAppear` whatever its own
    // history. Without the `Advanced_MaxAppearCount` row there is no cap.
    if (static_cast<int>(active.size()) >= cap->Var_3) return ShopAdvancedAppearType::CantAppear;
  }
  const DateTime expiry = shop.GetAdvancedExpiredDate(offer.ShopKey);
  if (expiry == DateTime::MinValue()) return ShopAdvancedAppearType::CanAppear;
  const DateTime now = Now();
  if (now < expiry) return ShopAdvancedAppearType::Appeared;
  const int appeared = shop.GetAdvancedAppearedCount(offer.ShopKey);
  // Example: `MaxAppearCount` 3, one appearance so far, `ReappearedHours` 24. An offer that
  // expired at 10:00 waits until 10:00 the next day and may then appear. -1 sets no limit on
  // appearances, while 0 or 1 means an expired offer stays away.
  if ((offer.MaxAppearCount > 1 && appeared < offer.MaxAppearCount) || offer.MaxAppearCount == -1) {
    return now < expiry.AddHours(offer.ReappearedHours) ? ShopAdvancedAppearType::WaitingForNextAppear
                                                        : ShopAdvancedAppearType::CanAppear;
  }
  return ShopAdvancedAppearType::CantAppear;
}

int ShopController::GetAppearCountIndex(const Offer& offer) const {
  const int n = Shop().GetAdvancedAppearedCount(offer.ShopKey);
  const auto& list = offer.CountConditionList;
  // The number of past appearances picks the entry. With {5, -1, 7}, the first appearance uses
  // record 5, the second 0 because of the -1, the third 7, and any later one 0 because the list
  // has ended.
  return n >= 0 && n < static_cast<int>(list.size()) && list[n] != -1 ? list[n] : 0;
}

std::vector<const Record*> ShopController::GetConditionDatas(const Offer& offer) const {
  std::vector<const Record*> records;
  // The record for this appearance goes first because `CheckCanOpen` opens by the first record
  // that passes. If it is also among the defaults, the pointer comparison below keeps it from
  // being listed twice.
  if (const auto* first = ShopDataUtils::GetConditionData(offer, GetAppearCountIndex(offer))) records.push_back(first);
  for (const int index : offer.DefaultConditionList) {
    const auto* record = ShopDataUtils::GetConditionData(offer, index);
    if (record && std::ranges::find(records, record) == records.end()) records.push_back(record);
  }
  return records;
}

// Not a pure question: it can add to the appearance count, and asking a condition may move a step
// on. `index` names the opening record only when the result is true; otherwise it holds the last
// record looked at, or 0.
bool ShopController::CheckCanOpen(const Offer* offer, int& index) {
  index = 0;
  if (!offer) return false;
  const auto row = DataShop::GetData(offer->ShopKey);
  if (!row || !IsPurchasable(*row)) return false;
  ShopLocal& shop = Shop();
  for (const Record* record : GetConditionDatas(*offer)) {
    index = record->Index;
    const std::vector<int> used = shop.GetAdvancedAppearConditionIndexes(offer->ShopKey);
    const bool usedBefore = std::ranges::find(used, record->Index) != used.end();
    // A record with `CanAppliedAgain` 0 opens the offer at most once. It is skipped here, and the
    // search goes on with the next record.
    if (record->CanAppliedAgain == 0 && UsedBefore(shop, offer->ShopKey, record->Index)) continue;
    const bool showing = GetAdvancedOpenType(*offer) == ShopAdvancedAppearType::Appeared;
    const int appeared = shop.GetAdvancedAppearedCount(offer->ShopKey);
    // Example: `MaxAppearCount` 3 with one appearance so far. A new record that is met while the
    // offer shows raises the count to 2, so one appearance fewer is left. Unlimited offers (-1)
    // never take this branch.
    if (showing && record->IgnoredIfAlreadyApplied == 1 && !usedBefore && offer->MaxAppearCount > 1 &&
        appeared < offer->MaxAppearCount && RecordHolds(*record, [] { return true; })) {
      // Met while the offer shows: it counts as an appearance, without a new one.
      shop.AddAdvancedAppearedCount(offer->ShopKey, record->Index);
      continue;
    }
    // The state is worked out anew after each kind that holds, not taken from `showing`, since
    // asking may have changed it. Through it the cap, the running time and the reappearance pause
    // all apply here.
    if (RecordHolds(*record, [&] { return GetAdvancedOpenType(*offer) == ShopAdvancedAppearType::CanAppear; })) {
      return true;
    }
  }
  return false;
}

// Judges the record alone: the offer's state, the cap and whether its row can be bought are not
// looked at. It does not add to the appearance count either.
bool ShopController::CheckCanOpen(const Record* record) const {
  if (!record) return false;
  if (record->CanAppliedAgain == 0 && UsedBefore(Shop(), record->ShopKey, record->Index)) return false;
  return RecordHolds(*record, [] { return true; });
}

void ShopController::OpenAdvancedShopItem(const Offer& offer, int index) {
  const DateTime now = Now();
  DateTime expiry = now.AddHours(offer.AppearedHours);
  // A fixed end date beats both the hours and the event. The event's end is looked at only when
  // `EndDate` is 0.
  if (offer.EndDate != 0) {
    expiry = offer.GetEndDate();
  } else if (!offer.LobbyEventEnd.empty()) {
    const auto events = LobbyEventController::Instance();
    const DateTime end = events ? events->GetEventEndTime(offer.LobbyEventEnd) : expiry;
    // The earlier end wins: 48 hours in an event with 24 left gives 24. With `AppearedHours` 0 the
    // plain expiry would be now, so the event's end is taken instead. Without the event controller
    // both values are the same.
    expiry = offer.AppearedHours > 0 && expiry < end ? expiry : end;
  }
  ShopLocal& shop = Shop();
  switch (KindOf(offer)) {
    case ShopAdvancedPopup::Once:
      // Shown once by its popup, and never active.
      shop.SetAdvancedExpiredDate(offer.ShopKey, now, index);
      return;
    case ShopAdvancedPopup::PiggyBank:
      // The bank has to be made along with the offer: at the next start `InitOpen` removes an
      // active piggy bank offer that has no bank data.
      if (const auto banks = PiggyBankController::Instance()) banks->SetPiggyBank(offer.ShopKey);
      [[fallthrough]];
    case ShopAdvancedPopup::TimeLimit:
    case ShopAdvancedPopup::Multiple:
    case ShopAdvancedPopup::Simple: {
      shop.SetAdvancedExpiredDate(offer.ShopKey, expiry, index);
      const auto row = DataShop::GetData(offer.ShopKey);
      // A row sold in steps gets the same expiry for its progress, so the steps and the offer run
      // out together.
      if (row && row->Has(SaleType::StepProgress)) shop.SetStepProgressExpiredTime(offer.ShopKey, expiry);
      return;
    }
  }
}

// A signal says only that the answer may have changed; subscribers ask the conditions again before
// acting. A kind that gives none is not waited for, and is asked again only when something else
// triggers a check.
std::optional<Observable<>> ShopController::GetObservable(ShopAdvancedCondition kind) const {
  using enum ShopAdvancedCondition;
  const auto quests = QuestController::Instance();
  const auto purchasedInApp = MessageBroker::Receive<PurchasedInAppMsg>().AsUnit();
  switch (kind) {
    case QuestOpen:
    case QuestComplete:
    case BeforeQuestOpen:
      if (quests) return quests->ObservableQuestOpenComplete();
      return std::nullopt;
    case QuestCanComplete:
    case HeldItemList:
    case UnheldItemList:
      if (quests) return quests->CheckSignal();
      return std::nullopt;
    case EnergyOver:
    case EnergyLess: {
      const auto energy = EnergyController::Instance();
      // Energy is watched on its controller when there is one, otherwise on the profile's own
      // value.
      return energy ? energy->Energy().AsUnit() : _user->Energy.AsUnit();
    }
    case LevelHigher:
    case LevelLower: return _user->Level.AsUnit();
    case ShopVisitDaily:
    case ShopVisitWeekly: return PopOf({ViewDB::Shop});
    case SpendDollarDaily:
    case SpendDollarWeekly:
    case VIPLevelOver:
    case VIPLevelLess: return purchasedInApp;
    case SpendJewelDaily:
    case SpendJewelWeekly: return _user->Jewel.AsUnit();
    case ConnectedDaysOver:
    case ConnectedDaysLess: return TimeUtil::IntervalDay();
    case PurchaseKeyList: return MessageBroker::Receive<::PurchasedMsg>().AsUnit();
    case LocalEventKey: return Observable<std::string>(_user->EventDataLocal->EventKey).AsUnit();
    case LobbyEventKeyList: {
      const auto events = LobbyEventController::Instance();
      if (!events) return std::nullopt;
      // Of all earned event points only those of the event pass count here. They are joined with
      // the signal for whether points can be earned at all, since either may change the answer.
      const auto passPoints = MessageBroker::Receive<LobbyEventPointEarnedMsg>().Where(
          [](const LobbyEventPointEarnedMsg& e) { return e.EventType == LobbyEventType::EventPass; });
      return Streams::AnyOf(events->ObservableCanEarnEventPoint().AsUnit(), passPoints.AsUnit());
    }
    case ShowAdvancedKeyList:
    // The half second puts the check after the offer's popup has closed, not in the same moment as
    // its pop.
    case NotShowAdvancedKeyList: return PopOf(OfferViews).Delay(0.5);
    case LobbyObjectList: return _user->LobbyObjectData->LobbyObjects.ObserveCountChanged(true).AsUnit();
    case GroupsMaxPurchasedPriceDaily:
    case StepProgress: return Streams::AnyOf(TimeUtil::IntervalDay(), purchasedInApp);
    default: return std::nullopt;
  }
}

// Order matters: opening comes first because the repeat popup requires the offer to be `Appeared`.
// At the start only the immediate popup is left out; the icon and the watch for repeat popups are
// still set up.
bool ShopController::TryOpen(const Offer& offer, bool fromStart) {
  const auto row = DataShop::GetData(offer.ShopKey);
  int index = 0;
  if (!row || !row->IsAvailableDate() || !CheckCanOpen(&offer, index)) return false;
  OpenAdvancedShopItem(offer, index);
  SpawnAdvancedLobbyIcon(&offer).Forget();
  if (ShowsPopups(offer)) {
    if (!fromStart) ShowShopAdvancedPopup(&offer).Forget();
    ObserveRePopup(offer);
  }
  return true;
}

Task<> ShopController::InitOpen() {
  co_await Wait::NextFrame();
  _shopAdvancedDatas.clear();
  // The subscriptions below keep these pointers to the table's rows, so the rows must stay in
  // place as long as the controller listens.
  for (const Offer& offer : GameData::All<Offer>()) _shopAdvancedDatas.push_back(&offer);
  co_await Wait::NextFrame();
  for (const Offer* offer : _shopAdvancedDatas) {
    const auto row = DataShop::GetData(offer->ShopKey);
    if (!row) continue;
    const std::vector<const Record*> records = GetConditionDatas(*offer);
    if (records.empty()) continue;
    // An offer still running from an earlier session is not opened again, which would restart its
    // time. Only its icon and its repeat popups are restored.
    if (GetAdvancedOpenType(*offer) == ShopAdvancedAppearType::Appeared) {
      const auto& banks = _user->PiggyBankData;
      if (KindOf(*offer) == ShopAdvancedPopup::PiggyBank && (!banks || !banks->GetData(offer->ShopKey))) {
        // Its piggy bank has gone with the data that made it.
        Shop().RemoveAdvanced(offer->ShopKey);
        continue;
      }
      SpawnAdvancedLobbyIcon(offer).Forget();
      if (ShowsPopups(*offer)) ObserveRePopup(*offer);
      continue;
    }
    // An offer outside its dates, or whose allowance is gone for good, gets no subscription.
    // Nothing below will open it before `InitOpen` runs again.
    if (!row->IsAvailableDate() || !IsPurchasableOutOfStock(*row)) continue;
    TryOpen(*offer, true);
    std::vector<Observable<>> signals;
    std::vector<ShopAdvancedCondition> added;
    bool dayAdded = false;
    for (const Record* record : records) {
      // A start date still ahead is no condition kind and has no signal of its own, so the change
      // of day stands in for it. One such signal serves all the offer's records.
      if (record->HasDate() && record->GetStartDate() > Now() && !dayAdded) {
        dayAdded = true;
        signals.push_back(TimeUtil::IntervalDay());
      }
      AddWaitingSignals(*this, *record, signals, added);
    }
    const int appeared = Shop().GetAdvancedAppearedCount(offer->ShopKey);
    // Read after `TryOpen`, so an opening made just now is already counted. `MaxAppearCount` 3
    // with one appearance leaves 2; every value of 1 or less, -1 included, gives 1.
    const int allowed = offer->MaxAppearCount > 1 ? offer->MaxAppearCount - appeared : 1;
    if (allowed < 1 || signals.empty()) continue;
    // Signals of the same frame are batched into one check, so an offer is not opened twice for
    // one event. `Take` counts only batches that passed the check, and ends the subscription after
    // the allowed number.
    Streams::Merge(signals)
        .BatchFrame()
        .Where([this, offer](const auto&) {
          int index = 0;
          return CheckCanOpen(offer, index);
        })
        .Take(allowed)
        .Subscribe(this, [this, offer](const auto&) { TryOpen(*offer, false); });
  }
}

bool ShopController::CheckCanOpenRePopup(const Offer& offer) const {
  const Record* record = ShopDataUtils::GetShowPopupConditionData(offer);
  if (!record) return false;
  if (!RecordHolds(*record, [&] { return GetAdvancedOpenType(offer) == ShopAdvancedAppearType::Appeared; })) {
    return false;
  }
  // With `ShowPopupCooltime` 4, a popup last requested at 10:00 may come again from 14:00 on.
  return Now() >= Shop().GetAdvancedShowDate(offer.ShopKey).AddHours(offer.ShowPopupCooltime);
}

void ShopController::ObserveRePopup(const Offer& offer) {
  const Record* record = ShopDataUtils::GetShowPopupConditionData(offer);
  if (!record) return;
  std::vector<Observable<>> signals;
  std::vector<ShopAdvancedCondition> added;
  AddWaitingSignals(*this, *record, signals, added);
  // When every kind of the record holds already, or none has a signal, nothing is subscribed and
  // the popup does not repeat by itself.
  if (signals.empty()) return;
  const Offer* shown = &offer;
  // There is no `Take` here: the popup may return as often as its conditions allow. Each showing
  // writes a new view date, and that starts the cooldown that holds back the next signal.
  Streams::Merge(signals)
      .BatchFrame()
      .Where([this, shown](const auto&) { return CheckCanOpenRePopup(*shown); })
      .Subscribe(this, [this, shown](const auto&) { ShowShopAdvancedPopup(shown).Forget(); });
}

std::optional<std::string> ShopController::GetAdvancedPopupView(const Offer& offer) {
  const auto row = DataShop::GetData(offer.ShopKey);
  switch (KindOf(offer)) {
    case ShopAdvancedPopup::Multiple:
      return row && row->Key == "1st_Anniv_StatueGardenSet" ? "ShopPackMultiple1stAniv" : "ShopPackMultiple";
    case ShopAdvancedPopup::Simple: return "ShopItemSimple";
    case ShopAdvancedPopup::PiggyBank:
      return row && row->TabID == "LobbySummerPiggyBank" ? "SummerPiggyBank" : "PiggyBank";
    case ShopAdvancedPopup::TimeLimit:
    case ShopAdvancedPopup::Once: {
      if (!row) return std::nullopt;
      if (row->TabID == "LobbySummerPack") return "SummerPack";
      // One lobby object among the row's items is enough to choose the object layouts. A pack
      // without any, and the one key named below, get the plain `ShopPackTimeLimit`.
      const bool object = std::ranges::any_of(
          row->ItemKey, [](const std::string& key) { return LobbyObjectController::IsLobbyObject(key) != nullptr; });
      if (!object || row->Key == "SpringLobbyFlowerDress_599") return "ShopPackTimeLimit";
      if (offer.ShopKey == "1st_Anniv_Statue" || offer.ShopKey == "1st_Anniv_PartyGarden") return "ShopPackTimeLimit3";
      return "ShopPackTimeLimit2";
    }
  }
  return std::nullopt;
}

Task<> ShopController::ShowShopAdvancedPopup(const Offer* offer) {
  // The popup's pauses count from the request, whatever it waits for.
  Shop().SetAdvancedPopupViewDate(offer->ShopKey);
  ScreenController* screens = ScreenController::Instance();
  // The waits go from the outside in: the lobby screen, running quests, dialogue, then open views.
  // Each can take long, so the views are checked last, just before the popup is shown.
  if (screens->ScreenState().Value() != ScreenState::Lobby) co_await screens->WaitUntilScreen(ScreenState::Lobby);
  if (const auto scene = SceneGame::Instance()) {
    if (scene->ShowingQuest) {
      co_await scene->WaitShowingQuestFinishedAsync();
      co_await Wait::NextFrame();
      co_await WaitUntilHideAll();
    }
    if (scene->DoingQuest) co_await scene->WaitDoingQuestFinishedAsync();
  }
  if (DialogueController::IsProgress()) {
    // The token belongs to the scene. If the scene ends during a dialogue, the popup is dropped
    // instead of waiting for a dialogue that will not finish.
    const CancellationToken token = SceneGame::CancellationToken();
    while (DialogueController::IsProgress() ||
           (FullDialogueView::Instance() && FullDialogueView::Instance()->IsShown())) {
      if (token.IsCancellationRequested()) co_return;
      co_await Wait::NextFrame();
    }
  }
  co_await WaitUntilHideAll();
  if (const auto view = GetAdvancedPopupView(*offer)) UIViewController::ShowView(*view, offer->ShopKey);
}

const Offer* ShopController::GetStartUpPopupOffer() const {
  for (const Offer& offer : GameData::All<Offer>()) {
    const ShopAdvancedPopup kind = KindOf(offer);
    if (kind != ShopAdvancedPopup::TimeLimit && kind != ShopAdvancedPopup::Multiple &&
        kind != ShopAdvancedPopup::Simple)
      continue;
    if (offer.PopupShowType == 1 || GetAdvancedOpenType(offer) != ShopAdvancedAppearType::Appeared) continue;
    // The first match in table order wins, so the order of the rows is the priority. The view date
    // is only read here; `OpenAdvancedPopup` writes it when the popup is really shown.
    if (Now() >= Shop().GetAdvancedShowDate(offer.ShopKey).AddHours(offer.FirstPopupCooltime)) return &offer;
  }
  return nullptr;
}

void ShopController::OpenAdvancedPopup(const Offer& offer) {
  const auto view = GetAdvancedPopupView(offer);
  if (!view) return;
  // Needs a living controller, so call this in the lobby only. The date is written after the view
  // is known, so an offer without a view does not start its pause.
  Instance()->Shop().SetAdvancedPopupViewDate(offer.ShopKey);
  UIViewController::ShowView(*view, offer.ShopKey);
}

std::optional<std::string> ShopController::GetAdvancedIconTemplate(const Offer& offer) {
  const auto row = DataShop::GetData(offer.ShopKey);
  switch (KindOf(offer)) {
    case ShopAdvancedPopup::TimeLimit: {
      if (!row) return std::nullopt;
      if (row->TabID == "LobbySummerPack") return "ButtonPearlPack";
      if (row->TabID == "Anniv1stPack") return "Button1stYearPack";
      const bool object = std::ranges::any_of(
          row->ItemKey, [](const std::string& key) { return LobbyObjectController::IsLobbyObject(key) != nullptr; });
      return object ? "ButtonBuyLobbyObjectTime" : "ButtonBuyItemTime";
    }
    case ShopAdvancedPopup::Multiple:
      return row && row->TabID == "Anniv1stPack" ? "Button1stYearPack" : "ButtonBuyItemSelect";
    case ShopAdvancedPopup::PiggyBank: return "PiggyBankButton";
    case ShopAdvancedPopup::Once:
    case ShopAdvancedPopup::Simple: return std::nullopt;
  }
  return std::nullopt;
}

Task<> ShopController::SpawnAdvancedLobbyIcon(const Offer* offer) {
  const auto name = GetAdvancedIconTemplate(*offer);
  if (!name) co_return;
  // The button needs the scene's pools and HUD, so a call that comes too early waits for the scene
  // to be initialized. The kinds without an icon have already returned.
  if (!SceneGame::Instance()) co_await MessageBroker::Receive<SceneGameInitialized>().First().ToTask();
  const auto pools = UIPoolsManager::Instance();
  const auto hud = LobbyUIController::Instance();
  if (!pools || !hud) co_return;
  const auto button = pools->Spawn<ShopItemAdvancedButton>(*name, true, hud->LobbyHUDButtonRight);
  if (!button) co_return;
  button->GetTransform().SetLocalScale({1, 1, 1});
  hud->AddLobbyHUDButton(button->GetComponent<LobbyHUDButton>());
  button->OpenShopItem(offer->ShopKey);
  if (const auto row = DataShop::GetData(offer->ShopKey)) AddButton(row->TabID, &button->GetTransform());
  // The layout is refreshed last, when the button is in the HUD and has its offer.
  hud->UpdateLayoutGroupBtnPos();
}

Ref<Transform> ShopController::GetButton(std::string_view tab) const {
  const auto found = _lobbyButtons.find(tab);
  return found == _lobbyButtons.end() ? nullptr : found->second;
}

void ShopController::AddButton(const std::string& tab, const Ref<Transform>& button) {
  // The first button of a tab stays: a second offer with the same `TabID` gets its icon but is not
  // found by `GetButton`. To replace an entry, remove it first.
  _lobbyButtons.try_emplace(tab, button);
}

void ShopController::RemoveButton(std::string_view tab) {
  // Finding first lets a `string_view` be used without building a string, and makes an unknown tab
  // harmless.
  if (const auto found = _lobbyButtons.find(tab); found != _lobbyButtons.end()) _lobbyButtons.erase(found);
}

std::vector<std::string> ShopController::GetCurrentSeasonalPackageKeys(LobbyEvent event) const {
  std::vector<std::string> keys;
  for (const std::string& key : Shop().GetAdvancedAppearedKeys()) {
    const auto* offer = GameData::Find<Offer>(key);
    // The event is matched by its enum name as text, so the table must spell it exactly as the
    // enum does.
    if (offer && !offer->LobbyEventEnd.empty() && offer->LobbyEventEnd == EnumName(event)) keys.push_back(key);
  }
  return keys;
}

std::vector<std::string> ShopController::GetCurrentSeasonalBannerKeys(LobbyEvent event) const {
  if (event != LobbyEvent::Summer_0) return {};
  static const std::vector<std::string> Tabs = {"LobbySummerPack", "LobbySummerPack_Fountain",
                                                "LobbySummerPack_Mansion", "LobbySummerPack_Terrarium"};
  std::vector<std::string> keys;
  // Narrows the active summer packages to those on the listed tabs and keeps their order. An
  // active key whose row is gone is left out.
  for (const std::string& key : GetCurrentSeasonalPackageKeys(event)) {
    const auto row = DataShop::GetData(key);
    if (row && std::ranges::find(Tabs, row->TabID) != Tabs.end()) keys.push_back(key);
  }
  return keys;
}
