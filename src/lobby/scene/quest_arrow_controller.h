#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/format.h"
#include "base/observable.h"
#include "base/task.h"
#include "engine/scene/component.h"

class ChangeablePressInteractionObj;
class EventEntranceArrow;
class QuestArrow;
namespace GameData {
struct QuestData;
struct CustomQuestData;
struct LocalEventData;
}  // namespace GameData

/// Places, finds and removes the arrows over the places of open quests.
class QuestArrowController final : public Component {
 public:
  /// None outside the lobby.
  static QuestArrowController* Instance();

  /// On the quest's first object, if its area is loaded; the notice lights its dot, and a tap runs `onClicked`
  /// while `interactable` holds.
  void SpawnQuestArrow(const GameData::QuestData& row, Observable<bool> notice, std::function<bool()> interactable,
                       int questId, Action<> onClicked, bool isOpened);
  /// Over a decoration spot's first child, but held by the spot's parent, so that the spot's own squash and swap
  /// animations leave it still.
  void SpawnCustomQuestArrow(ChangeablePressInteractionObj& spot, const GameData::CustomQuestData& data,
                             Observable<bool> notice, std::function<bool()> interactable, Action<> onClicked,
                             bool isOpened);
  /// The arrow of an open quest, as the map places it when the quest's area loads.
  void SpawnOpenedQuestArrow(const GameData::QuestData& row);
  void DespawnQuestArrow(const std::string& areaKey, int index) { DespawnQuestArrow(areaKey + ToText(index)); }
  /// The arrow that `SpawnQuestArrow` placed for this quest, wherever it stands.
  void DespawnQuestArrow(const GameData::QuestData& row);
  void DespawnQuestArrow(const std::string& key);
  /// The arrow of a spot's own quest, keyed by the spot's place and the quest.
  void DespawnCustomQuestArrow(const std::string& mapArea, int index, int questId);
  void RemoveQuestArrow(const std::string& key);
  Ref<QuestArrow> Find(const std::string& key) const;
  int Count() const { return static_cast<int>(_questMarkList.size()); }

  /// A quest that opens a local event; the camera goes to its arrow.
  static bool IsEventOpen(const GameData::QuestData& row);

  /// Stands the running local event's sign over its place, and takes down the signs of any other; none without an
  /// event. `moveCamera` goes to a sign that is new.
  void CheckEventEntranceArrow(const std::string& eventKey, bool moveCamera = true);
  /// Stands the event's sign over its place, or stands again the one it has; `isOpened` shows it afresh and, unless
  /// `moveCamera` is false, takes the camera there. A failure is logged and leaves the signs as they are.
  void SpawnEventEntranceArrow(const std::string& eventKey, bool isOpened, bool moveCamera = true);
  /// Starts the hide of the event's sign, if it has one.
  void DespawnEventEntranceArrow(const std::string& eventKey);
  void RemoveEventEntranceArrow(const std::string& eventKey);
  Ref<EventEntranceArrow> FindEventEntranceArrow(const std::string& eventKey) const;

  /// Places an arrow under `target`, keyed by `key`, from the named pool template.
  Ref<QuestArrow> Place(const std::string& key, const std::string& templateName, const Ref<Transform>& target);

 private:
  /// The area and object a quest's arrow stands over.
  static std::pair<std::string, int> ArrowPlaceOf(const GameData::QuestData& row);

  /// Once the opening dialogue has closed.
  Task<> FollowEventQuest(Ref<Transform> target);

  Task<> MoveCameraTo(Ref<Transform> target);
  Ref<EventEntranceArrow> GetEventEntranceArrow(const Ref<Transform>& parent,
                                                const GameData::LocalEventData& row) const;

  std::vector<std::pair<std::string, Ref<QuestArrow>>> _questMarkList;
  std::vector<std::pair<std::string, Ref<EventEntranceArrow>>> _eventArrows;
};
