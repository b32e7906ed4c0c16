#include "debug/lobby/lobby_test_tools.h"

#include "cooking/map/cheats.h"
#include "debug/lobby/debug_console.h"
#include "debug/lobby/test_map.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/item_type.h"
#include "lobby/flow/screen_transition.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/settings/diagnostics.h"
#include "lobby/ui/decoration/change_object_popup.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(LobbyTestTools);

namespace {

void WithLobby(void (SceneGame::*operation)()) {
  if (const Ref<SceneGame> scene = SceneGame::Instance()) ((*scene).*operation)();
}

[[maybe_unused]] const bool AreaVarRegistered =
    DebugConsole::RegisterVariable(ConsoleParams::QuestAreaVarName, &ConsoleParams::questAreaVar);

}  // namespace

void LobbyTestTools::Describe(Fields& f) {
  f("Screen", _screen);
  f("Tab", _tab).Required();
  f("Panel", _panel).Required();
  f("ConsoleRoot", _consoleRoot);
  f("ConsoleTemplate", _consoleTemplate);
  f("VariableTemplate", _variableTemplate);
}

void LobbyTestTools::DescribeOperations(Operations& op) {
  op("Toggle", &LobbyTestTools::Toggle);
  op("CameraDefault", &LobbyTestTools::CameraDefault);
  op("CameraMax", &LobbyTestTools::CameraMax);
  op("CameraMin", &LobbyTestTools::CameraMin);
  op("ResetEnergyBoosterCount", &LobbyTestTools::ResetEnergyBoosterCount);
  op("AddRewardAdsShown", &LobbyTestTools::AddRewardAdsShown);
  op("UnfriendFakes", &LobbyTestTools::UnfriendFakes);
  op("StackItem", &LobbyTestTools::StackItem);
  op("RewardPopup", &LobbyTestTools::RewardPopup);
  op("DecorationChooser", &LobbyTestTools::DecorationChooser);
  op("Toast", &LobbyTestTools::Toast);
  op("Curtain", &LobbyTestTools::Curtain);
  op("PassQuest", &LobbyTestTools::PassQuest);
  op("Reports", &LobbyTestTools::Reports);
  op("MissingPictures", &LobbyTestTools::MissingPictures);
  op("AreaReport", &LobbyTestTools::AreaReport);
  op("QuestMarks", &LobbyTestTools::QuestMarks);
  op("AreaLook", &LobbyTestTools::AreaLook);
  op("PoolSpawn", &LobbyTestTools::PoolSpawn);
  op("PoolDespawnAll", &LobbyTestTools::PoolDespawnAll);
  op("RemoveAllData", &LobbyTestTools::RemoveAllData);
}

// A player never meets the panel: without the gate it takes itself away.
void LobbyTestTools::OnEnable() {
  if (!Cheats::IsEnabled()) return GetObject().SetActive(false);
  _consoleListener = DebugConsole::Changed().Add({this, [this] { RefreshConsole(); }});
  RefreshConsole();
}

void LobbyTestTools::OnStart() {
  ScreenController::Instance()->ScreenState().Subscribe(this, [this](ScreenState screen) {
    _tab->SetActive(screen == _screen);
    if (screen != _screen) _panel->SetActive(false);
  });
}

void LobbyTestTools::OnDisable() { DebugConsole::Changed().Remove(_consoleListener); }

void LobbyTestTools::Toggle() { _panel->SetActive(!_panel->IsActiveSelf()); }

void LobbyTestTools::RefreshConsole() {
  if (!_consoleRoot || !_consoleTemplate) return;
  for (const Ref<Transform>& child : _consoleRoot->Children()) {
    const SceneObject* object = &child->GetObject();
    if (object != _consoleTemplate.Get() && object != _variableTemplate.Get()) child->GetObject().Destroy();
  }
  for (const DebugConsole::Variable& variable :
       _variableTemplate ? DebugConsole::Variables() : std::vector<DebugConsole::Variable>{}) {
    const Ref<SceneObject> row = Instantiate(_variableTemplate, _consoleRoot);
    row->SetActive(true);
    row->GetTransform().Find("Label")->GetComponent<Text>()->SetText(variable.Name);
    const Ref<InputField> field = row->GetComponentInChildren<InputField>();
    field->SetTextSilently(variable.Value());
    const std::string name = variable.Name;
    field->OnValueChanged.Add({this, [name](std::string value) { DebugConsole::SetVariable(name, std::move(value)); }});
  }
  for (const DebugConsole::Entry& entry : DebugConsole::Actions()) {
    const Ref<SceneObject> button = Instantiate(_consoleTemplate, _consoleRoot);
    button->SetActive(true);
    if (const Ref<Text> label = button->GetComponentInChildren<Text>()) label->SetText(entry.Label);
    const std::string label = entry.Label;
    button->GetComponent<Button>()->OnClick.Add(this, [label] { DebugConsole::Run(label); });
  }
}

void LobbyTestTools::CameraDefault() { WithLobby(&SceneGame::Test_CameraSizeDefault); }
void LobbyTestTools::CameraMax() { WithLobby(&SceneGame::Test_CameraSizeMax); }
void LobbyTestTools::CameraMin() { WithLobby(&SceneGame::Test_CameraSizeMin); }
void LobbyTestTools::ResetEnergyBoosterCount() { WithLobby(&SceneGame::Test_EnergyBoosterPurchaseCnt); }
void LobbyTestTools::AddRewardAdsShown() { WithLobby(&SceneGame::Test_AddRewardAdsShownCount); }
void LobbyTestTools::UnfriendFakes() { WithLobby(&SceneGame::Test_SetAllFakeUnFriends); }

void LobbyTestTools::StackItem() {
  if (const Ref<SceneGame> scene = SceneGame::Instance()) scene->Test_StackItem(ItemType::None);
}

void LobbyTestTools::RewardPopup() {
  if (const auto popup = UIViewController::GetView<GetRewardPopup>(ViewDB::GetReward, false)) popup->Test_Show();
}

void LobbyTestTools::DecorationChooser() {
  if (const auto popup = UIViewController::GetView<ChangeObjectPopup>(ViewDB::ChangeObject, true)) popup->Test_Show();
}

void LobbyTestTools::Curtain() {
  if (const Ref<pingmu_guodu>& curtain = pingmu_guodu::Instance()) curtain->TestTransition();
}

void LobbyTestTools::Toast() {
  if (const Ref<BubbleupNoticeView> toasts = BubbleupNoticeView::Instance()) toasts->Test_Toast();
}

void LobbyTestTools::PassQuest(int quest) {
  if (const Ref<SceneGame> scene = SceneGame::Instance()) scene->Test_PassAllQuset(quest, true);
}

void LobbyTestTools::Reports() {
  const Ref<SceneGame> scene = SceneGame::Instance();
  if (!scene) return;
  for (const std::string& report : {scene->GetAllAreaDatas_AddCharPos(), scene->Test_GetQuestCompleteCharcaterPos(),
                                    scene->Test_GetDialogueCharcaterPos()}) {
    Log::Write(LogTag::Common, LogType::Log, {}, report);
  }
}

void LobbyTestTools::QuestMarks() {
  if (Cheats::IsEnabled()) WithLobby(&SceneGame::ShowHideQuestMark);
}

void LobbyTestTools::AreaLook() {
  const Ref<SceneGame> scene = SceneGame::Instance();
  if (Cheats::IsEnabled() && scene) scene->ShowHideArea().Forget();
}

void LobbyTestTools::PoolSpawn() {
  if (const Ref<SceneGame> scene = SceneGame::Instance()) scene->gamePools->Test_SpawnItem();
}

void LobbyTestTools::PoolDespawnAll() {
  if (const Ref<SceneGame> scene = SceneGame::Instance()) scene->gamePools->Test_DespawnItems();
}

void LobbyTestTools::RemoveAllData() { WithLobby(&SceneGame::RemoveAllDatas); }

void LobbyTestTools::AreaReport() {
  const Ref<SceneGame> scene = SceneGame::Instance();
  if (!scene || !scene->mapManager) return;
  if (const Ref<TestMap> tool = scene->mapManager->GetObject().GetComponent<TestMap>())
    tool->GetNewAreaDatas_AddCharPos();
}

void LobbyTestTools::MissingPictures() {
  if (!Cheats::IsEnabled()) return;
  for (Ref<Transform> at = GetTransform().Parent(); at; at = at->Parent()) {
    if (const Ref<FindMissingsUtils> diagnostic = at->GetObject().GetComponent<FindMissingsUtils>()) {
      return diagnostic->LogMissing();
    }
  }
}
