#include "lobby/map/lobby_object_controller.h"

#include <algorithm>
#include <functional>

#include "backend/environment.h"
#include "base/disposable.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/scene/transform.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/change_object_controller.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/map/map_story.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

const LobbyController<LobbyObjectController> Bound{LobbySlot::LobbyObjectController};

// The winery's front gate stands on a base of its own, at the spot before it.
constexpr const char* Winery = "MapWinery";
constexpr int FrontGateSpot = 4;
constexpr const char* FrontGateBase = "Default_FrontGate_CustomBase";
/// Tells the player that a decoration waits for its spot's tasks.
constexpr int WaitingSpotDialogue = 9999010;
// The spot shows above the chooser, or above the notice that stands in for it.
const Vector3 SpotOffset{0, -2.5f, 0};

/// Decorations that were once granted without the base they stand on.
constexpr std::pair<const char*, const char*> RepairedPairs[] = {
    {"Christmas_0_Mansion_PoolDeco", "Christmas_0_Mansion_PoolBase"},
    {"Christmas_0_Mansion_TotalFlowersDeco", "Christmas_0_Mansion_TotalFlowers"}};

const GameData::ChangeableObjectData* TypeRecordOf(const Ref<ChangeablePressInteractionObj>& spot) {
  return spot ? GameData::Find<GameData::ChangeableObjectData>(EnumName(spot->dataType)) : nullptr;
}

Ref<ChangeablePressInteractionObj> SpotOf(const GameData::LobbyObjectData& record) {
  MapController* map = MapController::Instance();
  return map ? map->GetChangeable(record.MapArea, record.ChangeableIndex) : nullptr;
}

int ImageOf(const GameData::ChangeableObjectData& type, const std::string& key) {
  const auto found = std::ranges::find(type.NeedLobbyObjects, key);
  return found == type.NeedLobbyObjects.end() ? -1 : static_cast<int>(found - type.NeedLobbyObjects.begin());
}

/// A decoration that its spot shows through an extra group of one of its looks: that look, and the row of the
/// group's kind, which rules the decoration from there on. None when no look shows it.
const GameData::ChangeableObjectData* AlternativeOf(ChangeablePressInteractionObj& spot, const std::string& key,
                                                    int& image) {
  ChangeableType alternative = ChangeableType::Flowers_0;
  image = spot.GetChangeableIndex(key, alternative);
  return image < 0 ? nullptr : GameData::Find<GameData::ChangeableObjectData>(EnumName(alternative));
}

bool QuestsDone(const GameData::ChangeableObjectData& type, const QuestLocal& quests) {
  return std::ranges::all_of(type.NeedCompleteQuest, [&](int id) { return quests.Completed.Contains(id); });
}

/// Waits for the end of the quest presentation and of any dialogue, so that a placement does not cut into them.
Task<> WaitForCalm() {
  co_await Wait::NextFrame();
  if (const auto scene = SceneGame::Instance()) co_await scene->WaitDoingQuestFinishedAsync();
  while (IsDialogueProgress() || UIViewController::CheckView(ViewDB::FullDialogue)) co_await Wait::NextFrame();
}

Task<> WhenCalm(std::function<void()> next) {
  co_await WaitForCalm();
  next();
}

}  // namespace

LobbyObjectController::LobbyObjectController(Container& container) {
  // The board editor lays boards out: it has no map to place decorations on, and no player's collection to mend.
  if (GlobalVars::BoardEditor()) return;
  Global<Ref<LobbyObjectController>>() = this;
  std::shared_ptr<UserData> user;
  container.Fill(user, _questManager);
  _lobbyObjectData = user->LobbyObjectData;
  _mapData = user->MapData;
  _questLocal = user->Quest;
  for (const std::string& key : _lobbyObjectData->LobbyObjects.Keys()) {
    const GameData::LobbyObjectData* record = IsLobbyObject(key);
    const GameData::ChangeableObjectData* type = record ? TypeRecordOf(SpotOf(*record)) : nullptr;
    if (type && !QuestsDone(*type, *_questLocal))
      WhenSpotOpens(*type, [this, record] { TrySetLobbyObject(record, {}, {}).Forget(); });
  }
  for (const auto& [owned, base] : RepairedPairs) {
    if (_lobbyObjectData->HaveObject(owned)) AddLobbyObject(base);
  }
}

Ref<LobbyObjectController> LobbyObjectController::Instance() { return Global<Ref<LobbyObjectController>>(); }

const GameData::LobbyObjectData* LobbyObjectController::IsLobbyObject(const std::string& key) {
  return GameData::Find<GameData::LobbyObjectData>(key);
}

void LobbyObjectController::AddLobbyObject(std::string_view key) {
  const std::string name(key);
  const GameData::LobbyObjectData* record = IsLobbyObject(name);
  if (!record) return AppUtils::Error("Lobby object " + name + " key value error");
  if (record->MapArea == Winery && record->ChangeableIndex == FrontGateSpot) {
    _lobbyObjectData->AddObject(FrontGateBase);
    _mapData->SetChangeable(Winery, FrontGateSpot - 1, FrontGateBase, 0);
    if (MapController* map = MapController::Instance(); map && map->GetChangeable(Winery, FrontGateSpot - 1)) {
      if (const ChangeableObjData* saved = _mapData->GetChangeable(Winery, FrontGateSpot - 1)) {
        map->GetChangeable(Winery, FrontGateSpot - 1)->TryChange(*saved, false);
      }
    }
    if (!record->AdditionalLobbyObject.empty()) _lobbyObjectData->AddObject(record->AdditionalLobbyObject);
  }
  _lobbyObjectData->AddObject(name);
  MessageBroker::Publish(::AddLobbyObject{name});
}

bool LobbyObjectController::StartChange(const std::string& key) {
  if (!IsLobbyObject(key)) {
    AppUtils::Error("Lobby object " + key + " conversion failed");
    return false;
  }
  const GameData::LobbyObjectData& record = *IsLobbyObject(key);
  const Ref<ChangeablePressInteractionObj> spot = SpotOf(record);
  const GameData::ChangeableObjectData* type = TypeRecordOf(spot);
  if (!type) return false;
  int image = ImageOf(*type, key);
  if (image < 0) {
    // It stands only as part of another look, which the player must hold first: every look of the spot.
    const auto owned = [this](const std::string& look) { return _lobbyObjectData->HaveObject(look); };
    if (!std::ranges::all_of(type->NeedLobbyObjects, owned)) return false;
    type = AlternativeOf(*spot, key, image);
    if (!type) return false;
  }
  if (!QuestsDone(*type, *_questLocal)) return false;
  _mapData->SetChangeable(record.MapArea, record.ChangeableIndex, key, image);
  spot->TryChange(*_mapData->GetChangeable(record.MapArea, record.ChangeableIndex), false);
  return true;
}

void LobbyObjectController::WhenSpotOpens(const GameData::ChangeableObjectData& type, std::function<void()> then) {
  auto watch = std::make_shared<Disposable>();
  *watch =
      _questManager->ObservableQuestOpenComplete().Subscribe(this, [this, type = &type, watch, then = std::move(then)] {
        if (!QuestsDone(*type, *_questLocal)) return;
        watch->Dispose();
        WhenCalm(then).Forget();
      });
}

Task<bool> LobbyObjectController::Place(const GameData::LobbyObjectData* row) {
  const GameData::LobbyObjectData& record = *row;
  const Ref<ChangeablePressInteractionObj> spot = SpotOf(record);
  const GameData::ChangeableObjectData* type = TypeRecordOf(spot);
  if (!type) co_return false;
  int image = ImageOf(*type, record.Key);
  if (image < 0) {
    if (!AlternativeOf(*spot, record.Key, image)) co_return false;
    // It comes with a look of the spot, and that look is not the player's yet.
    const auto& looks = type->NeedLobbyObjects;
    if (static_cast<size_t>(image) < looks.size() && !_lobbyObjectData->HaveObject(looks[static_cast<size_t>(image)])) {
      if (CameraController* camera = CameraController::Main())
        camera->MoveTo(Ref<Transform>(&spot->GetTransform()), SpotOffset);
      BubbleupNoticeView::Toast(AppUtils::TermFormat("Tooltip_NeedtoReceiveAnotherObject"));
      co_return false;
    }
  }
  _mapData->SetChangeable(record.MapArea, record.ChangeableIndex, record.Key, image);
  co_await Wait::NextFrame();
  if (const auto changes = ChangeObjectController::Instance(); changes && spot) changes->TryChange(spot, false);
  co_return true;
}

Task<> LobbyObjectController::TrySetLobbyObject(const GameData::LobbyObjectData* record, Action<> afterFinished,
                                                Action<> afterFailed) {
  if (!record) co_return;
  const Ref<ChangeablePressInteractionObj> spot = SpotOf(*record);
  const GameData::ChangeableObjectData* type = TypeRecordOf(spot);
  if (!type) {
    if (afterFailed) afterFailed();
    co_return;
  }
  const auto views = UIViewController::Instance();
  if (QuestsDone(*type, *_questLocal)) {
    if (!co_await Place(record)) {
      if (afterFailed) afterFailed();
      co_return;
    }
    if (views) co_await views->WaitUntilHide(ViewDB::ChangeObject);
    if (afterFinished) afterFinished();
    co_return;
  }
  // A spot still closed by its quests: show it, say what it waits for, and place the decoration once it opens.
  if (ScreenController::Instance()->ScreenState().Value() != ScreenState::Lobby) {
    co_await ScreenController::Instance()->WaitUntilScreen(ScreenState::Lobby);
  }
  if (IsDialogueProgress() && views) co_await views->WaitUntilHideForce(ViewDB::FullDialogue);
  if (views && views->GetStackCount() > 0) co_await views->WaitUntilHideAll();
  if (CameraController* camera = CameraController::Main(); camera && spot)
    camera->MoveTo(Ref<Transform>(&spot->GetTransform()));
  StartMapDialogue(WaitingSpotDialogue);
  WhenSpotOpens(*type, [this, record] { Place(record).Forget(); });
  if (IsDialogueProgress() && views) co_await views->WaitUntilHideForce(ViewDB::FullDialogue);
  if (afterFinished) afterFinished();
}

bool LobbyObjectController::IsCurrentSelected(const std::string& key) const {
  const GameData::LobbyObjectData* record = IsLobbyObject(key);
  if (!record) return false;
  const ChangeableObjData* saved = _mapData->GetChangeable(record->MapArea, record->ChangeableIndex);
  if (!saved) return false;
  if (saved->DataKey == key) return true;
  // The chooser saves the spot's kind and the index of its look rather than the decoration's own key.
  const auto* type = GameData::Find<GameData::ChangeableObjectData>(saved->DataKey);
  return type && ImageOf(*type, key) == saved->ImageIndex;
}

void LobbyObjectController::ShowChangeEffect(const std::string& key) {
  const GameData::LobbyObjectData* record = IsLobbyObject(key);
  if (!record || !_lobbyObjectData->HaveObject(key)) return;
  _mapData->SetChangeable(record->MapArea, record->ChangeableIndex, key, 0);
  MapController* map = MapController::Instance();
  const Ref<Transform> spot = map ? map->GetChangeableTransform(record->MapArea, record->ChangeableIndex) : nullptr;
  if (!spot) return;
  if (CameraController* camera = CameraController::Main()) camera->MoveTo(spot);
  if (const ChangeableObjData* saved = _mapData->GetChangeable(record->MapArea, record->ChangeableIndex)) {
    map->GetChangeable(record->MapArea, record->ChangeableIndex)->TryChange(*saved, true);
  }
}
