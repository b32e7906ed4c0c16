/*
 * Keeps the open quests of decoration spots, tells when they can be completed, and pays them out.
 * OpenQuest registers a quest, plays its dialogue and puts up an arrow that leads to the info
 * window; CompleteQuest checks and takes the price, then Finish grants the rewards, clears the
 * spot and saves. `_check` pulses when something that may change the answer happens, and the
 * completion count and the arrows' state are both recomputed from it. Quest rows are looked up by
 * id at each use, while the dictionary holds just area, index and id.
 */
#include "lobby/features/quests/custom_quest_controller.h"

#include <algorithm>
#include <optional>

#include "analytics/events/account_reports.h"
#include "base/console.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_balance.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/views/ui_view.h"
#include "events/board_events.h"
#include "events/lobby_events.h"
#include "ids/price_info.h"
#include "lobby/data/data_item.h"
#include "lobby/economy/level_controller.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/features/quests/custom_quest_data.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/map/change_object_controller.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/quest_arrow.h"
#include "lobby/scene/quest_arrow_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/dialogue_controller.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

const LobbyController<CustomQuestController> Bound{LobbySlot::CustomQuestController};

// Without a level controller the player counts as level 1, which leaves every quest that needs
// level 2 or more incomplete.
int Level() {
  const auto levels = LevelController::Instance();
  return levels ? levels->Level().Value() : 1;
}

/// Until the player has seen no dialogue on screen.
Task<> WaitForDialogueEnd() {
  // Both must be over: either a dialogue in progress or a full dialogue view still up keeps this
  // waiting.
  co_await Wait::Until(
      [] { return !DialogueController::IsProgress() && !UIViewController::CheckView(ViewDB::FullDialogue); });
}

}  // namespace

CustomQuestController::CustomQuestController(Container& container) {
  Global<Ref<CustomQuestController>>() = this;
  container.Fill(_user);
  _mapData = _user->MapData;
  // Several of these events can fall in one frame, as when one item is removed and another
  // spawned; batching turns them into one recheck, and sharing lets all listeners use the same
  // upstream subscription.
  _check = Streams::AnyOf(MessageBroker::Receive<ItemSpawn>(), MessageBroker::Receive<ItemRemove>(),
                          MessageBroker::Receive<QuestArrowSpawned>(), _currentQuestProgresses.ObserveCountChanged(),
                          Observable<int>(_user->Level).AsUnit())
               .BatchFrame()
               .Share();
  _completeCount = _check
                       .Select([this] {
                         return static_cast<int>(std::ranges::count_if(_currentQuestProgresses, [this](const auto& e) {
                           return IsQuestComplete(e.second.Id, e.second.MapArea);
                         }));
                       })
                       .ToReadOnlyReactiveProperty(this);
  // Published last, because GetInstance resumes its waiters on this message and they may use the
  // streams and profile data set above.
  MessageBroker::Publish(ManagerInitialized{"CustomQuestController"});
}

Ref<CustomQuestController> CustomQuestController::Instance() { return Global<Ref<CustomQuestController>>(); }

Task<Ref<CustomQuestController>> CustomQuestController::GetInstance() {
  if (auto instance = Instance()) co_return instance;
  // The message type carries a key, so another manager's announcement must not end the wait.
  // Instance() is tested first because a message already sent would not come again.
  co_await MessageBroker::Receive<ManagerInitialized>().Where(
      [](const ManagerInitialized& message) { return message.Key == "CustomQuestController"; });
  co_return Instance();
}

// Area "Garden", index 3 and quest 12 give "ChangeableGarden3_12". Adding, finding and removing a
// quest must all build the key here, or they would miss each other's entries.
std::string CustomQuestController::GetKey(const std::string& mapArea, int index, int questId) {
  return Format("Changeable{0}{1}_{2}", mapArea, index, questId);
}

const GameData::CustomQuestData* CustomQuestController::GetData(int id) {
  return GameData::Find<GameData::CustomQuestData>(id);
}

std::string CustomQuestController::CityOf(const std::string& mapArea) {
  const auto& progress = Controller_Progress::Instance();
  if (progress) {
    // An empty name means the table does not know the area, and the search goes on below.
    if (std::string city = progress->GetMapNameByAreaName(mapArea); !city.empty()) return city;
  }
  // Without a map table the story's own tasks tell whose area it is.
  for (const auto& row : GameData::All<GameData::QuestData>()) {
    if (row.CompleteAreaKey == mapArea && !row.CityKey.empty()) return row.CityKey;
  }
  // An area with no task of its own, as the player's flower garden, pays in the coins the player holds now; no town's
  // coins at all would leave its tasks undoable.
  return progress ? progress->CurrentCityName() : std::string();
}

// The first count alone is the price: {300, 5} costs 300, and an empty list costs 0.
int CustomQuestController::GoldPrice(const GameData::CustomQuestData& data) {
  return data.NeedItemCount.empty() ? 0 : data.NeedItemCount.front();
}

Task<> CustomQuestController::OpenQuest(Ref<ChangeablePressInteractionObj> spot, int id) {
  const auto* row = GetData(id);
  if (!row || !spot || !SceneGame::Instance()) co_return;
  // Copied now, because the spot may be gone once the dialogue has been awaited.
  const std::string area = spot->mapArea;
  const int index = spot->index;
  // Throws for a quest that is open already, before anything is locked.
  _currentQuestProgresses.Add(GetKey(area, index, id), {area, index, id});
  // Held until the coroutine ends by whichever return, so the interface stays locked through the
  // whole dialogue.
  const auto lock = InteractableController::Instance()->LockUI();
  if (row->OpenDialogue != 0) {
    if (CameraController* camera = CameraController::Main()) camera->MoveTo(Ref<Transform>(&spot->GetTransform()));
    if (const auto dialogue = DialogueController::Instance()) {
      co_await dialogue->StartDiaglogue(row->OpenDialogue, false);
      co_await WaitForDialogueEnd();
    }
  }
  // The spot may have been destroyed during the dialogue, and it is dereferenced below.
  if (!spot) co_return;
  if (auto* arrows = QuestArrowController::Instance()) {
    arrows->SpawnCustomQuestArrow(
        *spot, *row, ObservableQuestComplete(id, area),
        [] { return InteractableController::Instance()->IsInteractableUI(); },
        {this,
         [this, id, area, index] {
           // Looks the row up again by id when the arrow is used, so the callback holds no pointer
           // to table data.
           if (const auto* quest = GetData(id)) ShowQuestInfoView(*quest, area, index);
         }},
        true);
  }
  MessageBroker::Publish(QuestOpenEventEnd{id});
}

bool CustomQuestController::IsOpenedQuest(int id, const std::string& mapArea, int index) const {
  return _currentQuestProgresses.Contains(GetKey(mapArea, index, id));
}

// Gold is tested before level, and a quest that names a needed item never has its level checked:
// with a price of 300 and NeedLevel 10, 300 gold is enough. A quest with no item and a NeedLevel
// of 1 or less is complete at once.
bool CustomQuestController::IsQuestComplete(int id, const std::string& mapArea) const {
  const auto* row = GetData(id);
  if (!row) {
    Console::Error(Format("Quest ID error {0}", id));
    // An unknown id is never complete, which is what lets CompleteQuest dereference the row after
    // this check.
    return false;
  }
  if (!row->NeedItem.empty()) {
    const auto& balance = Controller_Balance::Instance();
    return balance && balance->IsEnough(PriceInfo::FromGold(CityOf(mapArea), GoldPrice(*row)));
  }
  if (row->NeedLevel > 1) return Level() >= row->NeedLevel;
  return true;
}

bool CustomQuestController::CompleteQuest(int id, const std::string& mapArea, int index) {
  if (!IsQuestComplete(id, mapArea)) return false;
  if (const auto& balance = Controller_Balance::Instance()) {
    // Uses the same city and price as the check in IsQuestComplete, so the amount taken is the
    // amount tested. A row without counts takes 0.
    balance->SubBalance(PriceInfo::FromGold(CityOf(mapArea), GoldPrice(*GetData(id))), "FlowerQuest");
  }
  Finish(id, mapArea, index);
  return true;
}

// Skips both the check and the payment, but the rest of Finish runs, rewards and save included. An
// unknown id gives no rewards and no dialogue.
bool CustomQuestController::CompleteQuest_Force(int id, const std::string& mapArea, int index) {
  Finish(id, mapArea, index);
  return true;
}

// Shared end of both ways to complete a quest. It does not check that the quest is open or paid;
// the callers answer for that.
void CustomQuestController::Finish(int id, const std::string& mapArea, int index) {
  if (const auto reward = RewardController::Instance()) {
    for (const ItemType type : GetReward(id)) reward->GetReward(type, false, false, RewardController::EarnedBy::ETC);
  }
  _mapData->RemoveChangeable(mapArea, index);
  MapController* map = MapController::Instance();
  // Fetched before the spot is switched off below, because CompleteEvent needs it afterwards to
  // offer the spot again.
  const Ref<ChangeablePressInteractionObj> spot = map ? map->GetChangeable(mapArea, index) : nullptr;
  _currentQuestProgresses.Remove(GetKey(mapArea, index, id));
  if (auto* arrows = QuestArrowController::Instance()) arrows->DespawnCustomQuestArrow(mapArea, index, id);
  if (map) map->SetChangeableOff(mapArea, index);
  // Not awaited, so the save below does not wait for the player to read the closing dialogue.
  CompleteEvent(id, spot).Forget();
  // Comes after the price, the rewards and the removal from the map data, so one write holds them
  // all. Saved earlier, the profile could keep the reward and still have the quest to do.
  if (auto* save = UserProfileSaveController::Instance()) save->Save(true);
  if (const auto cloud = UserProfileSaveServerController::Instance()) cloud->RequestAsync();
  AnalyticsController::LogDBEvent(AnalyticsController::AppEventType::quest_clear);
}

Task<> CustomQuestController::CompleteEvent(int id, Ref<ChangeablePressInteractionObj> spot) {
  const auto lock = InteractableController::Instance()->LockUI();
  const auto* row = GetData(id);
  // Without a closing dialogue nothing more happens here, and the spot is not offered for change
  // by this path.
  if (!row || row->CompleteDialogue == 0) co_return;
  const auto dialogue = DialogueController::Instance();
  if (!dialogue) co_return;
  co_await dialogue->StartDiaglogue(row->CompleteDialogue, false);
  // If no dialogue is running there is no closing view to wait for, and the subscription below
  // would linger until some unrelated dialogue closed.
  if (!DialogueController::IsProgress()) co_return;
  // The spot is offered again once the player has read why it was cleared.
  MessageBroker::Receive<UIViewPop>()
      .First([](const UIViewPop& pop) { return pop.UIView && pop.UIView->ViewName() == ViewDB::FullDialogue; })
      .Subscribe(this, [spot](const UIViewPop&) {
        // The change controller is looked up when the view closes, not when the quest ends, since
        // the lobby may have changed in between.
        if (const auto change = ChangeObjectController::Instance(); change && spot) change->TryChange(spot, false);
      });
}

void CustomQuestController::ShowQuestInfoView(const GameData::CustomQuestData& data, const std::string& mapArea,
                                              int index) {
  const auto entry = GetQuestProgress(data, mapArea, index);
  // A quest that needs neither gold nor a level has no entry, so no window opens for it.
  if (!entry) return;
  // The same test as in GetQuestProgress, so the item window gets an item entry and the level
  // window a level entry. Change both together.
  if (!data.NeedItem.empty()) {
    UIViewController::ShowView(ViewDB::QuestInfoItem, entry);
  } else {
    UIViewController::ShowView(ViewDB::QuestInfoLevel, entry);
  }
}

std::shared_ptr<IQuestProgress> CustomQuestController::GetQuestProgress(const GameData::CustomQuestData& data,
                                                                        const std::string& mapArea, int index) const {
  // A generic lambda, because the two entry types are filled alike but each must be made as its
  // own type.
  const auto fill = [&](auto& entry) {
    entry.QuestId = data.Id;
    entry.SetType("Custom");
    entry.AreaKey = mapArea;
    entry.ObjIndex = index;
    entry.OpenDialogue = data.OpenDialogue;
    entry.CompleteDialogue = data.CompleteDialogue;
  };
  if (!data.NeedItem.empty()) {
    auto entry = std::make_shared<CustomQuestProgressItem>();
    fill(*entry);
    return entry;
  }
  // Follows the order of IsQuestComplete: needed items first, then a level of at least 2. At
  // NeedLevel 1 the result is null, so such a quest counts in CompleteCount() yet is missing from
  // GetCurrentQuestProgresses().
  if (data.NeedLevel >= 2) {
    auto entry = std::make_shared<CustomQuestProgressLevel>();
    fill(*entry);
    entry->LevelGoal = data.NeedLevel;
    // The level at this moment; the entry does not follow later changes, so ask for a new one to
    // refresh.
    entry->LevelCur = Level();
    return entry;
  }
  return nullptr;
}

std::vector<std::shared_ptr<IQuestProgress>> CustomQuestController::GetCurrentQuestProgresses() const {
  std::vector<std::shared_ptr<IQuestProgress>> list;
  for (const auto& [key, quest] : _currentQuestProgresses) {
    const auto* row = GetData(quest.Id);
    // A quest whose id has no row is passed over, so the list can be shorter than the dictionary.
    if (!row) continue;
    if (auto entry = GetQuestProgress(*row, quest.MapArea, quest.Index)) list.push_back(std::move(entry));
  }
  return list;
}

Observable<bool> CustomQuestController::ObservableQuestComplete(int id, std::string mapArea) const {
  // Evaluates the quest anew on each pulse of `_check`. The id and area are captured by value
  // because the stream outlives this call.
  return _check.Select([this, id, mapArea] { return IsQuestComplete(id, mapArea); });
}

bool CustomQuestController::IsQuestItem(ItemType type) const {
  for (const auto& [key, quest] : _currentQuestProgresses) {
    const auto* row = GetData(quest.Id);
    if (!row) continue;
    // Only board items count; the price's currency names never match, and must not be taken for items.
    for (const std::string& name : row->NeedItem) {
      // The row is looked up by name before its type is asked for, which shuts out names that are
      // not board items. ItemType::None never matches.
      if (type != ItemType::None && DataItem::FindDataByName(name) && DataItem::GetItemType(name) == type) return true;
    }
  }
  return false;
}

int CustomQuestController::GetQuestEventPoints(int id) const {
  const auto* row = GetData(id);
  if (!row) return 0;
  int points = 0;
  // Adds the counts that have a matching name: two names with counts {30, 20, 5} give 50, as the
  // third has no partner. GoldPrice would read 30 from the same row.
  for (size_t i = 0; i < row->NeedItem.size() && i < row->NeedItemCount.size(); ++i) points += row->NeedItemCount[i];
  return points;
}

Sprite CustomQuestController::GetCustomQuestIcon(const ICustomQuestProgress& item) const {
  MapController* map = MapController::Instance();
  if (!map || item.ObjIndex < 0) return {};
  const Ref<ChangeablePressInteractionObj> spot = map->GetChangeable(item.AreaKey, item.ObjIndex);
  // The order matters: front() may not be called on an empty list, and the renderer may be
  // missing. The first child's sprite stands for the whole spot.
  if (!spot || spot->changeableChildDatas.empty() || !spot->changeableChildDatas.front().spriteRenderer) return {};
  return spot->changeableChildDatas.front().spriteRenderer->GetSprite();
}

std::vector<ItemType> CustomQuestController::GetReward(int id) {
  std::vector<ItemType> items;
  const auto* row = GetData(id);
  if (!row) return items;
  // Keeps the row's order and its repeats, so a name listed twice is granted twice by Finish.
  for (const std::string& name : row->Reward) items.push_back(DataItem::GetItemType(name));
  return items;
}
