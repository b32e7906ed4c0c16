#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/observable.h"
#include "base/reactive_property.h"
#include "engine/injection/service.h"
#include "ids/merge_board_ident.h"
#include "lobby/features/local_events/local_event_tables.h"

class Container;
struct EventDataLocal;
struct UserData;
namespace GameData {
struct LocalEventData;
struct QuestData;
}  // namespace GameData

/// Runs the timed events that have a merge board of their own: the run's level from its experience, its time left,
/// its rewards, its end and the popup that closes it.
class LocalEventController final : public Service, public IInitializable {
 public:
  /// The quests that make the repeatable openings of the city and the fortress available again.
  static constexpr int CityManRepeatOpenID = 27890;
  static constexpr int FortressRepeatOpenID = 68040;

  explicit LocalEventController(Container& container);
  /// None outside the lobby.
  static Ref<LocalEventController> Instance();
  void Initialize() override;

  static MergeBoardIdent GetBoardIdent(std::string_view eventKey) {
    if (eventKey == "Lemon") return MergeBoardIdent::LemonTree;
    if (eventKey == "CityMan") return MergeBoardIdent::CityMan;
    return eventKey == "Fortress" ? MergeBoardIdent::Fortress : MergeBoardIdent::Main;
  }
  /// Empty for a board without an event.
  static std::string GetEventKey(MergeBoardIdent board);

  /// Empty when there is no event; it stays from an event's end until its rewards are taken.
  const std::string& EventKey() const;
  int Exp() const;
  int Level() const;
  /// The experience of the level's start and of the next level's; at the top, the top's.
  int StartExp() const;
  int NextExp() const;
  float LevelUpPercent() const;
  bool IsReachMaxLevel() const;
  bool IsProgress() const;
  /// Signals when the key, the experience or the level change.
  Observable<> Changed() const;

  void CheckEvent();
  TimeSpan GetLeftTime() const { return _leftTime.Value(); }
  /// Once a frame at most: the run opened, its end moved or came, or its key changed.
  Observable<> observableCheckEvent() const { return _checkEvent; }

  /// The run's row, while a run is open or waits for its rewards.
  const GameData::LocalEventData* IsEventProgress() const;
  void AddEventXp(int amount);
  LocalEventRewardList GetRewardList(int level) const;
  /// Every level up to the current one.
  LocalEventRewardList GetRewardList() const;
  void GetReward();
  /// Finishes a run that is over: history, follow-up quests, the entrance arrow, and the board goes.
  void CheckEventFinished(bool force = false);
  std::vector<const GameData::QuestData*> GetQuestsOpenableEvent() const;
  void ShowEventEndPopup();
  void ShowEventEndPopup(MergeBoardIdent board);
  /// False only for a repeatable opening of the city or fortress once its top level is reached and its repeat is
  /// not yet done.
  bool IsOpenedEventOpenQuest(const GameData::QuestData* row) const;

  /// Notes that an offer was on show from start to end at that price, for the event's reports.
  void TryAddActivityData(const std::string& key, DateTime start, DateTime end, const std::string& price);

  EventDataLocal& Record() const { return *_record; }

 private:
  void RestartEventQuests();
  void RemoveSameEventQuests();
  void OnExp(int exp);
  void CheckBackToLobby();
  void ShowCityManEnd();

  std::shared_ptr<UserData> _user;
  std::shared_ptr<EventDataLocal> _record;
  ReactiveProperty<TimeSpan> _leftTime;
  Observable<> _checkEvent;
  std::optional<bool> _sentBack;
};
