#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/object.h"
#include "base/observable.h"
#include "base/task.h"
#include "engine/injection/service.h"
#include "lobby/map/map_data_local.h"

class Container;
class ChangeablePressInteractionObj;
struct LobbyObjectDataLocal;
struct LobbyEventLocal;
struct QuestLocal;
DECLARE_NAMED_ENUM(ChangeableType);
DECLARE_NAMED_ENUM(LobbyEvent);
namespace GameData {
struct ChangeableObjectData;
struct LobbyObjectData;
}  // namespace GameData

NAMED_ENUM(ChangeType, None = 0, LobbyObject = 1, LobbyObjectList = 2);

/// Runs one change of one decoration spot: from the press that opens the chooser to the confirm or the cancel.
/// Every look the player taps is shown on the map at once; only `Change` writes it into the profile.
class ChangeObjectController final : public Service {
 public:
  explicit ChangeObjectController(Container& container);

  /// None outside the lobby.
  static Ref<ChangeObjectController> Instance();

  void TryChange(const Ref<ChangeablePressInteractionObj>& spot, bool fromTutorial);
  /// Previews a look; -1 is the default one.
  void SetChangeableInfo(int imageIdx);
  void SetChangeableDefaultInfo();
  void ApplyChange(const ChangeableObjData& data, bool fromInit);
  void ApplyChange(ChangeablePressInteractionObj& spot, const ChangeableObjData& data, bool fromInit);
  /// The saved look of the spot being changed; -1 when it keeps its default.
  int GetCurrentIndex() const;
  bool CanChange() const;
  int GetLackCount() const;
  void Change();
  void CancelChange();
  /// Shows several decorations on their spots at once, in the chooser's preview form; nothing is saved. False
  /// outside the lobby or for a key that is no decoration.
  bool StartPreview(const std::vector<std::string>& keys);
  /// The same looks on their spots and the camera on the last, without the chooser; `description` gets the term
  /// that the last one with a preview text names.
  bool PreviewOnSpots(const std::vector<std::string>& keys, std::string* description = nullptr);
  /// Gives the previewed spots their saved looks back.
  void EndPreview();

  /// How many looks the chooser offers at the spot; a press on a spot with none fails.
  int GetChangeableCount(const ChangeablePressInteractionObj* spot) const;
  int GetChangeableCount(ChangeableType type) const;
  /// Whether the spot's quests are done, so that it may be changed at all.
  bool IsOpen(const GameData::ChangeableObjectData& record) const;
  bool TryShowDialogue(const GameData::ChangeableObjectData& record, int imageIdx) const;
  /// The same, and waits until the dialogue has been read to its end.
  Task<bool> TryShowDialogueAsync(const GameData::ChangeableObjectData* record, int imageIdx) const;

  /// Whether the decoration's spot unveils that look with an effect of its own.
  bool HaveAppearEffect(const GameData::LobbyObjectData& lobbyObject, int index) const;
  /// Unveils a placed decoration on its spot, with the map held still and the HUD out of the way. The unveiling's
  /// objects stay until `ShowEffectOff`.
  Task<> ShowEffect(const GameData::LobbyObjectData* lobbyObject, int index);
  /// The grand unveiling that a whole bought set of the summer mansion earns.
  Task<> ShowGroupEffect(LobbyEvent lobbyEvent, std::string groupKey);
  /// Takes the unveiling away, and the set's with it, and lands the look with its install sparkle.
  Task<> ShowEffectOff(const GameData::LobbyObjectData* lobbyObject, int index);

  /// Whether the flower bed holds flowers of that item that are still growing.
  bool IsObjectItem(const std::string& areaKey, int index, const std::string& itemKey) const;
  /// Whether the bed was planted with that item: at first from its saved look, then from each change of a look
  /// anywhere, that names this bed. It answers once both have spoken, growth aside.
  Observable<bool> ObservableChangeable(const std::string& areaKey, int index, const std::string& itemKey) const;

  /// What a grown look turns into: the entry for `index` when it is set, else the first one.
  static std::string GetAfterImage(const GameData::ChangeableObjectData& record, int index);
  static std::string GetAfterFX(const GameData::ChangeableObjectData& record, int index);
  static int GetAfterCustomQuest(const GameData::ChangeableObjectData& record, int index);

  const GameData::ChangeableObjectData* GetCurrentData() const { return _currentData; }
  const Ref<ChangeablePressInteractionObj>& GetCurrentSpot() const { return _changeablePressInteractionObj; }
  const ChangeableObjData& GetPendingChoice() const { return _changeableObjData; }

 private:
  /// Takes the flowers of an item look and pays what planting them earns.
  void Plant(size_t variant);

  std::shared_ptr<MapDataLocal> _mapDataLocal;
  std::shared_ptr<LobbyObjectDataLocal> _lobbyObjectData;
  std::shared_ptr<QuestLocal> _questLocal;
  std::shared_ptr<LobbyEventLocal> _lobbyEventLocal;
  ChangeType _changeType = ChangeType::LobbyObject;
  Ref<ChangeablePressInteractionObj> _changeablePressInteractionObj;
  std::string _currentMapKey;
  int _currentIndex = 0;
  const GameData::ChangeableObjectData* _currentData = nullptr;
  ChangeableObjData _changeableObjData;
  std::vector<std::string> _list;
};
