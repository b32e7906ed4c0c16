#include "debug/lobby/lobby_test_buttons.h"

#include <set>

#include "base/format.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "cooking/map/cheats.h"
#include "economy/game_data.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/quests/quest_pass_rate_controller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/vip/piggy_bank_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/game_time.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(MapLoadButton_Test);
REGISTER_COMPONENT(QuestLoadButton_Test);
REGISTER_COMPONENT(TimeButton_Test);
REGISTER_COMPONENT(TutorialClearButton_Test);
REGISTER_COMPONENT(UpdateOnlyButton1_Test);
REGISTER_COMPONENT(UpdateOnlyButton2_Test);
REGISTER_COMPONENT(UpdateOnlyButton_Summer_Date_Test);
REGISTER_COMPONENT(UpdateOnlyButton_Summer_Quest_Test);
REGISTER_COMPONENT(UpdateOnlyButton_Test);
REGISTER_COMPONENT(Quest_Test);
REGISTER_COMPONENT(TrySetOrder_Test);
REGISTER_COMPONENT(InvertLR_Test);

namespace {

using Category = AnalyticsController::EventPointEarnedCategory;
constexpr Vector3 PointsFrom{500, 500, 0};
constexpr const char* SummerEvent = "Summer_0";

/// The summer event's run that is on or next; the calendar numbers the runs, all of one kind.
const GameData::LobbyEventData& SummerRun() {
  const GameData::LobbyEventData* found = nullptr;
  const DateTime today = AppUtils::GetFlooredGameTime_Day();
  for (const GameData::LobbyEventData& run : GameData::All<GameData::LobbyEventData>()) {
    if (run.Key != SummerEvent && run.Kind != SummerEvent) continue;
    found = &run;
    if (run.GetPointStartDateMin() >= today) break;
  }
  if (!found) throw KeyNotFoundException(Format("No lobby event {0}", SummerEvent));
  return *found;
}

/// Throws without a lobby, as these buttons assume one.
SceneGame& Lobby() {
  const Ref<SceneGame> scene = SceneGame::Instance();
  if (!scene) throw InvalidOperationException("No lobby scene object");
  return *scene;
}

GameTimeOffset& TestClock() { return Lobby().TimeOffset; }

void ShowFortressRewardView() {
  if (Cheats::IsEnabled()) UIViewController::ShowView(ViewDB::EventFortressReward);
}

// Puts the game time 96 hours after the start of the week, unless it is there already or the pass is on.
void MoveToPeriodicalDate() {
  if (!Cheats::IsEnabled()) return;
  const Ref<PeriodicalEventController> periodical = PeriodicalEventController::Instance();
  if (periodical && periodical->IsPassEnabled()) return;
  const double hours = (AppUtils::GetGameTime() - AppUtils::GetFlooredGameTime_Week()).TotalHours();
  // The clock reads in whole ticks, so a date moved here can read back a hair short of 96 hours; within a second
  // of the mark it is there already, and moving it again would creep.
  if (hours >= 96 - 1.0 / 3600) return;
  GameTimeOffset& clock = TestClock();
  clock.test_dateTime_enabled = true;
  clock.test_deltaTimeHour += 96 - hours;
}

}  // namespace

void LobbyTestButton::OnStart() {
  if (const Ref<Button> button = GetComponent<Button>()) {
    button->OnClick.Add(this, [this] {
      if (Cheats::IsEnabled()) OnClick();
    });
  }
}

// Steps

void MapLoadButton_Test::Describe(Fields& f) {
  f("Load", Load);
  f("IsNew", IsNew);
}

void MapLoadButton_Test::OnClick() {
  Load ? Lobby().Test_LoadNextObjects(true, IsNew) : Lobby().Test_RollbackObjects(IsNew);
}

void QuestLoadButton_Test::Describe(Fields& f) {
  f("Load", Load);
  f("isNew", isNew);
}

void QuestLoadButton_Test::OnClick() {
  const Ref<SceneGame> scene = SceneGame::Instance();
  if (!scene || scene->DoingQuest) return;
  Load ? scene->Test_LoadNextQuest(isNew) : scene->Test_RollbackQuest(isNew);
}

void TimeButton_Test::Describe(Fields& f) {
  f("isReturn", isReturn);
  f("testHours", testHours);
  f("testMins", testMins);
}

void TimeButton_Test::OnClick() {
  GameTimeOffset& clock = TestClock();
  if (isReturn) {
    clock = {};
    return;
  }
  clock.test_dateTime_enabled = true;
  clock.test_deltaTimeHour += testHours;
  clock.test_deltaTimeMinute += testMins;
}

void TutorialClearButton_Test::OnClick() {
  const Ref<SceneGame> scene = SceneGame::Instance();
  if (const Ref<GuideController> guides = GuideController::Instance(); guides && !(scene && scene->DoingQuest)) {
    guides->ForceClearAll();
  }
}

// Shortcuts

void UpdateOnlyButtonBase::Describe(Fields& f) {
  f("_text", _text);
  f("testName", testName);
}

void UpdateOnlyButtonBase::OnStart() {
  if (_text) _text->SetText(testName);
  LobbyTestButton::OnStart();
}

void UpdateOnlyButton1_Test::DescribeOperations(Operations& op) {
  op("ShowFortressReward", &UpdateOnlyButton1_Test::ShowFortressReward);
  op("PreiodicalDate", &UpdateOnlyButton1_Test::PreiodicalDate);
}

Task<> UpdateOnlyButton1_Test::AddLobbyEventPoint() {
  if (const Ref<LobbyEventController> events = LobbyEventController::Instance()) {
    events->AddCurrentEventPoint(10000, 1000, PointsFrom, Category::ETC);
  }
  co_return;
}

void UpdateOnlyButton1_Test::ShowFortressReward() { ShowFortressRewardView(); }
void UpdateOnlyButton1_Test::PreiodicalDate() { MoveToPeriodicalDate(); }

void UpdateOnlyButton2_Test::DescribeOperations(Operations& op) {
  op("ShowFortressReward", &UpdateOnlyButton2_Test::ShowFortressReward);
  op("PreiodicalDate", &UpdateOnlyButton2_Test::PreiodicalDate);
}

Task<> UpdateOnlyButton2_Test::ClearQuestToLobbyEventShop() {
  SceneGame& scene = Lobby();
  std::vector<int> quests;
  const std::string& summer = SummerRun().Key;
  for (const GameData::LobbyEventShopData& row : GameData::All<GameData::LobbyEventShopData>()) {
    if (row.LobbyEvent != summer) continue;
    for (const int id : row.NeedCompleteQuest) {
      if (std::ranges::find(quests, id) == quests.end()) quests.push_back(id);
    }
  }
  for (const int id : quests) scene.Test_PassAllQuset(id, true);
  co_return;
}

void UpdateOnlyButton2_Test::ShowFortressReward() { ShowFortressRewardView(); }
void UpdateOnlyButton2_Test::PreiodicalDate() { MoveToPeriodicalDate(); }

void UpdateOnlyButton_Summer_Date_Test::DescribeOperations(Operations& op) {
  op("ShowFortressReward", &UpdateOnlyButton_Summer_Date_Test::ShowFortressReward);
}

// The game time already holds the old offset, so the distance to the start adds to it; replacing it would land that
// many hours early.
Task<> UpdateOnlyButton_Summer_Date_Test::Date() {
  GameTimeOffset& clock = TestClock();
  const double hours = (SummerRun().GetPointStartDate() - AppUtils::GetGameTime()).TotalHours();
  clock.test_dateTime_enabled = true;
  clock.test_deltaTimeHour += hours;
  BubbleupNoticeView::Toast(Format("GameTime\n{0}(+{1}h {2}m)", AppUtils::GetGameTime(), clock.test_deltaTimeHour,
                                   clock.test_deltaTimeMinute));
  co_return;
}

void UpdateOnlyButton_Summer_Date_Test::ShowFortressReward() { ShowFortressRewardView(); }

Task<> UpdateOnlyButton_Summer_Quest_Test::UntilQuest() {
  const Ref<SceneGame> scene = SceneGame::Instance();
  if (!scene) co_return;
  if (const Ref<DialogueController> dialogues = DialogueController::Instance()) dialogues->Test_TryTempPass();
  for (const int id : {4000, 2230, 3340, 3350, 3360, 5999}) scene->Test_PassAllQuset(id, true);
  if (const Ref<LobbyEventController> events = LobbyEventController::Instance()) {
    events->AddCurrentEventPoint(100000, 1000, PointsFrom, Category::ETC);
  }
  co_await WaitUntilHideAll();
  if (const Ref<FullDialogueView> dialogue = FullDialogueView::Instance()) dialogue->Hide(false);
}

Task<> UpdateOnlyButton_Summer_Quest_Test::WaitUntilHideAll() {
  const auto allHidden = [] {
    const Ref<UIViewController> views = UIViewController::Instance();
    const Ref<GetRewardPopup> reward = GetRewardPopup::Instance();
    const Ref<LobbyUIController> hud = LobbyUIController::Instance();
    return (!views || views->IsEmpty()) && reward && !reward->IsShown() && hud && hud->GetCount() == 0;
  };
  co_await Wait::NextFrame();
  if (allHidden()) co_return;
  while (true) {
    co_await MessageBroker::Receive<UIViewPop>().First().ToTask();
    co_await Wait::NextFrame();
    co_await Wait::NextFrame();
    if (allHidden()) co_return;
  }
}

void UpdateOnlyButton_Test::DescribeOperations(Operations& op) {
  op("UntilPeriodicalQuest", &UpdateOnlyButton_Test::UntilPeriodicalQuest);
  op("PlayFortress", &UpdateOnlyButton_Test::PlayFortress);
}

void UpdateOnlyButton_Test::AddPiggyBank() {
  if (const Ref<PiggyBankController> piggy = PiggyBankController::Instance()) {
    piggy->AddAmount(100, PointEarnType::ConsumeEnergy);
    piggy->SetPoints();
  }
}

void UpdateOnlyButton_Test::UntilPeriodicalQuest() {
  const Ref<SceneGame> scene = SceneGame::Instance();
  if (!Cheats::IsEnabled() || !scene) return;
  if (const Ref<DialogueController> dialogues = DialogueController::Instance()) dialogues->Test_TryTempPass();
  scene->Test_PassAllQuset(72660, true);
}

void UpdateOnlyButton_Test::PlayFortress() {
  if (!Cheats::IsEnabled()) return;
  const auto* fortress = GameData::Find<GameData::LocalEventData>("Fortress");
  if (!fortress) throw KeyNotFoundException("No local event Fortress");
  const std::shared_ptr<UserData>& user = UserData::Instance();
  if (user && user->EventDataLocal) user->EventDataLocal->SetEvent(*fortress, 100200);
  const MergeBoardIdent board = LocalEventController::GetBoardIdent(fortress->Key);
  if (const Ref<QuestPassRateController> rates = QuestPassRateController::Instance()) rates->IncCategoryCount(board);
  const Ref<MergeBoardController> boards = MergeBoardController::Instance();
  if (!boards) return;
  const std::string key = fortress->Key;
  ScreenController::Instance()->Transition(ScreenState::MissionGame,
                                           {boards.Get(), [board, key] {
                                              const auto boards = MergeBoardController::Instance();
                                              if (boards) boards->Init(board);
                                              if (key == "CityMan") {
                                                UIViewController::ShowView(ViewDB::CityManDialogue);
                                              } else if (key == "Fortress") {
                                                UIViewController::ShowView(ViewDB::FortressDialogue);
                                              }
                                            }});
}

// Tools

void Quest_Test::DescribeOperations(Operations& op) { op("Test_GetTotalQuest", &Quest_Test::Test_GetTotalQuest); }

std::string Quest_Test::Test_GetTotalQuest() {
  std::string text = "quest list\n";
  std::set<int> listed;
  const auto walk = [&](auto& self, int id) -> void {
    if (!listed.insert(id).second) return;
    text += std::to_string(id) + "\n";
    if (const auto* row = GameData::Find<GameData::QuestData>(id)) {
      for (const int next : row->CompleteOpenQuest) self(self, next);
    }
  };
  walk(walk, 1010);
  return text + Format("Total number of quests: {0}\n", listed.size());
}

void TrySetOrder_Test::DescribeOperations(Operations& op) { op("Test_SetOrder", &TrySetOrder_Test::Test_SetOrder); }

void TrySetOrder_Test::Test_SetOrder(int order) {
  if (const Ref<SpriteRenderer> sprite = GetComponent<SpriteRenderer>()) sprite->SetSortingOrder(order);
}
