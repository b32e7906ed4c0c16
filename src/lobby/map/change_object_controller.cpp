/*
 * Lets the player pick the look of a spot on the map, tries a look out before it is kept, stores
 * the choice and plays the unveiling effects. TryChange selects a spot, SetChangeableInfo shows a
 * candidate look on it, and then Change stores that candidate or CancelChange brings the stored
 * look back. The three share the selected spot, its area and index, the table record and the
 * candidate, so TryChange has to come first. Previews of decorations take a second path over a
 * list of keys, undone by EndPreview. A stored choice is announced with ChangeLobbyObjectMsg,
 * which ObservableChangeable listens to.
 */
#include "lobby/map/change_object_controller.h"

#include <algorithm>

#include "analytics/events/live_event_reports.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "engine/localization/localization.h"
#include "engine/scene/transform.h"
#include "events/board_events.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/data/rows/periodical_rows.h"
#include "lobby/economy/item_data_utils.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_story.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/ui/decoration/change_object_popup.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "utils/lobby/app_utils.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

const LobbyController<ChangeObjectController> Bound{LobbySlot::ChangeObjectController};

// The spot shows above the chooser, which covers the lower part of the screen.
const Vector3 SpotOffset{0, -2.5f, 0};

// Records are keyed by the name of the enum value, so a type and its table row have to be spelled
// alike. A missing row is logged and comes back as null, which callers have to check.
const GameData::ChangeableObjectData* RecordOf(ChangeableType type) {
  const auto* record = GameData::Find<GameData::ChangeableObjectData>(EnumName(type));
  if (!record) AppUtils::Error("ChangeableObjectData [" + EnumName(type) + "] does not exist");
  return record;
}

// The flags may be shorter than the list they go with; positions past the end count as not listed.
// With {1, 0}, position 0 is listed while 1 and 2 are not.
bool Listed(const std::vector<int>& showAlways, size_t k) { return k < showAlways.size() && showAlways[k] != 0; }

// A name that maps to no item type counts as zero owned and never reaches the inventory count.
int UsableItemCount(const std::string& itemType) {
  const ItemType type = DataItem::GetItemType(itemType);
  return type == ItemType::None ? 0 : ItemDataUtils::GetTotalUsableItemCount(type);
}

// "0" stands for an unset text entry in the tables.
bool IsSet(const std::string& entry) { return !entry.empty() && entry != "0"; }
// The overload for number lists. Both overloads have to stay above EntryOrFirst, since a template
// finds such helpers for int and std::string only if they are declared before it.
bool IsSet(int entry) { return entry != 0; }

// Picks the entry at the index, or the first one when the index is out of range or the entry is
// unset. With {"a", "0", "c"}, index 2 gives "c", while 1, 5 and -1 give "a". The first entry is
// returned without a check, so {"0"} gives "0"; an empty list gives an empty string or 0.
template <class T>
T EntryOrFirst(const std::vector<T>& list, int index) {
  if (list.empty()) return T{};
  if (index >= 0 && static_cast<size_t>(index) < list.size() && IsSet(list[static_cast<size_t>(index)])) {
    return list[static_cast<size_t>(index)];
  }
  return list.front();
}

/// Whether that look of the option row is a flower of this item.
bool IsItemVariant(const std::string& dataKey, int variant, const std::string& itemKey) {
  // The range check comes before the lookup, so -1, the index of the default look, is simply no
  // flower. A true result also proves that the record exists and that the index is not negative,
  // which IsObjectItem builds on.
  const auto* record = GameData::Find<GameData::ChangeableObjectData>(dataKey);
  return record && variant >= 0 && static_cast<size_t>(variant) < record->NeedItemTypes.size() &&
         record->NeedItemTypes[static_cast<size_t>(variant)] == itemKey;
}

// Names the first of the running lobby events, or an empty string when there is none, and likewise
// for the periodical event. A planting is therefore reported even outside of events.
void ReportPlanting(const std::string& area, int index, std::string_view item, int count) {
  const auto events = LobbyEventController::Instance();
  const std::vector<std::string> current = events ? events->GetCurrentEvents() : std::vector<std::string>();
  const auto periodical = PeriodicalEventController::Instance();
  AnalyticsController::LogEvent_EVENT_FLOWER_PLANT(area, index, item, count, current.empty() ? "" : current.front(),
                                                   periodical ? periodical->GetEventKey() : "");
}

// Wide enough for a whole building, whose foot would otherwise sit under the bars.
const Vector3 WideOffset{0, -8.5f, 0};
// Push and Pop have to use this same key, so that the destructor of EffectStage takes down exactly
// what PutHudAside put up.
constexpr const char* EffectHudKey = "ChangeObjectEffect";
// The summer mansion's set: its central statue is unveiled once every piece of the set has been bought.
constexpr const char* GroupArea = "MansionCentralStatue";
// Used to aim the camera; the effect itself is looked up under index 0 of the same area.
constexpr int GroupSpot = 25;
constexpr size_t GroupSize = 32;

// Null when there is no map controller or the map does not know the spot, so callers check the
// result before using it.
Ref<ChangeablePressInteractionObj> SpotOf(const GameData::LobbyObjectData& object) {
  MapController* map = MapController::Instance();
  return map ? map->GetChangeable(object.MapArea, object.ChangeableIndex) : nullptr;
}

Ref<ChangeableShowAppearEffect> GroupEffect() {
  MapController* map = MapController::Instance();
  return map ? map->GetChangeableShowAppearEffect(GroupArea, 0) : nullptr;
}

/// Holds the map still and puts the HUD aside for an unveiling; both come back however the unveiling ends.
class EffectStage {
 public:
  // Both locks are taken on construction, before the camera is moved, and are held as members for
  // as long as the stage lives.
  EffectStage()
      : _ui(InteractableController::Instance()->LockUI()),
        _panAndZoom(InteractableController::Instance()->LockPanAndZoom()) {}
  // Not copyable: the destructor of a copy would pop the HUD entries a second time.
  EffectStage(const EffectStage&) = delete;
  EffectStage& operator=(const EffectStage&) = delete;
  ~EffectStage() {
    // A stage that ended before PutHudAside has pushed nothing and must pop nothing. The
    // controllers are looked up anew, since either may have gone while the effect played. The
    // locks are released after this body, so the HUD is back before the player can act.
    if (!_hudAside) return;
    if (const auto top = TopHudController::Instance()) top->Pop(EffectHudKey);
    if (const auto bar = LobbyUIController::Instance()) bar->Pop(EffectHudKey);
  }

  // Kept apart from the constructor so that the camera can be framed between taking the locks and
  // changing the HUD.
  void PutHudAside() {
    if (const auto top = TopHudController::Instance()) top->Push(EffectHudKey, TopUIType::Empty);
    if (const auto bar = LobbyUIController::Instance()) bar->Push(EffectHudKey, LobbyBtnType::Default);
    _hudAside = true;
  }

 private:
  InteractableController::Scope _ui, _panAndZoom;
  bool _hudAside = false;
};

// Without a spot the view is still widened, but the camera stays where it is.
void FrameWide(const Ref<ChangeablePressInteractionObj>& spot) {
  CameraController* camera = CameraController::Main();
  if (!camera) return;
  camera->UpdateScreenToMax();
  if (spot) camera->MoveTo(Ref<Transform>(&spot->GetTransform()), WideOffset);
}

Ref<ChangeObjectPopup> Popup() { return UIViewController::GetView<ChangeObjectPopup>(ViewDB::ChangeObject, false); }

}  // namespace

// The profile is dereferenced right after Fill, so it has to be in the container before this
// controller is built. The parts taken here serve the later reads and writes of choices, owned
// decorations, quests and events.
ChangeObjectController::ChangeObjectController(Container& container) {
  Global<Ref<ChangeObjectController>>() = this;
  std::shared_ptr<UserData> user;
  container.Fill(user);
  _mapDataLocal = user->MapData;
  _lobbyObjectData = user->LobbyObjectData;
  _questLocal = user->Quest;
  _lobbyEventLocal = user->LobbyEventLocal;
}

Ref<ChangeObjectController> ChangeObjectController::Instance() { return Global<Ref<ChangeObjectController>>(); }

// Selects the spot and opens the chooser for it. Outside the lobby screen nothing is touched, so
// an earlier selection stays as it was.
void ChangeObjectController::TryChange(const Ref<ChangeablePressInteractionObj>& spot, bool fromTutorial) {
  if (!spot) return;
  if (ScreenController::Instance()->ScreenState().Value() != ScreenState::Lobby) return;
  _changeablePressInteractionObj = spot;
  _changeType = ChangeType::LobbyObject;
  _currentMapKey = spot->mapArea;
  _currentIndex = spot->index;
  if (CameraController* camera = CameraController::Main())
    camera->MoveTo(Ref<Transform>(&spot->GetTransform()), SpotOffset);
  spot->TryStartChange();
  const GameData::ChangeableObjectData* record = RecordOf(spot->dataType);
  if (!record) return;
  _currentData = record;
  // Starts the candidate from the stored look, or -1 if none is stored. GetCurrentIndex reads the
  // area and index set above, so those assignments have to come first.
  _changeableObjData = ChangeableObjData(record->Key, GetCurrentIndex());
  if (const auto popup = Popup()) popup->SetView(*record, fromTutorial);
}

// Shows a candidate look on the selected spot and remembers it for CanChange, GetLackCount and
// Change. Nothing is written to the profile here. An index of -1 asks for the default look.
void ChangeObjectController::SetChangeableInfo(int imageIdx) {
  if (imageIdx == -1) return SetChangeableDefaultInfo();
  if (!_currentData || !_changeablePressInteractionObj) return;
  _changeableObjData = ChangeableObjData(_currentData->Key, imageIdx);
  // The image is swapped only if the spot has one for this index, whereas the effect change is
  // requested in either case.
  if (_changeablePressInteractionObj->HasImageIdx(imageIdx)) _changeablePressInteractionObj->TryChange(imageIdx, false);
  _changeablePressInteractionObj->TryChangeFX(imageIdx, false);
}

// The candidate becomes -1, which Change later treats as a request to remove the stored choice
// instead of storing one.
void ChangeObjectController::SetChangeableDefaultInfo() {
  if (!_changeablePressInteractionObj) return;
  _changeableObjData = ChangeableObjData(_currentData ? _currentData->Key : std::string(), -1);
  _changeablePressInteractionObj->Rollback(true);
  _changeablePressInteractionObj->TryChangeFX(0, true);
}

void ChangeObjectController::ApplyChange(const ChangeableObjData& data, bool fromInit) {
  if (_changeablePressInteractionObj) ApplyChange(*_changeablePressInteractionObj, data, fromInit);
}

// An index the spot has no image for is ignored, so a stored choice without a matching image
// leaves the spot as it is.
void ChangeObjectController::ApplyChange(ChangeablePressInteractionObj& spot, const ChangeableObjData& data,
                                         bool fromInit) {
  if (spot.HasImageIdx(data.ImageIndex)) spot.TryChange(data.ImageIndex, fromInit);
}

// Reads the stored look of the selected spot, not the candidate being shown; -1 means that nothing
// is stored.
int ChangeObjectController::GetCurrentIndex() const {
  const ChangeableObjData* saved = _mapDataLocal->GetChangeable(_currentMapKey, _currentIndex);
  return saved ? saved->ImageIndex : -1;
}

// Tells whether the candidate may be kept; the default look costs nothing and passes at once. One
// index serves both requirement lists, and the item list is asked first. With two item entries and
// three decorations, indices 0 and 1 are checked against the inventory, and index 2 against the
// third decoration.
bool ChangeObjectController::CanChange() const {
  if (_changeableObjData.IsDefault()) return true;
  if (!_currentData || _changeableObjData.ImageIndex < 0) return false;
  const auto i = static_cast<size_t>(_changeableObjData.ImageIndex);
  if (i < _currentData->NeedItemTypes.size()) {
    // A missing count means that none are needed, the same reading Plant uses when it takes the
    // flowers.
    const int need = i < _currentData->NeedItemCounts.size() ? _currentData->NeedItemCounts[i] : 0;
    return UsableItemCount(_currentData->NeedItemTypes[i]) >= need;
  }
  if (i < _currentData->NeedLobbyObjects.size()) return _lobbyObjectData->HaveObject(_currentData->NeedLobbyObjects[i]);
  return false;
}

// How many flowers the candidate still lacks. With 5 needed and 2 owned it is 3; with 8 owned it
// is -3, so a result of zero or less means enough. Looks that need no flowers give 0.
int ChangeObjectController::GetLackCount() const {
  if (!_currentData || _changeableObjData.ImageIndex < 0) return 0;
  const auto i = static_cast<size_t>(_changeableObjData.ImageIndex);
  if (i >= _currentData->NeedItemTypes.size() || i >= _currentData->NeedItemCounts.size()) return 0;
  return _currentData->NeedItemCounts[i] - UsableItemCount(_currentData->NeedItemTypes[i]);
}

// Keeps the candidate: stores it, lets the spot finish, takes the flowers, saves, closes the
// chooser and then tells listeners. It does not call CanChange itself, so the caller has to ask
// first.
void ChangeObjectController::Change() {
  if (!_currentData || !_changeablePressInteractionObj) return;
  const int variant = _changeableObjData.ImageIndex;
  // The default look is stored as the absence of an entry, which is why GetCurrentIndex gives -1
  // for it and CancelChange falls back to Rollback.
  if (_changeableObjData.IsDefault()) {
    _mapDataLocal->RemoveChangeable(_currentMapKey, _currentIndex);
    _changeablePressInteractionObj->FinishChanged();
    _changeablePressInteractionObj->SetCanChangeables(true);
  } else {
    _changeableObjData.SaveTime = AppUtils::GetGameTime();
    _mapDataLocal->SetChangeable(_currentMapKey, _currentIndex, _currentData->Key, variant);
    _changeablePressInteractionObj->FinishChanged();
    // The timer is given the entry read back from the profile, not the candidate held here.
    if (const ChangeableObjData* saved = _mapDataLocal->GetChangeable(_currentMapKey, _currentIndex))
      _changeablePressInteractionObj->StartTimer(_currentData, *saved);
    // An index inside the item list means a look made of flowers, which have to be paid for. Other
    // looks rest on owned decorations and take nothing.
    if (static_cast<size_t>(variant) < _currentData->NeedItemTypes.size()) {
      Plant(static_cast<size_t>(variant));
    } else if (_changeablePressInteractionObj->dataType == ChangeableType::BotanicalGarden_Plant_0) {
      // The rare plant comes from the plant book, not from the board: nothing is taken, the season's plant is named.
      const auto periodical = PeriodicalEventController::Instance();
      const GameData::PeriodicalEventData* season = periodical ? periodical->GetEventData() : nullptr;
      ReportPlanting(_currentMapKey, _currentIndex, season ? season->LastItemType : "zhiwu_lianhua_12", 0);
    }
  }
  // Comes after the planting, so that the new look and the flowers taken for it are both in the
  // profile when it is saved.
  if (auto* save = UserProfileSaveController::Instance()) save->Save(true);
  // Released before the hide, which would otherwise take the close for a cancel.
  if (const auto popup = Popup()) {
    popup->TryHide(true);
    popup->Hide(false);
  }
  // Sent last, when the profile already holds the new state and the chooser has been told to hide.
  // A return to the default look is announced too, with -1 as its index.
  MessageBroker::Publish(ChangeLobbyObjectMsg{_currentMapKey, _currentIndex, _currentData->Key, variant});
}

void ChangeObjectController::Plant(size_t variant) {
  // The flowers leave the board and the inventory; only flowers that were really there earn anything.
  const std::string& name = _currentData->NeedItemTypes[variant];
  // Trades the flowers of the look for event points and pass points. The caller has checked that
  // the index lies within the item list.
  const ItemType type = DataItem::GetItemType(name);
  const int count = variant < _currentData->NeedItemCounts.size() ? _currentData->NeedItemCounts[variant] : 0;
  // If the flowers cannot be removed, the rest is skipped: no message, no points and no report.
  if (!ItemDataUtils::RemoveTotalUsableItems(type, count)) return;
  MessageBroker::Publish(ItemRemove{});
  const GameData::ItemData* item = DataItem::FindDataByName(name);
  // A negative value in the table counts as zero, and so does an item without a row, so planting
  // never takes points away.
  const int eventPoints = item ? std::max(item->LobbyEventPoint, 0) : 0;
  const int passPoints = item ? std::max(item->PeriodicalEventPoint, 0) : 0;
  // The points float up from the bed, where the player is looking.
  const Vector3 world = _changeablePressInteractionObj->GetTransform().Position();
  const CameraController* camera = CameraController::Main();
  // Without a camera the world position is passed on unconverted.
  const Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
  if (const auto events = LobbyEventController::Instance()) {
    // A booster flower flies no sticker: the energy row has no place for one, and its counter follows the change.
    events->AddCurrentFlowerEventPoint(eventPoints, count, type, _currentIndex, screen,
                                       LobbyEventController::Category::FlowerPlanting);
  }
  // The pass takes the total, while the lobby event above takes the points of one flower and the
  // count apart. Five flowers worth 2 pass points each add 10.
  if (const auto periodical = PeriodicalEventController::Instance()) periodical->AddPassEXP(count * passPoints, screen);
  ReportPlanting(_currentMapKey, _currentIndex, name, count);
}

// The chooser is opened once the preview has been accepted, so a refused one leaves the screen
// alone.
bool ChangeObjectController::StartPreview(const std::vector<std::string>& keys) {
  std::string description;
  if (!PreviewOnSpots(keys, &description)) return false;
  if (const auto popup = UIViewController::GetView<ChangeObjectPopup>(ViewDB::ChangeObject, true))
    popup->SetView(description);
  return true;
}

// Puts the listed decorations on their spots for show, without storing anything. True means that
// the list was accepted, even if none of its spots could show its look. EndPreview undoes the
// result.
bool ChangeObjectController::PreviewOnSpots(const std::vector<std::string>& keys, std::string* description) {
  if (ScreenController::Instance()->ScreenState().Value() != ScreenState::Lobby) return false;
  // All keys are checked before any state changes, so one unknown key refuses the whole list
  // rather than leaving half of it on the map. The loop below can then use each record without a
  // null check.
  if (!std::ranges::all_of(keys,
                           [](const std::string& key) { return GameData::Find<GameData::LobbyObjectData>(key); })) {
    AppUtils::Error("Lobby object conversion failed");
    return false;
  }
  _list = keys;
  _changeType = ChangeType::LobbyObjectList;
  Ref<ChangeablePressInteractionObj> last;
  MapController* map = MapController::Instance();
  for (const std::string& key : keys) {
    const auto* object = GameData::Find<GameData::LobbyObjectData>(key);
    // Each usable text overwrites the one before, so the last key with a localized text decides
    // the description.
    if (description && !object->PreviewKey.empty() && Localization::Find(object->PreviewKey)) {
      *description = object->PreviewKey;
    }
    const Ref<ChangeablePressInteractionObj> spot =
        map ? map->GetChangeable(object->MapArea, object->ChangeableIndex) : nullptr;
    const GameData::ChangeableObjectData* record = spot ? RecordOf(spot->dataType) : nullptr;
    if (!record) continue;
    const auto found = std::ranges::find(record->NeedLobbyObjects, key);
    // The place in the decoration list is the look's index. A decoration that stands third gets
    // index 2.
    int variant = static_cast<int>(found - record->NeedLobbyObjects.begin());
    if (found == record->NeedLobbyObjects.end()) {
      // Shown as part of another look: that look, under the tasks of the kind that lists the decoration.
      ChangeableType alternative = ChangeableType::Flowers_0;
      variant = spot->GetChangeableIndex(key, alternative);
      record = variant < 0 ? nullptr : RecordOf(alternative);
      if (!record) continue;
    }
    // A spot whose tasks are not done yet keeps its look.
    if (!IsOpen(*record)) continue;
    spot->TryPreview(ChangeableObjData(key, variant));
    last = spot;
  }
  // The camera goes to the last spot that really took a preview, and stays put if none did.
  if (CameraController* camera = CameraController::Main(); camera && last)
    camera->MoveTo(Ref<Transform>(&last->GetTransform()), SpotOffset);
  return true;
}

// Does nothing unless a list preview is running, so it may be called more than once.
void ChangeObjectController::EndPreview() {
  if (_changeType != ChangeType::LobbyObjectList) return;
  MapController* map = MapController::Instance();
  // The list is emptied as it is taken, and spots are looked up anew from their keys. It holds all
  // the keys asked for, including those whose spot was skipped by the preview; these too are set
  // to their stored look.
  for (const std::string& key : std::exchange(_list, {})) {
    const auto* object = GameData::Find<GameData::LobbyObjectData>(key);
    const Ref<ChangeablePressInteractionObj> spot =
        object && map ? map->GetChangeable(object->MapArea, object->ChangeableIndex) : nullptr;
    if (!spot) continue;
    const ChangeableObjData* saved = _mapDataLocal->GetChangeable(object->MapArea, object->ChangeableIndex);
    saved ? ApplyChange(*spot, *saved, true) : spot->Rollback(true);
  }
  _changeType = ChangeType::LobbyObject;
}

// Drops the candidate or the list preview and brings back what the profile holds. Since trying a
// look stores nothing, the profile needs no undoing.
void ChangeObjectController::CancelChange() {
  if (_changeType == ChangeType::LobbyObjectList) {
    EndPreview();
  } else if (_changeablePressInteractionObj) {
    if (const ChangeableObjData* saved = _mapDataLocal->GetChangeable(_currentMapKey, _currentIndex)) {
      ApplyChange(*saved, true);
    } else {
      _changeablePressInteractionObj->Rollback(true);
    }
  }
  if (const auto popup = Popup()) {
    popup->TryHide(false);
    popup->Hide(false);
  }
}

int ChangeObjectController::GetChangeableCount(const ChangeablePressInteractionObj* spot) const {
  return spot ? GetChangeableCount(spot->dataType) : 0;
}

// Counts the looks to offer for this kind of spot: those the table always shows, plus those with
// at least one flower or the decoration in hand. Owning 1 flower of 5 needed is enough to be
// counted here, though CanChange would still refuse the look.
int ChangeObjectController::GetChangeableCount(ChangeableType type) const {
  const GameData::ChangeableObjectData* record = RecordOf(type);
  if (!record) return 0;
  int count = 0;
  for (size_t j = 0; j < record->NeedItemTypes.size(); ++j) {
    if (Listed(record->ShowAlways, j) || UsableItemCount(record->NeedItemTypes[j]) > 0) ++count;
  }
  for (size_t j = 0; j < record->NeedLobbyObjects.size(); ++j) {
    if (Listed(record->ShowAlways, j) || _lobbyObjectData->HaveObject(record->NeedLobbyObjects[j])) ++count;
  }
  return count;
}

// A record that names no quests is open from the start, because the check over an empty list
// holds.
bool ChangeObjectController::IsOpen(const GameData::ChangeableObjectData& record) const {
  return std::ranges::all_of(record.NeedCompleteQuest, [this](int id) { return _questLocal->Completed.Contains(id); });
}

// Starts the dialogue that belongs to a look and returns without waiting for it. False means that
// there was none to start: the index is outside the list, or its entry is 0.
bool ChangeObjectController::TryShowDialogue(const GameData::ChangeableObjectData& record, int imageIdx) const {
  if (imageIdx < 0 || static_cast<size_t>(imageIdx) >= record.AfterFirstSetDialogue.size()) return false;
  const int group = record.AfterFirstSetDialogue[static_cast<size_t>(imageIdx)];
  if (group == 0) return false;
  StartMapDialogue(group);
  return true;
}

// The same choice, but the task ends after the dialogue has. The record is not read again once the
// wait begins, so it need not outlive it.
Task<bool> ChangeObjectController::TryShowDialogueAsync(const GameData::ChangeableObjectData* record,
                                                        int imageIdx) const {
  if (!record || imageIdx < 0 || static_cast<size_t>(imageIdx) >= record->AfterFirstSetDialogue.size()) co_return false;
  const int group = record->AfterFirstSetDialogue[static_cast<size_t>(imageIdx)];
  if (group == 0) co_return false;
  co_await TellMapDialogue(group);
  co_return true;
}

bool ChangeObjectController::HaveAppearEffect(const GameData::LobbyObjectData& lobbyObject, int index) const {
  const Ref<ChangeablePressInteractionObj> spot = SpotOf(lobbyObject);
  return spot && spot->HaveAppearEffect(index);
}

// Plays the unveiling of one look and ends with it. Without a spot or an effect it returns before
// the stage is built, so neither the locks nor the HUD are touched.
Task<> ChangeObjectController::ShowEffect(const GameData::LobbyObjectData* lobbyObject, int index) {
  const Ref<ChangeablePressInteractionObj> spot = lobbyObject ? SpotOf(*lobbyObject) : nullptr;
  if (!spot || !spot->HaveAppearEffect(index)) co_return;
  // Lives in the coroutine, and so across the wait below; the locks and the HUD come back when the
  // effect ends.
  EffectStage stage;
  // The seasonal mansions fill the screen: the player sees the whole house change.
  if (lobbyObject->Key == "Halloween_0_Mansion_Mansion" || lobbyObject->Key == "Christmas_0_Mansion_Mansion") {
    FrameWide(spot);
  }
  stage.PutHudAside();
  co_await spot->ShowAppearEffect(index, true);
}

// Unveils the central statue when the set is complete. The key is taken by value, so the task owns
// it whatever becomes of the caller's string.
Task<> ChangeObjectController::ShowGroupEffect(LobbyEvent lobbyEvent, std::string groupKey) {
  if (groupKey.empty()) co_return;
  // The profile keeps an event under the key of its run.
  const std::string eventKey = LobbyEventController::KeyOf(lobbyEvent);
  const std::shared_ptr<LobbyEventData> state =
      _lobbyEventLocal ? _lobbyEventLocal->GetLobbyEventData(eventKey) : nullptr;
  // The number of purchases has to match the set exactly: 31 of 32 unveil nothing.
  if (!state || state->GetLobbyObjectShopDatas(eventKey, groupKey).size() != GroupSize) co_return;
  // Only the mansion set of this one event has a group effect; for other sets the task ends here.
  if (lobbyEvent != LobbyEvent::Summer_0 || groupKey != "Mansion") co_return;
  EffectStage stage;
  MapController* map = MapController::Instance();
  FrameWide(map ? map->GetChangeable(GroupArea, GroupSpot) : nullptr);
  stage.PutHudAside();
  if (const Ref<ChangeableShowAppearEffect> effect = GroupEffect()) co_await effect->ShowAppearEffect(true);
}

// Turns effects off without a stage, so the camera, the HUD and the input stay as they are. The
// spot's own effect goes first, then the group's.
Task<> ChangeObjectController::ShowEffectOff(const GameData::LobbyObjectData* lobbyObject, int index) {
  if (const Ref<ChangeablePressInteractionObj> spot = lobbyObject ? SpotOf(*lobbyObject) : nullptr;
      spot && spot->HaveAppearEffect(index)) {
    co_await spot->ShowAppearEffect(index, false);
  }
  // Does not depend on the object passed in: a lit group effect is turned off even when that is
  // null.
  if (const Ref<ChangeableShowAppearEffect> effect = GroupEffect(); effect && effect->IsEffectOn()) {
    co_await effect->ShowAppearEffect(false);
  }
}

// Tells whether the spot holds this flower and it is still growing. An area without stored
// choices, an empty spot or another flower gives false.
bool ChangeObjectController::IsObjectItem(const std::string& areaKey, int index, const std::string& itemKey) const {
  const auto* area = _mapDataLocal->MapSaveDatas.Find(areaKey);
  const ChangeableObjData* saved = area && *area ? (*area)->GetChangeable(index) : nullptr;
  if (!saved || !IsItemVariant(saved->DataKey, saved->ImageIndex, itemKey)) return false;
  const auto* record = GameData::Find<GameData::ChangeableObjectData>(saved->DataKey);
  const auto variant = static_cast<size_t>(saved->ImageIndex);
  // A look that does not grow has always finished growing.
  const int hours = variant < record->ItemDurations.size() ? record->ItemDurations[variant] : 0;
  // Planted at 10:00 with a duration of 4 hours, the flower counts as growing until just before
  // 14:00; at 14:00 sharp the comparison fails.
  return saved->SaveTime.AddHours(hours) > AppUtils::GetGameTime();
}

Observable<bool> ChangeObjectController::ObservableChangeable(const std::string& areaKey, int index,
                                                              const std::string& itemKey) const {
  // Looks each frame until the profile and its map data are there, then reads the stored choice a
  // single time. Subscribing before the profile has loaded is therefore allowed.
  const auto saved = Streams::EveryFrame()
                         .StartWith()
                         .First([] { return UserData::Instance() && UserData::Instance()->MapData; })
                         .Select([areaKey, index, itemKey] {
                           const ChangeableObjData* choice =
                               UserData::Instance()->MapData->GetChangeable(areaKey, index);
                           return choice && IsItemVariant(choice->DataKey, choice->ImageIndex, itemKey);
                         });
  // Changes on other spots give false here as well; they are not filtered out of the stream.
  const auto changed = MessageBroker::Receive<ChangeLobbyObjectMsg>().Select(
      [areaKey, index, itemKey](const ChangeLobbyObjectMsg& change) {
        return change.AreaKey == areaKey && change.ObjIndex == index &&
               IsItemVariant(change.DataKey, change.DataIndex, itemKey);
      });
  return saved.CombineLatest(changed, [](bool planted, bool planting) { return planted || planting; });
}

// This and the two lookups below fall back to the first entry of their list, so a table can give
// one value for all looks, and the default look's -1 is accepted.
std::string ChangeObjectController::GetAfterImage(const GameData::ChangeableObjectData& record, int index) {
  return EntryOrFirst(record.DefaultAfterImages, index);
}

std::string ChangeObjectController::GetAfterFX(const GameData::ChangeableObjectData& record, int index) {
  return EntryOrFirst(record.AfterFX, index);
}

int ChangeObjectController::GetAfterCustomQuest(const GameData::ChangeableObjectData& record, int index) {
  return EntryOrFirst(record.AfterCustomQuest, index);
}
