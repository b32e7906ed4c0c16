// The lobby answers what the kitchens' windows ask of it.

#include "boot/profile/user_data.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "engine/scene/transform.h"
#include "lobby/data/rows/map_data.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/promotion/velkas_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/first_view_controller.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/content_possible.h"
#include "lobby/guide/flower_lessons.h"
#include "lobby/guide/guide_dialog.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/dialogs/dialog_popup.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// Without a dialogue controller nobody speaks, so the answer is no rather than a failure.
bool IsDialogueSpeaking() {
  const auto dialogue = DialogueController::Instance();
  return dialogue && dialogue->isProgress;
}

bool OnMap() { return ScreenController::Instance()->ScreenState().Value() == ScreenState::Lobby; }

// Stricter than OnMap: the lobby screen must also have finished its transition, with no task being
// played or shown and no dialogue running. A missing scene counts as having no task.
bool OnQuietMap() {
  const ScreenController& screens = *ScreenController::Instance();
  if (screens.ScreenState().Value() != ScreenState::Lobby || screens.IsInTransition()) return false;
  // A task on its way to its card, or changing its place, has closed its list before the next view opens: a popup
  // taken then would cover the card.
  if (const auto scene = SceneGame::Instance(); scene && (scene->DoingQuest || scene->ShowingQuest)) return false;
  return !IsDialogueSpeaking();
}

// Has to hold before Tell is called, since Tell uses the popup without testing it for null.
bool ReadyToTell() { return SceneGame::Exist() && DialogPopup::Instance() && !IsDialogueSpeaking(); }

bool GuideSpeaking() { return GuideDialog::IsShown().Value(); }

void Tell(std::string_view message, std::string_view title) { DialogPopup::Instance()->DialogForget(message, title); }

// False means the request view could not be had and nothing was asked, so onYes will not run from
// this call. The no button gets an empty action: a refusal is not reported back.
bool Ask(std::string_view message, std::string_view title, std::string_view yes, std::string_view no, Action<> onYes) {
  const auto request = UIViewController::GetView<RequestPopup>(ViewDB::Request, false);
  if (!request) return false;
  request->DialogForgetNo(message, title, yes, no, std::move(onYes), {});
  return true;
}

void HideOwnPopups() {
  if (const Ref<FirstViewController> first = FirstViewController::Instance()) first->HideAllForcePopup();
}

// Goes by a completed quest, not by a clock. Without user data the hour counts as not over.
bool FirstHourOver() {
  const auto& user = UserData::Instance();
  return user && user->Quest->Completed.Contains(IContentPossible::QuestIdShopOpen);
}

bool FirstTaskDone() {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  return user && user->Quest && user->Quest->Completed.Contains(QuestController::DefaultQuest);
}

// Null while there is no main camera, so the asker has to test the holder before hanging anything
// on it.
Ref<Transform> CameraHolder() {
  CameraController* camera = CameraController::Main();
  return camera ? Ref(&camera->GetTransform()) : nullptr;
}

Ref<Transform> InterfaceHolder() {
  const Ref<LobbyUIController> lobby = LobbyUIController::Instance();
  return lobby ? Ref(&lobby->GetTransform()) : nullptr;
}

// The first map row that names the area wins, and the quests are searched only if none does.
// Quests with an empty CityKey are passed over, so a later quest of the same area can still give
// the town. An area found in neither table gives an empty string.
std::string CityOfArea(std::string_view areaName) {
  for (const auto& row : GameData::All<GameData::MapData>()) {
    if (row.AreaGroupKey == areaName) return row.City;
  }
  // We ship no map table: an area's quests say which town they belong to.
  for (const auto& quest : GameData::All<GameData::QuestData>()) {
    if (quest.AreaGroupKey == areaName && !quest.CityKey.empty()) return quest.CityKey;
  }
  return {};
}

// Without the hub the flight is simply dropped; the caller is not told.
void FlyToLevelEnd(const Sprite& sprite, Vector3 from, Vector3 to, float fromWidth) {
  if (const Ref<UIEventHandleManage>& hub = UIEventHandleManage::Instance())
    hub->FlyToLevelEnd(sprite, from, to, fromWidth);
}

// Counts only a currency reward paid in diamonds: 5 diamonds give 5, while another currency,
// another kind of reward or a count below 1 gives 0. The type is tested first because std::get
// throws when the variant holds something else.
int PromotionJewels() {
  const std::optional<RewardData> reward = VelkasController::Reward();
  if (!reward || reward->RewardType != LobbyRewardType::Currency || reward->Count < 1) return 0;
  return std::get<Currencies>(reward->Reward) == Currencies::Diamond ? reward->Count : 0;
}

// Empty when no promotion is running; PromotionIcon answers the same case with an empty sprite.
std::string PromotionName() {
  const std::optional<VelkasConfigData> promotion = VelkasController::Instance()->GetData();
  return promotion ? promotion->name : std::string();
}

Sprite PromotionIcon() {
  const VelkasController& promotions = *VelkasController::Instance();
  const std::optional<VelkasConfigData> promotion = promotions.GetData();
  return promotion ? promotions.GetIcon(promotion->icon) : Sprite();
}

// The value itself is not used: initialising it runs the lambda, which fills in the answers during
// static initialisation. The order of that between source files is not fixed, so the state is
// reached through a function and not as a bare global.
const bool Registered = [] {
  LobbyState& state = LobbyState::Registered();
  state.OnMap = &OnMap;
  state.OnQuietMap = &OnQuietMap;
  state.ReadyToTell = &ReadyToTell;
  state.TakingUpLessons = &SceneGame::IsTakingUpLessons;
  state.GuideSpeaking = &GuideSpeaking;
  state.Toast = [](std::string_view text) { BubbleupNoticeView::Toast(text); };
  state.Tell = &Tell;
  state.Ask = &Ask;
  state.HideOwnPopups = &HideOwnPopups;
  state.ItemMerged = &FlowerLessons::OnItemMerge;
  state.ShopSaleOpen = &IContentPossible::PossibleShopSale;
  state.FirstHourOver = &FirstHourOver;
  state.FirstTaskDone = &FirstTaskDone;
  // FindActiveLevel has one overload for a city and one for a region; the lambda's parameter type
  // picks the city's.
  state.ActiveLevel = [](const CityInfo& city) { return RegionalController::FindActiveLevel(city); };
  state.CameraHolder = &CameraHolder;
  state.InterfaceHolder = &InterfaceHolder;
  state.CityOfArea = &CityOfArea;
  state.FlyToLevelEnd = &FlyToLevelEnd;
  state.PromotionRewardWaiting = &VelkasController::IsRewardWaiting;
  state.PromotionJewels = &PromotionJewels;
  state.PromotionName = &PromotionName;
  state.PromotionIcon = &PromotionIcon;
  state.MarkPromotionClaimed = &VelkasController::MarkRewardClaimed;
  return true;
}();

}  // namespace
