#pragma once

#include <map>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/observable.h"
#include "base/reactive_property.h"
#include "base/task.h"
#include "engine/injection/container.h"
#include "engine/injection/service.h"
#include "lobby/features/quests/quest_progress.h"

namespace GameData {
struct LocalEventData;
struct QuestData;
}  // namespace GameData
struct DialogueDataLocal;
struct QuestLocal;
struct UserData;
class FundController;
class LevelController;
class QuestPassRateController;
class RewardController;

/// The lobby's story quests: opens them when they are due, completes them, and answers questions about them.
class QuestController final : public Service, public IInitializable {
 public:
  static constexpr int DefaultQuest = 1010;
  static constexpr int FlowerBoardQuest = 2250;

  explicit QuestController(Container& container);
  /// None outside the lobby.
  static Ref<QuestController> Instance();

  void Initialize() override;

  /// Opening and completion.
  Task<> OpenQuest(int id, bool fromInit);
  /// Once the lobby is free, offers the download of a quest's area; `onCompleted` runs when it has arrived.
  Task<> TryOpenDownloadViewAsync(int id, Action<> onCompleted);
  /// Spends the quest's stars and items, grants its rewards, saves, and plays its change on the map. False when
  /// there is nothing to complete. Callers check `IsQuestComplete` first.
  bool CompleteQuest(int id);
  /// For testers: no price, no board items, no save.
  bool CompleteQuest_Force(int id);
  Task<> RollbackQuest_Force(int id);
  void ShowQuestInfoView(const GameData::QuestData& row);
  /// Opens the first quest of an area once its kitchen level has been played.
  void TryAddUnlockQuest();
  /// Its arrow on the map; a tap leads to its card.
  void PlaceArrow(const GameData::QuestData& row, bool isOpened);

  // State.
  bool IsQuestClear(int id) const;
  /// An opening of a local event while another run is open or waits for its rewards; `running`, when given, is set
  /// to that run's row, or to none.
  bool IsEventAlreadyProgress(int id, const GameData::LocalEventData** running = nullptr) const;
  /// Whether its price can be paid now.
  bool IsQuestComplete(int id) const;
  bool IsQuestItem(ItemType type) const;
  /// A quest that asks for the event's coins among its needs.
  static bool IsEventCoinQuest(const GameData::QuestData& row);
  std::vector<int> GetOpenedQuestList() const;
  /// The items that the open quests ask for, each type's counts added up. Stars and currencies are left out.
  std::map<ItemType, int> GetQuestNeedList() const;
  /// Seasonal-event points that completing the quest is worth, by `SumNeedEventPoints`.
  static int GetQuestEventPoints(int id);
  /// The one rule for what a quest's needs earn the running seasonal events, whichever list the quest is from: an
  /// item with positive points earns them per piece, an item without none, and a need that is not an item (stars,
  /// currencies) one per unit.
  static int SumNeedEventPoints(const std::vector<std::string>& needs, const std::vector<int>& counts);
  ReadOnlyReactiveProperty<bool> InitializeComplete() const { return _initializeComplete; }
  /// Open quests that can be completed now.
  ReadOnlyReactiveProperty<int> CompleteCount() const { return _completeCount; }

  // Areas.
  std::pair<int, int> GetAreaCompleteProgress(const std::string& areaKey) const;
  bool IsAreaCompleted(const std::string& areaKey) const;
  std::vector<const GameData::QuestData*> GetDesignateAreaAllQuest(int id) const;
  bool IsAreaQuestAnyOpened(int id) const;
  bool IsAreaQuestAnyClear(int id) const;
  const GameData::QuestData* GetFirstQuestByAreaKey(const std::string& areaKey) const;
  std::pair<int, int> GetSameTaskGroupCompletedProgress(const std::string& taskKey) const;
  /// The area of the first quest of a cooking city; empty when it has none.
  static std::string GetAreaGroupKeyByCityName(const std::string& city);

  // Observables, re-evaluated once a frame at most.
  Observable<bool> ObservableQuestComplete(int id) const;
  Observable<bool> ObservableIsQuestItem(ItemType type) const;
  Observable<bool> ObservableQuestClear(int id) const;
  /// Whether either is completed, at once and on every change of the completed list.
  Observable<bool> ObservableQuestClearOr(int id1, int id2) const;
  /// When the lists change.
  Observable<> ObservableQuestOpenComplete() const { return _observableQuestOpenComplete; }
  /// Whenever a quest's answers may have changed, once a frame at most.
  Observable<> CheckSignal() const { return _observableCheckQuest; }

  // Lists.
  std::vector<std::shared_ptr<IQuestProgress>> GetSortProgresses(bool loadEvent);
  std::shared_ptr<QuestProgressItem> GetQuestProgressItem(const GameData::QuestData& row) const;
  std::shared_ptr<QuestProgressLevel> GetQuestProgressLevel(const GameData::QuestData& row) const;
  std::vector<QuestGroup> GetQuestGroupDatas();
  void SetQuestGroupFold(const std::string& areaKey, bool fold);
  std::optional<std::string> GetBookmarkKey() const;
  void SetBookmarkGroup(std::optional<std::string> areaKey);
  /// Reports what the player did to a group of the list: 0 a favourite, 1 a fold, 2 an unfold.
  static void AppEventQuestListAction(int type, const QuestGroup& group);

 private:
  /// The run that an "EventOpen" task opens; inside the task's write, so that a paid task never lacks its run.
  void OpenLocalEvent(const GameData::QuestData& row);
  /// The way to the board of the run just opened.
  void EnterLocalEvent(const GameData::QuestData& row);
  /// False for an event's entry that waits for its story (`LocalEventController::IsOpenedEventOpenQuest`).
  bool IsVisible(const GameData::QuestData& row) const;
  static std::string EventKeyOf(const GameData::QuestData& row);
  /// Places the arrow of a hidden entry once `gate` is completed, if it is still open then.
  void PlaceArrowOnceCompleted(int id, int gate, bool isOpened);
  /// The opening's change on the map.
  Task<> PlayOpening(int id, bool fromInit);
  static Task<> WaitUntilIdleForDownload(CancellationToken token);
  Task<> CheckDefault();
  void RemoveDeletedDatas();
  void RollbackRemovedDatas();
  Task<> CheckOpen();
  bool IsUnchangedLobby(const GameData::QuestData& row) const;
  bool IsUnchangedLobbyAtStart(int id) const;
  static bool IsFollowUpReady(int id, const QuestLocal& quest);
  Task<> CompletePresentation(int id, bool withAdvert);
  std::vector<int> FollowUpsOf(int id) const;
  void RemoveMainBoardItem(int id);
  void GetReward(int id);
  void SetLetterBoxAhead(const GameData::QuestData& row);
  /// Once the completion's map change, its dialogue and the popups before it are over, opens the area's celebration,
  /// which pays the area's rewards.
  Task<> TryShowAreaCompletePopup(std::string areaKey, int dialogue);
  int CurrentLevel(const GameData::QuestData& row) const;
  void ReportCompletion(int id, bool forced);

  std::shared_ptr<UserData> _user;
  std::shared_ptr<QuestLocal> _quest;
  std::shared_ptr<DialogueDataLocal> _dialogueData;
  Lazy<FundController> _fund;
  Lazy<LevelController> _level;
  Lazy<RewardController> _reward;
  Lazy<QuestPassRateController> _passRate;
  Observable<> _observableCheckQuest;
  Observable<> _observableQuestOpenComplete;
  ReadOnlyReactiveProperty<bool> _initializeComplete;
  ReactiveProperty<bool> _initialized{false};
  ReadOnlyReactiveProperty<int> _completeCount;
  std::optional<std::vector<std::string>> _foldedQuestGroupKeys;
  bool _isOpeningDefaults = false;
  /// Areas whose celebration waits for its turn: one waiter each, so that it is never paid twice.
  std::vector<std::string> _celebrating;
};
