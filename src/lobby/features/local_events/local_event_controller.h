#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/observable.h"
#include "base/singleton.h"
#include "base/unbuilt.h"
#include "lobby/board/records/merge_board_ident.h"

/// Runs the timed events that have a merge board of their own.
class LocalEventController {
 public:
  static LocalEventController* Instance() { return &Global<LocalEventController>(); }

  static MergeBoardIdent GetBoardIdent(std::string_view eventKey) {
    if (eventKey == "Lemon") return MergeBoardIdent::LemonTree;
    if (eventKey == "CityMan") return MergeBoardIdent::CityMan;
    return eventKey == "Fortress" ? MergeBoardIdent::Fortress : MergeBoardIdent::Main;
  }

  /// The event that plays on the board, from the local-event table; empty for a board without one.
  static std::string GetEventKey(MergeBoardIdent board);

  /// Empty when there is no event; it stays from an event's end until its rewards are taken.
  std::string EventKey() const {
    UNBUILT("local events: EventDataLocal");
    return {};
  }
  int Level() const {
    UNBUILT("local events: EventDataLocal");
    return 0;
  }
  bool IsProgress() const {
    UNBUILT("local events: EventDataLocal");
    return false;
  }
  TimeSpan GetLeftTime() const {
    UNBUILT("local events");
    return {};
  }
  Observable<> observableCheckEvent() const {
    UNBUILT("local events");
    return {};
  }
  void AddEventXp(int /*amount*/) { UNBUILT("local events"); }
  /// Notes that an offer was on show from start to end at that price, for the event's reports.
  void TryAddActivityData(const std::string& /*key*/, DateTime /*start*/, DateTime /*end*/,
                          const std::string& /*price*/) {
    UNBUILT("local events: EventDataLocal::TryAddActivityData");
  }
  void CheckEvent() { UNBUILT("local events"); }
  void CheckEventFinished(bool /*force*/) { UNBUILT("local events"); }
  void ShowEventEndPopup(MergeBoardIdent) { UNBUILT("local events"); }
};
