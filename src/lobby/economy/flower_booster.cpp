/*
 * Decides whether the energy speed-up of a flower event is on and until when, from the pots saved
 * in the player's map data. Evaluate turns the pots into a State, and Record writes a change of
 * that state to the event's record and reports a switch to on. EventKey picks the event that
 * Record works on.
 */
#include "lobby/economy/flower_booster.h"

#include <algorithm>

#include "analytics/analytics_controller.h"
#include "boot/profile/user_data.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/map/map_data_local.h"
#include "utils/lobby/game_time.h"

namespace FlowerBooster {
namespace {

std::optional<Pot> SavedPot(UserData& user, int index) {
  const ChangeableObjData* saved = user.MapData->GetChangeable("FlowerGardenCustom", index);
  if (!saved) return std::nullopt;
  return Pot{saved->DataKey, saved->ImageIndex, saved->SaveTime};
}

std::string EventMarkedOn(UserData& user) { return user.LobbyEventLocal->GetOnBoosterEvent().value_or(""); }

/// Answers whether that was a change.
bool Mark(UserData& user, std::string_view eventKey, bool isActive) {
  LobbyEventLocal& events = *user.LobbyEventLocal;
  // Without this check a repeated call would add to the booster's count again and report it again.
  if (events.GetBooster(eventKey) == isActive) return false;
  isActive ? events.AddBoosterCount(eventKey) : events.SetBoosterOnOff(eventKey, false);
  return true;
}

/// Nothing unless the pot holds that flower.
std::optional<DateTime> WitherTime(const Pot& pot, std::string_view flower) {
  const auto* row = GameData::Find<GameData::ChangeableObjectData>(pot.DataKey);
  // A negative index turns into a huge one here, so the range check below turns it away too.
  const size_t variant = pot.ImageIndex;
  if (!row || variant >= row->ItemDurations.size() || variant >= row->NeedItemTypes.size()) return std::nullopt;
  if (row->ItemDurations[variant] == 0 || row->NeedItemTypes[variant] != flower) return std::nullopt;
  return pot.SaveTime.AddHours(row->ItemDurations[variant]);
}

}  // namespace

State Evaluate(std::string_view eventKey, FunctionRef<std::optional<Pot>(int index)> potAt) {
  const auto* event = GameData::Find<GameData::LobbyEventData>(eventKey);
  if (!event) return {};
  // Lowered pot by pot, so it ends as the earliest date: pots withering at 8:00 and 9:00 give
  // 8:00. A pot that is empty or holds another flower ends the search with an inactive state.
  DateTime end = DateTime::MaxValue();
  for (int index = 0; index < PotCount; ++index) {
    const std::optional<Pot> pot = potAt(index);
    const std::optional<DateTime> withers = pot ? WitherTime(*pot, event->FlowerItemKey) : std::nullopt;
    if (!withers) return {};
    end = std::min(end, *withers);
  }
  return {end > AppUtils::GetGameTime(), end};
}

State Evaluate(std::string_view eventKey, UserData& user) {
  return Evaluate(eventKey, [&](int index) { return SavedPot(user, index); });
}

std::string EventKey(UserData& user, bool wholeTable) {
  const auto events = wholeTable ? nullptr : LobbyEventController::Instance();
  const auto running = events ? events->GetCurrentFlowerEvents() : LobbyEventController::GetCurrentFlowerEventsForce();
  // The marked event stands in once none is running, so that Record can still find it and switch
  // its booster off.
  return running.empty() ? EventMarkedOn(user) : running.front();
}

void Record(UserData& user, bool isActive) {
  const std::string key = EventKey(user);
  if (!key.empty() && Mark(user, key, isActive) && isActive) AnalyticsController::LogEvent_EVENT_FLOWER_BOOSTER(key);
}

}  // namespace FlowerBooster
