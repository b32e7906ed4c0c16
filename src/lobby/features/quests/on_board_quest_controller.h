#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "base/observable.h"
#include "base/reactive_property.h"
#include "engine/injection/service.h"
#include "ids/item_type.h"
#include "ids/merge_board_ident.h"

class Container;
struct QuestLocal;
struct UserData;
namespace GameData {
struct EventQuestLemonTreeData;
struct LocalEventDialogueQuestData;
}  // namespace GameData

/// What the quests of one board ask of it: counts of the items that may be taken, and their taking.
class BaseOnBoardQuestController : public Service {
 public:
  using Need = std::pair<ItemType, int>;

  explicit BaseOnBoardQuestController(Container& container);

  /// Items of `type` that a quest may count: free, visible, outside bubbles and on the rows in play.
  int GetItemCount(ItemType type) const;
  /// Takes each pair's count of free items, row by row; fewer when the board has fewer. The positions are those of
  /// the items' views, for the flights that the caller plays.
  std::vector<std::pair<ItemType, Vector3>> RemoveBoardItem(const std::vector<Need>& removeItems);
  /// The lobby event points of a quest of the lemon-tree board.
  int GetQuestEventPoints(int id) const;

  MergeBoardIdent Ident() const { return _ident; }

 protected:
  std::shared_ptr<UserData> _userData;
  MergeBoardIdent _ident = MergeBoardIdent::None;
};

/// The customers' quests of the lemon-tree board; idle on every other board.
class EventQuestController final : public BaseOnBoardQuestController {
 public:
  static constexpr int FirstQuestId = 1010;

  explicit EventQuestController(Container& container);
  /// None outside the lobby.
  static Ref<EventQuestController> Instance();

  void Init(MergeBoardIdent ident);
  /// Completes without checking; the caller asks `IsQuestComplete` first.
  std::vector<std::pair<ItemType, Vector3>> CompleteQuest(int id);
  bool IsQuestComplete(int id) const;
  bool IsClear(int id) const;
  bool IsQuestItem(ItemType type) const;
  Observable<bool> ObservableIsClear(int id) const;
  Observable<bool> ObservableIsQuestItem(ItemType type) const;
  Observable<bool> ObservableHasQuestItem(ItemType type, int count) const;
  Observable<bool> ObservableQuestComplete(int id) const;
  /// None while idle.
  const QuestLocal* Quest() const { return _quest.get(); }

 private:
  void OpenQuest(int id);

  std::shared_ptr<QuestLocal> _quest;
  Observable<> _check;
};

/// The dialogue quest that a city or fortress board is on; idle on every other board.
class EventCityBoardQuestController final : public BaseOnBoardQuestController {
 public:
  explicit EventCityBoardQuestController(Container& container);
  static Ref<EventCityBoardQuestController> Instance();

  void Init(MergeBoardIdent ident);
  /// None clears it.
  void OpenQuest(const GameData::LocalEventDialogueQuestData* data);
  bool IsQuestItem(ItemType type) const;
  Observable<bool> ObservableIsQuestItem(ItemType type) const;
  Observable<bool> ObservableHasQuestItem(ItemType type, int count) const;
  Observable<bool> ObservableHasAllQuestItem(const GameData::LocalEventDialogueQuestData* data) const;
  /// The due quest now and at every change; none while the story has no quest ahead.
  Observable<const GameData::LocalEventDialogueQuestData*> ObservableQuest() const {
    return Observable<int>(_changes).Select([this](int) { return _current; });
  }

 private:
  const GameData::LocalEventDialogueQuestData* _current = nullptr;
  ReactiveProperty<int> _changes{0};
  Observable<> _check;
};
