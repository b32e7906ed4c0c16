/*
 * Records which decorations the player owns and how far each map object's conversation has gone,
 * both by string key. An entry in LobbyObjects is what counts as ownership; its flags start as new
 * and never chosen, and each later flips one way. Those changes go through the shared record, with
 * no write to the dictionary itself.
 */
#include "lobby/map/lobby_object_data_local.h"

#include "utils/lobby/game_time.h"

void LobbyObjectDetailData::Describe(Fields& f) {
  f("IsNew", IsNew);
  f("IsEverChosen", IsEverChosen);
  f("GetTime", GetTime);
}

void InteractiveDialogueData::Describe(Fields& f) {
  f("index", index);
  f("latestInteractTime", latestInteractTime);
}

void LobbyObjectDataLocal::Describe(Fields& f) {
  f("LobbyObjects", LobbyObjects);
  f("InteractiveDialogueIndex", InteractiveDialogueIndex);
}

void LobbyObjectDataLocal::AddObject(const std::string& key) {
  // A repeated grant stops here, so the first GetTime stays and a decoration already looked at
  // doesn't turn new again.
  if (HaveObject(key)) return;
  auto detail = std::make_shared<LobbyObjectDetailData>();
  detail->GetTime = AppUtils::GetGameTime();
  LobbyObjects.Add(key, std::move(detail));
}

bool LobbyObjectDataLocal::IsNewObject(const std::string& key) const {
  const auto* detail = LobbyObjects.Find(key);
  // A key stored with a null record still counts as owned in HaveObject, but is not new here.
  return detail && *detail && (*detail)->IsNew;
}

void LobbyObjectDataLocal::SelectObject(const std::string& key) {
  if (const auto* detail = LobbyObjects.Find(key); detail && *detail) (*detail)->IsNew = false;
}

bool LobbyObjectDataLocal::IsEverChosenObject(const std::string& key) const {
  const auto* detail = LobbyObjects.Find(key);
  return detail && *detail && (*detail)->IsEverChosen;
}

void LobbyObjectDataLocal::ChooseObject(const std::string& key) {
  if (const auto* detail = LobbyObjects.Find(key); detail && *detail) (*detail)->IsEverChosen = true;
}

std::shared_ptr<InteractiveDialogueData> LobbyObjectDataLocal::GetInteractiveDialogueData(const std::string& key) {
  // Even a plain lookup stores a record, at index 0, when the key has none or a null one.
  if (const auto* found = InteractiveDialogueIndex.Find(key); found && *found) return *found;
  auto created = std::make_shared<InteractiveDialogueData>();
  InteractiveDialogueIndex.Set(key, created);
  return created;
}

void LobbyObjectDataLocal::SetInteractiveDialogueIndex(const std::string& key, int index) {
  // The pointer shares the stored record, so the writes below need no second Set.
  const auto record = GetInteractiveDialogueData(key);
  record->index = index;
  record->latestInteractTime = AppUtils::GetGameTime();
}
