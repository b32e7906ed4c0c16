#include "lobby/features/quests/views/quest_navigation.h"

#include <algorithm>
#include <string>

#include "base/task.h"

#include "lobby/delivery/download_popups.h"
#include "lobby/features/quests/custom_quest_controller.h"
#include "lobby/features/quests/custom_quest_data.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/quest_progress.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/scene_game.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace QuestNavigation {
namespace {

/// The card, if the quest is still open: it may have been completed on the way.
void ShowCard(const std::shared_ptr<IQuestProgress>& entry) {
  if (const auto* custom = dynamic_cast<const ICustomQuestProgress*>(entry.get())) {
    const auto quests = CustomQuestController::Instance();
    const auto* row = CustomQuestController::GetData(entry->Id());
    if (quests && row && quests->IsOpenedQuest(entry->Id(), custom->AreaKey, custom->ObjIndex))
      quests->ShowQuestInfoView(*row, custom->AreaKey, custom->ObjIndex);
  } else {
    const auto quests = QuestController::Instance();
    const auto* row = QuestData::GetData(entry->Id());
    if (quests && row && std::ranges::count(quests->GetOpenedQuestList(), entry->Id())) quests->ShowQuestInfoView(*row);
  }
  if (const auto scene = SceneGame::Instance()) scene->SetShowingQuest(false);
}

/// The quest's place: a spot's changeable object, or the first object that a story quest changes.
bool PlaceOf(const IQuestProgress& entry, std::string& area, int& index) {
  if (const auto* custom = dynamic_cast<const ICustomQuestProgress*>(&entry)) {
    area = custom->AreaKey;
    index = custom->ObjIndex;
    return true;
  }
  const auto* row = QuestData::GetData(entry.Id());
  if (!row) return false;
  area = row->CompleteAreaKey;
  index = row->CompleteObjIndexes.empty() ? -1 : row->CompleteObjIndexes.front();
  return true;
}

void FlyToQuest(const std::shared_ptr<IQuestProgress>& entry);

/// An area still to be downloaded is offered first; the flight follows once it has arrived.
Task<> OfferDownload(std::shared_ptr<IQuestProgress> entry, std::string area) {
  co_await Wait::Frames(2);
  const auto scene = SceneGame::Instance();
  if (!scene) co_return;
  // Turned down, the walk ends and the quest is no longer being shown: what waits for that need not wait on.
  DownloadAssetsPopup::Open({.OnHide = {scene,
                                        [] {
                                          if (const auto lobby = SceneGame::Instance()) lobby->SetShowingQuest(false);
                                        }},
                             .TargetMapArea = area,
                             .OnCompleteHide = {scene, [entry] { FlyToQuest(entry); }}});
}

void MoveToQuest(const std::shared_ptr<IQuestProgress>& entry) {
  const auto scene = SceneGame::Instance();
  if (!scene) return;
  std::string area;
  int index = -1;
  if (!PlaceOf(*entry, area, index)) {
    scene->SetShowingQuest(false);
    return;
  }
  MapController* map = MapController::Instance();
  if (map && !map->ContainsArea_Download(area)) {
    OfferDownload(entry, area).Forget();
    return;
  }
  FlyToQuest(entry);
}

void FlyToQuest(const std::shared_ptr<IQuestProgress>& entry) {
  const auto scene = SceneGame::Instance();
  if (!scene) return;
  std::string area;
  int index = -1;
  if (!PlaceOf(*entry, area, index)) return scene->SetShowingQuest(false);
  const bool custom = dynamic_cast<const ICustomQuestProgress*>(entry.get()) != nullptr;
  // A flight across the map takes longer than a step beside the view.
  const float delay = scene->IsVisibleMapObject(area, index) ? 0.4f : 1.0f;
  const Action<> then{scene, [entry] { ShowCard(entry); }};
  if (custom) {
    scene->CheckAndLoadChangebleSceneGameWithCallback(area, index, delay, then);
  } else {
    scene->CheckAndLoadSceneGameWithCallback(area, index, delay, then);
  }
}

}  // namespace

void GoToQuest(std::shared_ptr<IQuestProgress> entry) {
  // From the board's strip the list is not open, and a hide of a hidden view is an error.
  if (UIViewController::CheckView(ViewDB::Quest)) UIViewController::HideView(ViewDB::Quest);
  const auto scene = SceneGame::Instance();
  // Only a spot's quest and a story quest have a place on the map to go to.
  const bool placed =
      dynamic_cast<const ICustomQuestProgress*>(entry.get()) || dynamic_cast<const QuestLobbyDatas*>(entry.get());
  if (!scene || !placed) return;
  scene->SetShowingQuest(true);
  ScreenController::Instance()->Transition(ScreenState::Lobby, {scene, [entry] { MoveToQuest(entry); }});
}

}  // namespace QuestNavigation
