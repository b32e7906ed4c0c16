#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analytics/events/live_event_reports.h"
#include "base/date_time.h"
#include "base/enum.h"
#include "base/geometry.h"
#include "base/observable.h"
#include "base/unbuilt.h"
#include "engine/injection/service.h"
#include "lobby/data/item_type.h"

NAMED_ENUM(LobbyEvent, Halloween_0, Christmas_0, Spring_0, Easter_0, Summer_0, Anniversary1st, Default = 999);

/// Runs the seasonal events. The lists hold event keys, in the order of the table.
class LobbyEventController final : public Service {
 public:
  /// None outside the lobby.
  static Ref<LobbyEventController> Instance() {
    UNBUILT("seasonal events");
    return nullptr;
  }
  /// From the table alone, for those who ask before there is an instance.
  static std::vector<std::string> GetCurrentFlowerEventsForce() {
    UNBUILT("seasonal events");
    return {};
  }

  std::vector<std::string> GetCurrentFlowerEvents() const { return GetCurrentFlowerEventsForce(); }
  std::vector<std::string> GetCurrentEvents() const {
    UNBUILT("seasonal events");
    return {};
  }
  bool CanEarnEventPoint(LobbyEvent) const {
    UNBUILT("seasonal events");
    return false;
  }
  Observable<bool> ObservableCanEarnEventPoint(LobbyEvent event) const {
    UNBUILT("seasonal events");
    return Streams::Return(CanEarnEventPoint(event));
  }
  /// The points a purchase earned, flying from where it was bought.
  void ShowEventPointAddFX(int /*points*/, std::string_view /*inAppKey*/, Vector3 /*from*/,
                           AnalyticsController::EventPointEarnedCategory) {
    UNBUILT("seasonal events");
  }
  /// Whether the event's start dialogue was played; false without its record.
  bool HasPassDialogue(std::string_view /*eventKey*/) const {
    UNBUILT("seasonal events: LobbyEventLocal::GetLobbyEventData of the key, and its PassDialogue");
    return false;
  }
  /// What the event's shop still sells of that kind of decoration.
  int GetPurchasableLobbyObjectCount(std::string_view /*eventKey*/, std::string_view /*kind*/) const {
    UNBUILT("seasonal events");
    return 0;
  }
  /// When the event's shop closes.
  DateTime GetEventEndTime(std::string_view /*eventKey*/) const {
    UNBUILT("seasonal events");
    return {};
  }
  /// Of the event's pass.
  bool IsMaxStep(LobbyEvent) const {
    UNBUILT("seasonal events");
    return false;
  }
  void AddCurrentEventPoint(int /*count*/, std::string_view /*eventKey*/, Vector3 /*position*/) {
    UNBUILT("seasonal events: with the earned category too; the board's taps are MissionGame, its merges Merge_Item");
  }
  void AddCurrentEventPoint(int /*count*/, int /*questId*/ = 0, Vector3 /*position*/ = {}) {
    UNBUILT("seasonal events: a fourth parameter, the earned category, which is ETC unless given");
  }
  /// Whether any current event takes points of that kind.
  bool AcceptsPoints(AnalyticsController::EventPointEarnedCategory) const {
    UNBUILT("seasonal events");
    return false;
  }
  /// The points of a flower that boosts a current flower event, if it is one.
  std::optional<int> IsBoosterFlower(ItemType) const {
    UNBUILT("seasonal events");
    return std::nullopt;
  }
  void AddCurrentEventPoint(int /*count*/, int /*questId*/, Vector3 /*position*/,
                            AnalyticsController::EventPointEarnedCategory) {
    UNBUILT("seasonal events");
  }
  void AddCurrentFlowerEventPoint(int /*points*/, int /*count*/, ItemType, int /*questId*/, Vector3 /*position*/,
                                  AnalyticsController::EventPointEarnedCategory) {
    UNBUILT("seasonal events");
  }
};
