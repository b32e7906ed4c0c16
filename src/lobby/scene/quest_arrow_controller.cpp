#include "lobby/scene/quest_arrow_controller.h"

#include <algorithm>

#include "base/unbuilt.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_tables.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/quest_arrow.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/ui/views/ui_view_controller.h"

REGISTER_COMPONENT(QuestArrowController);

QuestArrowController* QuestArrowController::Instance() {
  const Ref<SceneGame> lobby = SceneGame::Instance();
  return lobby && lobby->questMarkManager ? lobby->questMarkManager.Get() : nullptr;
}

Ref<QuestArrow> QuestArrowController::Find(const std::string& key) const {
  const auto found = std::ranges::find(_questMarkList, key, &decltype(_questMarkList)::value_type::first);
  return found == _questMarkList.end() ? nullptr : found->second;
}

Ref<QuestArrow> QuestArrowController::Place(const std::string& key, const std::string& templateName,
                                            const Ref<Transform>& target) {
  Ref<QuestArrow> arrow = Find(key);
  if (arrow) {
    arrow->Init_OnDespawn();
    arrow->GetTransform().SetParent(target, false);
  } else {
    const Ref<SceneGame> lobby = SceneGame::Instance();
    if (!lobby || !lobby->gamePools) return nullptr;
    arrow = lobby->gamePools->Spawn<QuestArrow>(templateName, true, target);
    if (!arrow) return nullptr;
    _questMarkList.emplace_back(key, arrow);
  }
  arrow->GetTransform().SetLocalPosition({});
  arrow->SetKey(key);
  return arrow;
}

void QuestArrowController::SpawnQuestArrow(const GameData::QuestData& row, Observable<bool> notice,
                                           std::function<bool()> interactable, int questId, Action<> onClicked,
                                           bool isOpened) {
  const std::string area = QuestAreaOf(row);
  const std::vector<int> indexes = QuestObjIndexesOf(row);
  const int index = indexes.empty() ? -1 : indexes.front();
  MapController* map = MapController::Instance();
  if (!map || !map->ContainsArea(area)) return;
  const Ref<QuestArrow> arrow = Place(area + ToText(index), QuestArrowTemplateOf(row), map->GetPlaceable(area, index));
  if (!arrow) return;
  arrow->Init(std::move(notice), std::move(interactable), questId, std::move(onClicked));
  arrow->SetLevelLock(QuestIsLevelLocked(row));
  if (!isOpened) return;
  arrow->StartOpened();
  if (IsEventOpen(row)) FollowEventQuest(map->GetPlaceable(area, index)).Forget();
}

bool QuestArrowController::IsEventOpen(const GameData::QuestData& row) {
  return row.Type == "EventOpen" && !row.LocalEvent.empty();
}

Task<> QuestArrowController::FollowEventQuest(Ref<Transform> target) {
  co_await Wait::Seconds(0.5);
  if (const Ref<UIViewController> views = UIViewController::Instance()) co_await views->WaitUntilHide("FullDialogue");
  if (CameraController* camera = CameraController::Main()) camera->MoveTo(target);
}

void QuestArrowController::SpawnOpenedQuestArrow(const GameData::QuestData& row) {
  if (const auto quests = QuestController::Instance()) quests->PlaceArrow(row, false);
}

void QuestArrowController::DespawnQuestArrow(const std::string& key) {
  if (const Ref<QuestArrow> arrow = Find(key)) arrow->StartDespawn();
}

void QuestArrowController::RemoveQuestArrow(const std::string& key) {
  std::erase_if(_questMarkList, [&](const auto& entry) { return entry.first == key; });
}
