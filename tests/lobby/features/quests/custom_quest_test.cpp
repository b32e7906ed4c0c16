#include "lobby/features/quests/custom_quest_controller.h"
#include "lobby/features/quests/quest_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/analytics_controller.h"
#include "backend/nakama/nakama_session_api.h"
#include "backend/nakama/nakama_storage_api.h"
#include "backend/player_ids.h"
#include "base/date_time.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/message_broker.h"
#include "base/strings.h"
#include "base/subject.h"
#include "base/task.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/economy/controller_balance.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "economy/reward_history_local.h"
#include "engine/content/content_files.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/views/ui_view.h"
#include "events/board_events.h"
#include "events/lobby_events.h"
#include "ids/price_info.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/features/quests/custom_quest_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/quest_arrow.h"
#include "lobby/scene/quest_arrow_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "lobby/ui/level/progress_level_up.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// The café's planter grows for two hours in its first look and then asks for 300 of the city's coins, worth 305
// event points with its second need, a board item; its other looks ask for a level, or for nothing.
constexpr const char* Quests = R"([
  {"Key": "9001", "Id": 9001, "Title": "Quest_Title", "Desc": "Quest_Title", "NeedItem": ["Gold", "hua_anshu_03"],
   "NeedItemCount": [300, 5], "Reward": ["hua_yujinxiang_04"]},
  {"Key": "9002", "Id": 9002, "Title": "Quest_Title", "Desc": "Quest_Title", "NeedLevel": 3},
  {"Key": "9003", "Id": 9003, "NeedLevel": 1},
  {"Key": "9004", "Id": 9004, "Title": "Quest_Title", "Desc": "Quest_Title", "NeedItem": ["Gold"], "NeedItemCount": [1]},
  {"Key": "9005", "Id": 9005, "Title": "Quest_Title", "Desc": "Quest_Title", "NeedItem": ["Gold"], "NeedItemCount": [1]},
  {"Key": "9006", "Id": 9006, "Title": "Quest_Title", "Desc": "Quest_Title", "NeedItem": ["Gold"], "NeedItemCount": [1]},
  {"Key": "9007", "Id": 9007, "Title": "Quest_Title", "Desc": "Quest_Title", "NeedItem": ["Gold"], "NeedItemCount": [1]},
  {"Key": "9008", "Id": 9008, "Title": "Quest_Title", "Desc": "Quest_Title", "NeedItem": ["Gold"], "NeedItemCount": [1]},
  {"Key": "9009", "Id": 9009, "NeedLevel": 1, "CompleteDialogue": 10301},
  {"Key": "9010", "Id": 9010, "NeedLevel": 1, "OpenDialogue": 10201}
])";

class CustomQuestTest : public LobbyTest {
 protected:
  void SetUp() override {
    constexpr const char* Path = "tables/ChangeableObject.json";
    AddFile(Path, Strings::Replace(ContentFiles::Read(Path), R"("NeedCompleteQuest": [1010]})",
                                   R"("NeedCompleteQuest": [1010], "ItemDurations": [2, 2, 2],
                                      "DefaultAfterImages": ["planter_sunflowers"], "AfterCustomQuest": [9001, 9002, 9003],
                                      "AfterFX": ["FX/lobby_sparkle"]})"));
    AddFile("tables/CustomQuest.json", Quests);
    Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
    OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010]}})");
    RunSeconds(2);
  }
  static CustomQuestController& Custom() { return *CustomQuestController::Instance(); }
  static Ref<ChangeablePressInteractionObj> Planter() { return MapController::Instance()->GetChangeable("CH_Hall", 0); }
  static std::string Look() {
    const auto& renderer = Planter()->changeableChildDatas[0].spriteRenderer;
    return renderer->IsEnabled() && renderer->GetSprite() ? renderer->GetSprite().Name() : "";
  }
  /// Plants look `look` at the current time, as the chooser's confirm does, and restores it as the area's load does.
  static void Plant(int look) {
    User().MapData->SetChangeable("CH_Hall", 0, "DecoPool_Flowers", look);
    Planter()->TryChange(*User().MapData->GetChangeable("CH_Hall", 0), false);
  }
  static void SetGold(int gold) {
    auto& balance = *Controller_Balance::Instance();
    balance.SubBalance(PriceInfo::FromGold("NewYork", balance.GetGold("NewYork")), "test");
    balance.AddBalance(PriceInfo::FromGold("NewYork", gold), "test");
  }
  /// The grown look's sparkles standing on the planter.
  static int Sparkles() {
    int count = 0;
    for (const Ref<Transform>& fx : UIPoolsManager::Instance()->GetSpawnedItems("FX/lobby_sparkle"))
      count += fx->Parent() == Ref<Transform>(&Planter()->GetTransform());
    return count;
  }
  static Ref<Transform> Badge() { return Get<Transform>("QuestButton/Badge"); }
  static std::string Key(int id) { return CustomQuestController::GetKey("CH_Hall", 0, id); }
};

TEST_F(CustomQuestTest, AGrownBedOpensItsQuestWhichItsCityCoinsComplete) {
  Plant(0);
  Clock::Set(DateTime(2027, 1, 4, 11, 59, 0));
  RunSeconds(2);
  EXPECT_EQ(Look(), "lobby_decor/planter_geraniums") << "still growing";
  EXPECT_FALSE(Custom().IsOpenedQuest(9001, "CH_Hall", 0));

  Clock::Set(DateTime(2027, 1, 4, 12, 0, 1));
  RunSeconds(2);
  EXPECT_EQ(Look(), "lobby_decor/planter_sunflowers");
  ASSERT_TRUE(Custom().IsOpenedQuest(9001, "CH_Hall", 0));
  EXPECT_TRUE(QuestArrowController::Instance()->Find(Key(9001)));
  EXPECT_EQ(Custom().GetQuestEventPoints(9001), 305);
  EXPECT_TRUE(Custom().IsQuestItem(ItemType::hua_anshu_03)) << "a board item that it names";
  EXPECT_FALSE(Custom().IsQuestItem(ItemType::Gold_01)) << "the price's currency is no item";
  EXPECT_TRUE(QuestController::Instance()->IsQuestItem(ItemType::hua_anshu_03)) << "the board marks it as wanted";
  const auto entries = Custom().GetCurrentQuestProgresses();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0]->IsComplete()) << "it lists no needs; the card shows the price";

  // Too few coins: nothing changes.
  SetGold(299);
  RunFrames(2);
  EXPECT_EQ(Custom().CompleteCount().Value(), 0);
  EXPECT_FALSE(Custom().CompleteQuest(9001, "CH_Hall", 0));
  EXPECT_EQ(Controller_Balance::Instance()->GetGold("NewYork"), 299);
  EXPECT_NE(User().MapData->GetChangeable("CH_Hall", 0), nullptr);
  EXPECT_TRUE(Custom().IsOpenedQuest(9001, "CH_Hall", 0));

  // The card offers the quest once the coins just cover it, and otherwise leads to the kitchens.
  for (const int gold : {299, 300}) {
    SetGold(gold);
    Custom().ShowQuestInfoView(*CustomQuestController::GetData(9001), "CH_Hall", 0);
    RunSeconds(1);
    EXPECT_EQ(Get<Transform>("QuestInfoItem/Panel/Body/Complete")->GetObject().IsActiveInHierarchy(), gold == 300);
    EXPECT_EQ(Get<Transform>("QuestInfoItem/Panel/Body/Shortage")->GetObject().IsActiveInHierarchy(), gold < 300);
    EXPECT_EQ(Get<Text>("QuestInfoItem/Panel/Body/Held/Count")->GetText(), Format("{0}", gold));
    UIViewController::Instance()->ClearStack();
    RunSeconds(1);
  }

  EXPECT_FALSE(Badge()->GetObject().IsActiveSelf());
  SetGold(300);
  // Coins come from a kitchen, and a new lobby counts afresh; here a board change makes it count.
  MessageBroker::Publish(ItemSpawn{});
  RunFrames(2);
  ASSERT_TRUE(Badge()->GetObject().IsActiveSelf()) << "the quest button counts the spot's quest with the story's";
  EXPECT_EQ(Badge()->Find("Count")->GetComponent<Text>()->GetText(), "1");
  // Two story tasks that the stars now pay for join the spot's.
  User().Quest->Opened.Add(1030);
  User().Star.Set(2);
  MessageBroker::Publish(ItemSpawn{});
  RunFrames(2);
  EXPECT_EQ(Badge()->Find("Count")->GetComponent<Text>()->GetText(), "3");
  User().Quest->Opened.Remove(1030);
  EXPECT_TRUE(Custom().IsQuestComplete(9001, "CH_Hall"));
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  analytics.Calls.clear();
  EXPECT_TRUE(Custom().CompleteQuest(9001, "CH_Hall", 0));
  RunSeconds(3);
  EXPECT_EQ(Controller_Balance::Instance()->GetGold("NewYork"), 0);
  EXPECT_THAT(analytics.Take(), testing::HasSubstr("FlowerQuest")) << "the coins' report names what they paid for";
  EXPECT_THAT(User().RewardHistory->ItemQueue, testing::Contains("hua_yujinxiang_04")) << "its reward is granted";
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0), nullptr) << "so it does not open again at the next start";
  EXPECT_FALSE(Custom().IsOpenedQuest(9001, "CH_Hall", 0));
  EXPECT_EQ(Look(), "") << "the bed is empty again";
}

// The spot's story is told when it is cleared, and the chooser is offered on the spot once the player has read it.
TEST_F(CustomQuestTest, ACompletionDialogueOffersTheSpotsChooserWhenItCloses) {
  Custom().OpenQuest(Planter(), 9009).Forget();
  RunFrames(1);
  ASSERT_TRUE(Custom().IsOpenedQuest(9009, "CH_Hall", 0));
  EXPECT_TRUE(QuestArrowController::Instance()->Find(Key(9009))) << "without an opening dialogue, at once";
  ASSERT_TRUE(Custom().CompleteQuest(9009, "CH_Hall", 0));
  RunSeconds(1);
  ASSERT_TRUE(DialogueController::IsProgress());
  EXPECT_FALSE(UIView::FindVisible("ChangeObject"));
  for (int taps = 0; taps < 40 && DialogueController::IsProgress(); ++taps) {
    FullDialogueView::Instance()->OnClickDialogue();
    RunSeconds(0.3);
  }
  RunSeconds(1);
  EXPECT_TRUE(UIView::FindVisible("ChangeObject"));
}

// A quest that opens with a dialogue holds the lobby until it has been read; then its arrow stands and the board is
// told of it, once. Opened again while open, it is refused and nothing changes.
TEST_F(CustomQuestTest, AnOpeningDialogueHoldsTheLobbyUntilReadThenTheArrowStandsAndTheBoardIsTold) {
  std::vector<int> told;
  const Disposable listening = MessageBroker::Receive<QuestOpenEventEnd>().Subscribe(
      [&told](const QuestOpenEventEnd& e) { told.push_back(e.QuestId); });
  const InteractableController& lobby = *InteractableController::Instance();
  Custom().OpenQuest(Planter(), 9010).Forget();
  RunSeconds(1);
  ASSERT_TRUE(DialogueController::IsProgress());
  EXPECT_EQ(CameraController::Main()->GetTarget()->Position(), Planter()->GetTransform().Position())
      << "the spot shown";
  EXPECT_TRUE(Custom().IsOpenedQuest(9010, "CH_Hall", 0)) << "open from the start";
  EXPECT_FALSE(lobby.IsInteractableUI());
  EXPECT_FALSE(QuestArrowController::Instance()->Find(Key(9010)));
  EXPECT_TRUE(told.empty());
  for (int taps = 0; taps < 40 && DialogueController::IsProgress(); ++taps) {
    FullDialogueView::Instance()->OnClickDialogue();
    RunSeconds(0.3);
  }
  RunSeconds(1);
  EXPECT_TRUE(lobby.IsInteractableUI());
  EXPECT_TRUE(QuestArrowController::Instance()->Find(Key(9010)));
  EXPECT_EQ(told, std::vector<int>{9010});

  TakeErrors();
  Custom().OpenQuest(Planter(), 9010).Forget();
  RunFrames(2);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("is in the map already")));
  EXPECT_TRUE(lobby.IsInteractableUI()) << "refused before the lobby is held";
  EXPECT_EQ(told.size(), 1u);
}

// While its dialogue waits behind a level-up bar, which holds nothing itself, the quest's opening and its completion
// each hold the lobby of their own accord.
TEST_F(CustomQuestTest, AnOpeningAndACompletionHoldTheLobbyWhileTheirDialogueWaits) {
  const InteractableController& lobby = *InteractableController::Instance();
  const Ref<Progress_LevelUp> bar = UIEventHandleManage::Instance()->ProgressLevelUp;
  const auto raiseBar = [&bar] {
    bar->Init(0, 1, 2, 0).Forget();
    RunSeconds(1);
  };
  const auto readDialogue = [] {
    for (int taps = 0; taps < 40 && DialogueController::IsProgress(); ++taps) {
      FullDialogueView::Instance()->OnClickDialogue();
      RunSeconds(0.3);
    }
    RunSeconds(1);
  };
  raiseBar();
  ASSERT_TRUE(bar->IsActiveSelf());
  ASSERT_TRUE(lobby.IsInteractableUI());
  Custom().OpenQuest(Planter(), 9010).Forget();
  RunSeconds(1);
  ASSERT_FALSE(DialogueController::IsProgress()) << "the opening dialogue waits for the bar";
  EXPECT_FALSE(lobby.IsInteractableUI()) << "the opening holds the lobby";
  bar->Hide();
  RunSeconds(1);
  ASSERT_TRUE(DialogueController::IsProgress());
  readDialogue();
  ASSERT_TRUE(QuestArrowController::Instance()->Find(Key(9010)));
  ASSERT_TRUE(lobby.IsInteractableUI());

  Custom().OpenQuest(Planter(), 9009).Forget();
  RunFrames(2);
  raiseBar();
  ASSERT_TRUE(lobby.IsInteractableUI());
  ASSERT_TRUE(Custom().CompleteQuest(9009, "CH_Hall", 0));
  RunSeconds(1);
  ASSERT_FALSE(DialogueController::IsProgress()) << "the completion dialogue waits for the bar";
  EXPECT_FALSE(lobby.IsInteractableUI()) << "the completion holds the lobby";
  bar->Hide();
  RunSeconds(1);
  EXPECT_TRUE(DialogueController::IsProgress());
}

// A forced completion pays nothing and is written at once; a quest that no row describes is reported and never done.
TEST_F(CustomQuestTest, AForcedCompletionTakesNoCoinsAndIsSavedAtOnceAndAnUnknownQuestIsReported) {
  Plant(0);
  Custom().OpenQuest(Planter(), 9001).Forget();
  RunFrames(2);
  SetGold(10);
  ASSERT_TRUE(Custom().CompleteQuest_Force(9001, "CH_Hall", 0));
  EXPECT_EQ(Controller_Balance::Instance()->GetGold("NewYork"), 10);
  EXPECT_FALSE(Custom().IsOpenedQuest(9001, "CH_Hall", 0));
  EXPECT_EQ(UserProfileSaveController::Load(false)->MapData->GetChangeable("CH_Hall", 0), nullptr) << "on disk";
  TakeErrors();
  EXPECT_FALSE(Custom().CompleteQuest(9999, "CH_Hall", 0));
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Quest ID error 9999"});
}

// A cleared spot is asked up to the cloud, though the bed's quest paid and granted nothing the cloud watches for.
TEST_F(CustomQuestTest, AClearedSpotGoesToTheCloud) {
  Await(NakamaSessionApi::Instance().Authenticate());
  UidController::Instance().SetId(NakamaSessionApi::Instance().Account()->User.Id);
  NakamaStorageApi::Instance().MarkReconciled();
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010]}})");
  RunSeconds(2);
  Plant(2);
  FrameTime::SetTimeScale(15);
  RunSeconds(301.0 / 15);
  FrameTime::SetTimeScale(1);
  const int uploads = _http.Count("set_user_data");
  ASSERT_TRUE(Custom().CompleteQuest_Force(9003, "CH_Hall", 0));
  RunSeconds(3);
  EXPECT_EQ(_http.Count("set_user_data"), uploads + 1);
}

// A bed that finishes while the lobby is open sparkles on its spot as it turns; one already grown when its area loads
// turns at once and quietly.
TEST_F(CustomQuestTest, ABedGrownWhileTheLobbyIsOpenSparklesAndOneGrownBeforeDoesNot) {
  Clock::Set(DateTime(2027, 1, 4, 5, 0, 0));
  Plant(1);
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
  Planter()->TryChange(*User().MapData->GetChangeable("CH_Hall", 0), false);
  EXPECT_EQ(Look(), "lobby_decor/planter_sunflowers") << "planted five hours ago for two";
  RunSeconds(1.1);
  EXPECT_EQ(Sparkles(), 0);
  ASSERT_TRUE(Custom().CompleteQuest_Force(9002, "CH_Hall", 0));
  RunSeconds(3);

  Plant(0);
  Clock::Set(User().MapData->GetChangeable("CH_Hall", 0)->SaveTime.AddHours(2).AddSeconds(0.5));
  RunSeconds(1.1);
  EXPECT_EQ(Look(), "lobby_decor/planter_sunflowers");
  EXPECT_EQ(Sparkles(), 1) << "within a second of the end";
}

// Harvested, each part of the bed dips to half its size, then swells, rises and fades, and ends empty and opaque; the
// spot's marks show at once.
TEST_F(CustomQuestTest, AHarvestedBedDipsThenSwellsRisesAndFadesAway) {
  Plant(0);
  Clock::Set(DateTime(2027, 1, 4, 12, 0, 1));
  RunSeconds(2);
  ASSERT_EQ(Look(), "lobby_decor/planter_sunflowers");
  const auto& renderer = Planter()->changeableChildDatas[0].spriteRenderer;
  Transform& part = renderer->GetTransform();
  const float scale = part.LocalScale().x;
  const float y = part.LocalPosition().y;
  const AppearTimings& timing = MapController::Instance()->timings;
  ASSERT_FALSE(Planter()->Go_CanChangeables[0]->IsActiveSelf());

  MapController::Instance()->SetChangeableOff("CH_Hall", 0);
  EXPECT_TRUE(Planter()->Go_CanChangeables[0]->IsActiveSelf()) << "the marks do not wait for the motion";
  RunSeconds(timing.disappearScaleTime_Smaller - 0.05);
  EXPECT_NEAR(part.LocalScale().x, scale * timing.disappearScaleValue_Smaller, 0.05f);
  EXPECT_EQ(renderer->GetColor().a, 1) << "it fades only as it swells";
  RunSeconds(0.05);
  RunSeconds(timing.disappearScaleTime_Larger / 2);
  EXPECT_GT(part.LocalScale().x, scale * timing.disappearScaleValue_Smaller + 0.05f);
  EXPECT_GT(part.LocalPosition().y, y + 0.1f);
  EXPECT_LT(renderer->GetColor().a, 0.9f);
  EXPECT_GT(renderer->GetColor().a, 0.1f);
  RunSeconds(std::max(timing.disappearScaleTime_Larger, timing.disappearFadeTime));
  EXPECT_EQ(Look(), "") << "back to the empty bed";
  EXPECT_EQ(renderer->GetColor().a, 1);
}

// The player's flower garden has no task of its own to name its town: its beds' tasks take the coins held now.
TEST_F(CustomQuestTest, AnAreaWithoutTasksOfItsOwnPaysInTheCoinsOfTheCurrentTown) {
  EXPECT_EQ(CustomQuestController::CityOf("CH_Hall"), "NewYork");
  EXPECT_EQ(CustomQuestController::CityOf("FlowerGardenCustom"), "NewYork");
  SetGold(299);
  EXPECT_FALSE(Custom().IsQuestComplete(9001, "FlowerGardenCustom"));
  SetGold(300);
  EXPECT_TRUE(Custom().IsQuestComplete(9001, "FlowerGardenCustom"));

  // An area whose story tasks name another town pays in that town's coins, wherever the player cooks now.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["Quest"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "8800", "Id": 8800, "AreaGroupKey": "Orchard", "CompleteAreaKey": "Orchard", "CityKey": "Prague"})"));
  GameData::Load(tables.dump());
  EXPECT_EQ(CustomQuestController::CityOf("Orchard"), "Prague");
}

TEST_F(CustomQuestTest, ASpotsArrowStandsBesideItsSpotAndShowsTheLevelStarOnlyForALevelAlone) {
  auto& arrows = *QuestArrowController::Instance();
  const Subject<bool> notice;
  const auto* level = CustomQuestController::GetData(9002);
  const auto* items = CustomQuestController::GetData(9001);
  ASSERT_TRUE(level && items);
  arrows.SpawnCustomQuestArrow(*Planter(), *level, Observable<bool>(notice), {}, {}, true);
  const Ref<QuestArrow> arrow = arrows.Find(Key(9002));
  ASSERT_TRUE(arrow);
  // Held by the spot's parent, so the spot's squash on a tap does not shake it.
  EXPECT_EQ(arrow->GetTransform().Parent(), Planter()->GetTransform().Parent());
  EXPECT_TRUE(arrow->Obj_LevelStar->IsActiveSelf());
  EXPECT_FALSE(arrow->Obj_DefaultStar->IsActiveSelf());

  // Placed again under its key, it stays one arrow.
  const int count = arrows.Count();
  arrows.SpawnCustomQuestArrow(*Planter(), *level, Observable<bool>(notice), {}, {}, false);
  EXPECT_EQ(arrows.Count(), count);

  arrows.SpawnCustomQuestArrow(*Planter(), *items, Observable<bool>(notice), {}, {}, true);
  EXPECT_TRUE(arrows.Find(Key(9001))->Obj_DefaultStar->IsActiveSelf());
  EXPECT_FALSE(arrows.Find(Key(9001))->Obj_LevelStar->IsActiveSelf());

  // The first level asks for nothing a player could lack.
  arrows.SpawnCustomQuestArrow(*Planter(), *CustomQuestController::GetData(9003), Observable<bool>(notice), {}, {},
                               true);
  EXPECT_TRUE(arrows.Find(Key(9003))->Obj_DefaultStar->IsActiveSelf());
}

// A spot's group in the quest list shows its first four quests at most, however many are open.
TEST_F(CustomQuestTest, ASpotsGroupUnfoldsToFourRowsAtMost) {
  for (int id = 9004; id <= 9008; ++id) Custom().OpenQuest(Planter(), id).Forget();
  RunSeconds(2);
  ASSERT_EQ(Custom().GetCurrentQuestProgresses().size(), 5u);
  // The hall's own story quests would lead the group, and a story group shows all its rows.
  User().Quest->Opened.Clear();
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  Ref<Transform> spots;
  for (const Ref<Transform>& group : Get<Transform>("Quest/Panel/Body/Lists/Areas/Scroll/Content")->Children()) {
    const Ref<Transform> expand = group->Find("Opened/Header/Expand");
    if (group->GetObject().IsActiveSelf() && expand && expand->GetObject().IsActiveSelf()) spots = group;
  }
  ASSERT_TRUE(spots) << "the spot's five quests make one group that folds";
  const auto rows = [&] {
    int shown = 0;
    for (const Ref<Transform>& row : spots->Find("Opened/Rows")->Children()) shown += row->GetObject().IsActiveSelf();
    return shown;
  };
  EXPECT_EQ(rows(), 1);
  spots->Find("Opened/Header/Expand")->GetComponent<Button>()->Click();
  RunSeconds(1);
  EXPECT_EQ(rows(), 4);

  // A spot's row leads to the planter and to the spot's own card.
  spots->Find("Opened/Rows/RowTemplate/Fix")->GetComponent<Button>()->Click();
  RunFrames(1);
  EXPECT_TRUE(SceneGame::Instance()->ShowingQuest);
  RunSeconds(1.5);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::QuestInfoItem));
  EXPECT_EQ(Get<Text>("QuestInfoItem/Panel/Body/Held/Count")->GetText(),
            Format("{0}", Controller_Balance::Instance()->GetGold("NewYork")))
      << "the planter's coins";
  EXPECT_FALSE(SceneGame::Instance()->ShowingQuest);
}

TEST_F(CustomQuestTest, LevelQuestsAreListedUntilReachedAndQuestsOfNothingAreNot) {
  Clock::Set(DateTime(2027, 1, 4, 8, 0, 0));
  Plant(1);
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 1));
  Planter()->TryChange(*User().MapData->GetChangeable("CH_Hall", 0), false);
  RunSeconds(1);
  ASSERT_TRUE(Custom().IsOpenedQuest(9002, "CH_Hall", 0)) << "a grown choice opens at once when the area loads";
  EXPECT_FALSE(Planter()->interactableFunc()) << "a grown bed waits for its quest";
  auto entries = Custom().GetCurrentQuestProgresses();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(dynamic_cast<QuestProgressLevel&>(*entries[0]).LevelGoal, 3);
  EXPECT_EQ(Custom().CompleteCount().Value(), 0);
  User().Level.Set(3);
  RunFrames(2);
  EXPECT_EQ(Custom().CompleteCount().Value(), 1);
  // A level quest is told in the level card; a quest of nothing has no card at all.
  Custom().ShowQuestInfoView(*CustomQuestController::GetData(9002), "CH_Hall", 0);
  RunFrames(2);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::QuestInfoLevel));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::QuestInfoItem));
  UIViewController::HideView(ViewDB::QuestInfoLevel);
  RunSeconds(1);
  Custom().ShowQuestInfoView(*CustomQuestController::GetData(9003), "CH_Hall", 0);
  RunFrames(2);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::QuestInfoLevel));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::QuestInfoItem));

  EXPECT_TRUE(Custom().CompleteQuest(9002, "CH_Hall", 0));
  RunSeconds(3);
  Clock::Set(DateTime(2027, 1, 4, 8, 0, 0));
  Plant(2);
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 1));
  Planter()->TryChange(*User().MapData->GetChangeable("CH_Hall", 0), false);
  RunSeconds(1);
  EXPECT_TRUE(Custom().IsOpenedQuest(9003, "CH_Hall", 0));
  EXPECT_TRUE(Custom().GetCurrentQuestProgresses().empty()) << "it asks for nothing, so no list shows it";
  EXPECT_EQ(Custom().CompleteCount().Value(), 1);
}

}  // namespace

class CustomQuestLookupTest : public LobbyTest {};

// Work that starts before the lobby waits for its controller, and work that starts after gets it at once.
TEST_F(CustomQuestLookupTest, TheLookupWaitsForTheLobbysControllerAndThenAnswersAtOnce) {
  Task<Ref<CustomQuestController>> early = CustomQuestController::GetInstance();
  MessageBroker::Publish(ManagerInitialized{"QuestController"});
  EXPECT_FALSE(early.IsCompleted()) << "another manager's message";
  OpenLobby(R"({"IsFirstPlay": 1})");
  ASSERT_TRUE(early.IsCompleted());
  EXPECT_NE(early.Result(), nullptr);
  EXPECT_EQ(early.Result(), CustomQuestController::Instance());
  Task<Ref<CustomQuestController>> late = CustomQuestController::GetInstance();
  ASSERT_TRUE(late.IsCompleted());
  EXPECT_EQ(late.Result(), CustomQuestController::Instance());
}
