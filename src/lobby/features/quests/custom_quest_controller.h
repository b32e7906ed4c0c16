#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/observable.h"
#include "base/reactive_dictionary.h"
#include "base/reactive_property.h"
#include "base/task.h"
#include "engine/injection/service.h"
#include "engine/render/sprite.h"
#include "lobby/features/quests/quest_progress.h"

class Container;
class ChangeablePressInteractionObj;
struct MapDataLocal;
struct UserData;
namespace GameData {
struct CustomQuestData;
}

/// An open quest of a decoration spot.
struct CustomChangeableQuestData {
  std::string MapArea;
  int Index = 0;
  int Id = 0;
};

/// The quests that grown decorations open on their spots. They are paid in the gold of the area's city, and
/// completing one clears the spot. The open ones are not saved: each spot whose growth is over opens its quest again
/// when the lobby starts, and completion removes the choice that would.
class CustomQuestController final : public Service {
 public:
  explicit CustomQuestController(Container& container);
  /// None outside the lobby.
  static Ref<CustomQuestController> Instance();
  /// The lobby's controller, once its container has made it: for work that starts before the lobby does.
  static Task<Ref<CustomQuestController>> GetInstance();

  Task<> OpenQuest(Ref<ChangeablePressInteractionObj> spot, int id);
  bool IsOpenedQuest(int id, const std::string& mapArea, int index) const;
  /// Whether its price can be paid now, or its level is reached.
  bool IsQuestComplete(int id, const std::string& mapArea) const;
  /// Spends the gold, grants the rewards, clears the spot and saves. False, changing nothing, when it cannot be paid.
  bool CompleteQuest(int id, const std::string& mapArea, int index);
  /// For testers: no price.
  bool CompleteQuest_Force(int id, const std::string& mapArea, int index);
  void ShowQuestInfoView(const GameData::CustomQuestData& data, const std::string& mapArea, int index);

  /// None for a quest that needs neither gold nor a level.
  std::shared_ptr<IQuestProgress> GetQuestProgress(const GameData::CustomQuestData& data, const std::string& mapArea,
                                                   int index) const;
  std::vector<std::shared_ptr<IQuestProgress>> GetCurrentQuestProgresses() const;
  Observable<bool> ObservableQuestComplete(int id, std::string mapArea) const;
  bool IsQuestItem(ItemType type) const;
  int GetQuestEventPoints(int id) const;
  /// What the spot shows now; empty when there is no such spot.
  Sprite GetCustomQuestIcon(const ICustomQuestProgress& item) const;

  const ReactiveDictionary<std::string, CustomChangeableQuestData>& CurrentQuestProgresses() const {
    return _currentQuestProgresses;
  }
  /// Open quests that can be completed now.
  ReadOnlyReactiveProperty<int> CompleteCount() const { return _completeCount; }
  Observable<> CheckSignal() const { return _check; }

  static std::string GetKey(const std::string& mapArea, int index, int questId);
  static std::vector<ItemType> GetReward(int id);
  static const GameData::CustomQuestData* GetData(int id);
  /// The cooking city whose gold pays for the area's quests.
  static std::string CityOf(const std::string& mapArea);
  static int GoldPrice(const GameData::CustomQuestData& data);

 private:
  Task<> CompleteEvent(int id, Ref<ChangeablePressInteractionObj> spot);
  void Finish(int id, const std::string& mapArea, int index);

  std::shared_ptr<UserData> _user;
  std::shared_ptr<MapDataLocal> _mapData;
  ReactiveDictionary<std::string, CustomChangeableQuestData> _currentQuestProgresses;
  Observable<> _check;
  ReadOnlyReactiveProperty<int> _completeCount;
};
