#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/delegate.h"
#include "base/task.h"
#include "engine/injection/service.h"

class Container;
class QuestController;
struct LobbyObjectDataLocal;
struct MapDataLocal;
struct QuestLocal;
namespace GameData {
struct ChangeableObjectData;
struct LobbyObjectData;
}  // namespace GameData

/// The decorations that the player owns, and their placing on the spots of the map.
class LobbyObjectController final : public Service {
 public:
  explicit LobbyObjectController(Container& container);

  /// None outside the lobby.
  static Ref<LobbyObjectController> Instance();

  /// The key's table row, or none.
  static const GameData::LobbyObjectData* IsLobbyObject(const std::string& key);
  /// Adds it to the collection, and tells the map; an owned one is told again.
  void AddLobbyObject(std::string_view key);
  /// Puts an owned decoration on its spot at once, when the spot allows it.
  bool StartChange(const std::string& key);
  /// Saves it as its spot's choice and opens the spot's change, now or once the spot's quests are done.
  Task<> TrySetLobbyObject(const GameData::LobbyObjectData* record, Action<> afterFinished, Action<> afterFailed);
  /// Whether the decoration is the one that its spot shows.
  bool IsCurrentSelected(const std::string& key) const;
  void ShowChangeEffect(const std::string& key);

 private:
  /// Once, when the last of the spot's tasks is done and the map is calm again.
  void WhenSpotOpens(const GameData::ChangeableObjectData& type, std::function<void()> then);
  /// Saves it as its spot's choice and opens the spot's chooser; false when the spot has no look for it.
  Task<bool> Place(const GameData::LobbyObjectData* record);

  std::shared_ptr<LobbyObjectDataLocal> _lobbyObjectData;
  std::shared_ptr<MapDataLocal> _mapData;
  std::shared_ptr<QuestLocal> _questLocal;
  /// Taken at once: the watchers of the spots still closed subscribe to it before anyone else asks for it.
  Ref<QuestController> _questManager;
};
