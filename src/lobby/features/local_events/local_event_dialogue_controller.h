#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/events/live_event_reports.h"
#include "base/reactive_property.h"
#include "engine/injection/service.h"
#include "ids/item_type.h"

class Container;
struct EventDataLocal;
struct UserData;
namespace GameData {
struct LocalEventDialogueQuestData;
}

/// The story of the city and fortress events: which lines show, which quest is next, whether a choice waits, how
/// the place moves on, and what a quest costs and pays. The place itself is kept in the event's record.
class LocalEventDialogueController final : public Service, public IInitializable {
 public:
  using Row = GameData::LocalEventDialogueQuestData;
  using Rows = std::vector<const Row*>;

  explicit LocalEventDialogueController(Container& container);
  /// None outside the lobby.
  static Ref<LocalEventDialogueController> Instance();
  void Initialize() override;

  static const Row* GetData(std::string_view eventKey, int index);
  static Rows GetTargetEventDialogueQuests(std::string_view eventKey);
  const Rows& TargetDatas() const { return _targetDatas; }
  int GetFirstIndex() const;
  const Row* GetCurrentProgressData(bool init) const;
  const Row* GetCurrentQuestData() const;
  const Row* GetNextQuestData() const;
  /// Quest rows past the current one on the main line or an open branch; empty for none.
  Rows GetNextQuestDatas() const;
  bool IsNextSelectable() const;
  const Row* GetMaxIndexData() const;
  /// The rows the dialogue shows, up to the current one.
  Rows GetProgressDialogueQuests() const;
  Rows GetSelectableDatas(int index) const;
  /// The options of the first choice in [min, max) still to be made; empty when none lies there; null when all are
  /// made.
  std::optional<Rows> GetSelectableDatasBeforeSelected(int min, int max) const;
  /// The options at that index: empty for none, null once that index is among the passed selections.
  std::optional<Rows> GetSelectableDatasBeforeSelected(int index) const;
  const Row* GetPreviousData(const Row* row) const;
  static bool IsSameActor(const Row* a, const Row* b);
  Rows GetPreviousAddRewardQuests() const;
  int GetAddRewardIndex(const Row* row) const;
  /// The first row after `from` with a progress reward, else the last row.
  int GetProgressRewardIndex(int from) const;
  int GetPastClearQuests() const;
  const Row* GetPastNeedItemData(ItemType type) const;
  bool IsCompletableQuest(const Row* row) const;
  /// Of the next quest.
  bool IsCompletableQuest() const;
  /// What the board or the purse holds of each need, kept on the row as its current counts.
  void RefreshCurrentItemCount(const Row* row) const;
  static ItemType GetNeedItemType(const Row& row, int position);
  /// Pays and rewards; the place does not move.
  void CompleteQuest(const Row* row);
  /// The next quest, when the player holds what it asks; the place then moves past it.
  void CompleteQuest();
  int GetNextIndex(const Row* row) const;
  /// The index of the row after the first at `from`; one past the current place when none.
  int GetNextIndex(int from) const;
  int GetNextIndex() const { return GetNextIndex(CurrentId()); }
  int GetNextTargetIndex(int from) const;
  /// Passes a plain line: its progress reward, then the next row.
  bool TryPassToNextIndex();
  void GetQuestReward(const Row* row) const;
  void GetProgressReward(const Row* row) const;
  static int GetQuestEventPoints(const Row* row);
  /// The seasonal events' kind of points that a story quest earns, for its badge and its grant alike.
  static AnalyticsController::EventPointEarnedCategory EventPointCategory(std::string_view eventKey) {
    return eventKey == "Fortress" ? AnalyticsController::EventPointEarnedCategory::Fortress_Task
                                  : AnalyticsController::EventPointEarnedCategory::CityMan_Task;
  }
  bool IsReachToMax() const;

  ReadOnlyReactiveProperty<int> MaxDialogueID() const { return _maxDialogueID; }
  int CurrentId() const;

 private:
  bool IsOpen(const Row& row) const;
  void OnEventKey(const std::string& key);
  void OnId(int id);
  void Grant(const std::vector<std::string>& keys, const std::vector<int>& counts) const;

  std::shared_ptr<UserData> _user;
  std::shared_ptr<EventDataLocal> _record;
  Rows _targetDatas;
  const Row* _currentData = nullptr;
  ReactiveProperty<int> _maxDialogueID{1};
};
