/*
 * Pays out what a tapped item holds and, where the item has a booster, drives the items around it
 * faster. Tap pays currencies and skipped time first, then starts the booster, then pays event
 * points, and removes the item unless it has a booster. A booster keeps its run in the item's
 * record: each step hands seconds to the neighbouring cells until the end time, when the item
 * gives up its cell.
 */
#include "lobby//board/items/item_activation.h"
#include "boot/profile/user_data.h"

#include <algorithm>

#include "analytics/events/board_reports.h"
#include "analytics/events/live_event_reports.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "lobby/board/enum_assistant.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/records/feature_records.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/level_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "utils/lobby/app_utils.h"

using namespace AnalyticsController;

void ItemActivation::HandlerProcess(float) { _possibleTap = Item().ProcessAble(); }

void ItemActivation::Tap() {
  const auto cell = Item().Coord();
  // Asked afresh, since `_possibleTap` dates from the last step. A leaving item keeps its cell
  // until the frame ends, so without the last check it could still pay out.
  if (!cell || !Item().ProcessAble() || Item().IsLeaving()) return;

  PayResources();
  if (_data.TimeSkip > 0) {
    // Minutes become seconds here: a TimeSkip of 5 is handed on as 300.
    Board().ItemContentManager.ProcessAllItem(_data.TimeSkip * 60.f);
    BoardFeedback::Play(SFX::xu_qingqiao_shiguangfeishi);
  }
  const auto booster = Item().TryResolve<ItemBooster>();
  if (booster) booster->Active();
  // An event that fails to take its points ends the payout there, without the flight or the message; the item is
  // still used up, since everything else has been paid.
  if (const EventPayout paid = PayEvents(); paid.IsComplete) {
    if (!paid.HasPoints) FlyToCounter();
    MessageBroker::Publish(EffectItemActivation{Local().ItemType, *cell});
  }

  // An item with a booster stays on the board to run its time; ItemBooster::HandlerProcess takes
  // it away at the end.
  if (booster) return;
  Board().ItemContentManager.Remove(Item().ItemLocal());
  LogEvent_ItemRemoveByTap(Local().ItemType);
}

void ItemActivation::PayResources() const {
  const MergeBoardIdent board = Board().BoardIdent();
  if (_data.XP > 0) LevelController::Instance()->AddExp(_data.XP);
  if (_data.Energy > 0) {
    EnergyController::Instance()->AddEnergy(_data.Energy);
    BoardFeedback::Play(SFX::xu_qingqiao_huoli);
    LogEvent_CHARGE_ENERGY(board, EnumName(Local().ItemType), _data.Energy);
  }
  if (_data.Gold > 0) {
    FundController::Instance()->AddGold(_data.Gold, CoinEarnedBy::Missiongame_Board);
    BoardFeedback::Play(SFX::xu_qingqiao_yingbi);
  }
  if (_data.Jewel > 0) {
    FundController::Instance()->AddJewel(_data.Jewel, JewelEarnedBy::Missiongame_Board, {ToText(board)});
    BoardFeedback::Play(SFX::xu_qingqiao_baoshi);
  }
}

ItemActivation::EventPayout ItemActivation::PayEvents() const {
  // Event experience is added on whatever board the item lies; the reports and counters below are
  // kept for event boards.
  if (const auto events = LocalEventController::Instance(); events && _data.Event_XP > 0)
    events->AddEventXp(_data.Event_XP);
  if ((_data.XP > 0 || _data.Event_XP > 0) && EnumAssistant::IsEventBoard(Board().BoardIdent())) {
    // Once for each kind of experience the item gives.
    if (_data.XP > 0) LogEvent_EVENT_EXP(Local().ItemType);
    if (_data.Event_XP > 0) LogEvent_EVENT_EXP(Local().ItemType);
    auto& counters = Board().User->EventDataLocal->AppEventData;
    counters.MainExpAcquired += _data.XP;
    counters.EventExpAcquired += _data.Event_XP;
  }
  if (const auto pass = SeasonPassController::Instance(); pass && _data.SeasonXP > 0) pass->AddExp(_data.SeasonXP);

  EventPayout paid;
  const auto events = LobbyEventController::Instance();
  const Vector3 from = Item().WorldPosition();
  for (const LobbyEvent kind : {LobbyEvent::Halloween_0, LobbyEvent::Christmas_0}) {
    // Each of the two events has its own amount in the row. With HalloweenXP 5 and Winter21XP 0,
    // the first is paid and the second is skipped.
    const int count = kind == LobbyEvent::Halloween_0 ? _data.HalloweenXP : _data.Winter21XP;
    if (count <= 0) continue;
    // Set even when there is no event service, so Tap leaves out FlyToCounter for such an item
    // either way.
    paid.HasPoints = true;
    if (events) events->AddCurrentEventPoint(count, EnumName(kind), from);
  }
  if (_data.LobbyEventXP > 0) {
    paid.HasPoints = true;
    try {
      // Without a key the points go to whichever events take the board's points.
      if (events && _data.LobbyEventKey.empty()) {
        events->AddCurrentEventPoint(_data.LobbyEventXP, 0, from, LobbyEventController::Category::MissionGame);
      } else if (events) {
        events->AddCurrentEventPoint(_data.LobbyEventXP, _data.LobbyEventKey, from);
      }
    } catch (const std::exception& error) {
      AppUtils::LogException(error);
      paid.IsComplete = false;
    }
  }
  // One sound covers all kinds of experience and points, however many of them the item gave.
  if (paid.HasPoints || _data.XP > 0 || _data.Event_XP > 0 || _data.SeasonXP > 0) {
    BoardFeedback::Play(SFX::xu_qingqiao_jingyan);
  }
  return paid;
}

// Runs before Tap removes the item, because the flight starts from the view's position; an item
// without a view gets no flight.
void ItemActivation::FlyToCounter() const {
  using enum ItemCategory;
  constexpr ItemCategory Counted[] = {Gold, XP, Jewel, huoli, jijie_muban_jingyanzhi, shijian_jingyanzhi};
  const auto effects = GetEffectController::Instance();
  if (effects && Item().GetItemFacade() && std::ranges::count(Counted, DataItem::GetCategory(Local().ItemType)) > 0) {
    effects->Get(Local().ItemType, Item().WorldPosition());
  }
}

// The record decides, not `_active`, which HandlerInitialize sets from it. An item made from a
// record with a booster therefore comes up running.
bool ItemBooster::IsActive() const { return Local().Booster != nullptr; }

Observable<> ItemBooster::ObservableActive() const {
  return _active.Where([](bool isActive) { return isActive; }).AsUnit();
}

void ItemBooster::Active() {
  if (IsActive()) return;
  Local().Booster = std::make_shared<BoosterLocal>();
  _active = true;
  // Forced, because the tapped item may be selected already and its watchers would otherwise hear
  // nothing. The record is filled by now, so they find the booster running.
  Board().Selection->SetForceSelect(&Item());
  MessageBroker::Publish(ActivationBooster{&Item()});
  MessageBroker::Publish(ForceDirtyItemSelectIndicator{});
}

void ItemBooster::HandlerProcess(float seconds) {
  if (!IsActive()) return;
  BoosterLocal& run = *Local().Booster;
  const DateTime end = run.StartTime + _duration;
  // The step is cut off at the end of the run: if the end lies 2 seconds after LastProcess and 5
  // are handed in, the neighbours get 2. Once LastProcess has passed the end, the step is negative
  // and nothing is handed out.
  const float step = std::min(static_cast<float>((end - run.LastProcess).TotalSeconds()), seconds);
  run.LastProcess = Clock::Now();
  if (const auto centre = Item().Coord(); centre && step > 0) {
    for (const Coord cell : centre->GetBoosterArea()) {
      if (const auto neighbour = Board().ItemContentManager.Get(cell)) neighbour->BoosterProcess(step);
    }
  }
  // The callback creates no item, so the cell is left empty. If this is reached twice in a frame,
  // ReplaceAtEndOfFrame drops the second request.
  if (end <= Clock::Now()) Item().ReplaceAtEndOfFrame([this](Coord cell) { Board().PlayDestroyEffect(cell); });
}
