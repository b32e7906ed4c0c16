#include "lobby/story/dialogue_controller.h"

#include <nlohmann/json.hpp>

#include "analytics/hub.h"
#include "base/date_time.h"
#include "base/message_broker.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/configs.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/content/content_element.h"
#include "engine/localization/localization.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "events/lobby_events.h"
#include "framework/events/event_manager.h"
#include "lobby/characters/map_character_pos.h"
#include "lobby/data/rows/story_rows.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/guide/navigator.h"
#include "lobby/guide/steps/guide_step_level_up.h"
#include "lobby/map/dialogue_objects.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/map/visible_objects.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/character_manager.h"
#include "lobby/story/characters/ai_character_facade.h"
#include "lobby/story/characters/character_model.h"
#include "lobby/story/dialogue_data_local.h"
#include "lobby/story/full_dialogue_view.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "lobby/ui/hud/top_hud_view.h"
#include "lobby/ui/widgets/quest_widgets.h"
#include "platform/bitmap.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The game's tables, with these dialogues and quests in place of the story's.
void LoadStory(const char* dialogues, const char* quests) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["Dialogue"] = nlohmann::ordered_json::parse(dialogues);
  tables["Quest"] = nlohmann::ordered_json::parse(quests);
  GameData::Load(tables.dump());
}

std::string Line(int group, int index, std::string extra = {}) {
  return "{\"Key\": \"Talk_" + std::to_string(group) + "_" + std::to_string(index) +
         "\", \"Group\": " + std::to_string(group) + ", \"Index\": " + std::to_string(index) +
         ", \"Actor\": \"Maggie\", \"Expression\": \"POSITIVE\", \"DescriptionKey\": \"Quest_NotEnoughStars\"" + extra +
         "}";
}

class DialogueTest : public LobbyTest {
 protected:
  void Open(const std::string& dialogues, const std::string& profile = R"({"IsFirstPlay": 1})") {
    LoadStory(dialogues.c_str(), Quests);
    OpenGameScene(profile);
    RunSeconds(3);
    MessageBroker::Receive<DialoguePassed>().Subscribe(&_receiver, [this](const DialoguePassed& passed) {
      _passed.push_back((passed.IsStart ? "+" : "-") + std::to_string(passed.Group) + "." +
                        std::to_string(passed.Index));
    });
    MessageBroker::Receive<DialogueFinish>().Subscribe(
        &_receiver, [this](const DialogueFinish& finish) { _finished.push_back(finish.Group); });
  }
  static Ref<DialogueController> Controller() { return DialogueController::Instance(); }
  static Ref<FullDialogueView> View() { return FullDialogueView::Instance(); }
  void Start(int group, bool force = false) {
    Controller()->StartDiaglogue(group, force).Forget();
    RunSeconds(1.5);
  }
  /// One tap completes the typing, the next passes the line.
  void Pass() {
    View()->OnClickDialogue();
    View()->OnClickDialogue();
    RunSeconds(0.5);
  }
  static bool Shows(int group, int index) {
    return View() && View()->IsShown() && View()->CheckCurrentDialogue(group, index);
  }
  /// The name over the side that speaks now.
  static std::string SpeakerName() {
    for (const char* side : {"Content/Left/Face/Name/Label", "Content/Right/Face/Name/Label"}) {
      const Ref<Transform> label = View()->GetTransform().Find(side);
      if (label && label->GetObject().IsActiveInHierarchy()) return label->GetComponent<Text>()->PlainText();
    }
    return std::string();
  }

  static constexpr const char* Quests = R"([
    {"Key": "1010", "Id": 1010, "NeedItem": ["Star"], "NeedItemCount": [1], "CompleteAreaKey": "CH_Hall", "CompleteObjIndexes": [0], "CompleteObjOnOff": [false]},
    {"Key": "2000", "Id": 2000, "NeedItem": ["Star"], "NeedItemCount": [1], "CompleteAreaKey": "CH_Hall", "CompleteObjIndexes": [1], "CompleteObjOnOff": [false]},
    {"Key": "2010", "Id": 2010, "NeedItem": ["Star"], "NeedItemCount": [1], "CompleteAreaKey": "CH_Hall", "CompleteObjIndexes": [3], "CompleteObjOnOff": [false]},
    {"Key": "1030", "Id": 1030, "NeedItem": ["Star"], "NeedItemCount": [1], "CompleteAreaKey": "CH_Hall", "CompleteObjIndexes": [4], "CompleteObjOnOff": [false]}
  ])";

  Object _receiver;
  std::vector<std::string> _passed;
  std::vector<int> _finished;
};

TEST_F(DialogueTest, ALineIsOneRecordOrUpToTenOptionsUntilAGap) {
  std::string options;
  for (const int k : {0, 1, 3}) options += ", " + Line(5, 2, ", \"Key\": \"Talk_5_2_" + std::to_string(k) + "\"");
  for (int k = 0; k <= 10; ++k) options += ", " + Line(6, 1, ", \"Key\": \"Talk_6_1_" + std::to_string(k) + "\"");
  LoadStory(("[" + Line(5, 1) + ", " + Line(5, 1, ", \"Key\": \"Talk_5_1_0\"") + options + "]").c_str(), Quests);
  EXPECT_EQ(DialogueController::GetDiaglogueData(5, 1).size(), 1u);
  EXPECT_EQ(DialogueController::GetDiaglogueData(5, 1).front()->Key, "Talk_5_1");
  EXPECT_EQ(DialogueController::GetDiaglogueData(5, 2).size(), 2u);
  EXPECT_EQ(DialogueController::GetDiaglogueData(6, 1).size(), 10u);
  EXPECT_TRUE(DialogueController::GetDiaglogueData(5, 3).empty());
}

TEST_F(DialogueTest, TapsReadTheLinesAndTheEndOpensTheirQuests) {
  Open("[" + Line(7, 1) + ", " + Line(7, 2, ", \"OpenQuest\": [2000]") + "]");
  Start(7);
  ASSERT_TRUE(Shows(7, 1));
  EXPECT_TRUE(DialogueController::IsProgress());
  // The first tap only finishes the typing.
  View()->OnClickDialogue();
  RunFrames();
  EXPECT_TRUE(Shows(7, 1));
  View()->OnClickDialogue();
  RunSeconds(0.5);
  EXPECT_TRUE(Shows(7, 2));
  Pass();
  RunSeconds(1);
  EXPECT_FALSE(DialogueController::IsProgress());
  EXPECT_EQ(_passed, (std::vector<std::string>{"+7.1", "-7.1", "+7.2", "-7.2"}));
  EXPECT_EQ(_finished, std::vector<int>{7});
  EXPECT_TRUE(User().Quest->Opened.Contains(2000));
}

// The story's level-up line waits for the level popup's button: its tap puts the popup away and tells the next line.
TEST_F(DialogueTest, TheLevelPopupsButtonTakesTheStoryOnFromItsLevelUpLine) {
  Open("[" + Line(300, 1) + ", " + Line(300, 2) + ", " + Line(300, 3) + "]");
  Start(300);
  Pass();
  ASSERT_TRUE(Shows(300, 2));
  UIViewController::ShowView(ViewDB::PlayerLevel);
  RunSeconds(1);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::PlayerLevel));
  Get<Button>("PlayerLevel/Panel/Body/LevelUp")->Click();
  RunSeconds(1.5);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::PlayerLevel));
  EXPECT_TRUE(Shows(300, 3));
}

// Putting every view away ends a running dialogue with them, and leaves it no longer in progress.
TEST_F(DialogueTest, HidingEveryViewEndsTheRunningDialogue) {
  Open("[" + Line(7, 1) + ", " + Line(7, 2) + "]");
  Start(7);
  ASSERT_TRUE(Shows(7, 1));
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  EXPECT_FALSE(DialogueController::IsProgress());
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::FullDialogue));
  EXPECT_TRUE(UIViewController::Instance()->IsEmpty());
}

TEST_F(DialogueTest, AFriendIntroducedInAnEarlierDialogueKeepsTheirName) {
  // Theo's introduction has been read, Juno's not.
  Open("[" + Line(20, 1, ", \"Actor\": \"Theo\"") + ", " + Line(20, 2, ", \"Actor\": \"Juno\"") + "]",
       R"({"IsFirstPlay": 1, "DialogueData": {"CompletedOneTime": [10301]}})");
  Start(20);
  ASSERT_TRUE(Shows(20, 1));
  EXPECT_EQ(SpeakerName(), "Theo");
  Pass();
  ASSERT_TRUE(Shows(20, 2));
  EXPECT_EQ(SpeakerName(), "???");
}

// A profile can hold the task that brings a friend without the dialogue that introduced them (one carried over or
// restored): the task alone names them, or the season's greeting would come from "???".
TEST_F(DialogueTest, AFriendWhoseTaskIsDoneIsNamedWithoutTheirIntroduction) {
  Open("[" + Line(20, 1, ", \"Actor\": \"Theo\"") + ", " + Line(20, 2, ", \"Actor\": \"Juno\"") + "]",
       R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 1030]}})");
  Start(20);
  ASSERT_TRUE(Shows(20, 1));
  EXPECT_EQ(SpeakerName(), "Theo");
  Pass();
  ASSERT_TRUE(Shows(20, 2));
  EXPECT_EQ(SpeakerName(), "???") << "Juno's task is still ahead";
}

TEST_F(DialogueTest, TheHintOfEnoughStarsGivesWayToADialogue) {
  Open("[" + Line(7, 1) + "]", R"({"IsFirstPlay": 1, "Quest": {"Opened": [2000], "Completed": [1010]}})");
  const Ref<WidgetQuestTips> hint = LobbyUIController::Instance()->WidgetQuestTips;
  ASSERT_NE(hint, nullptr);
  EventManager::Fire(UpdateStar{true, 0, 1});
  RunSeconds(1);
  ASSERT_TRUE(hint->IsActiveSelf()) << "a star that pays for a task is hinted at";
  Start(7);
  ASSERT_TRUE(Shows(7, 1));
  EXPECT_FALSE(hint->IsActiveSelf()) << "the card would sit under the speaker's name";

  // Nor does a star that comes during a dialogue show its hint before the dialogue ends.
  EventManager::Fire(UpdateStar{true, 0, 1});
  RunSeconds(1);
  EXPECT_FALSE(hint->IsActiveSelf());
  Pass();
  RunSeconds(1.5);
  EXPECT_TRUE(hint->IsActiveSelf());
}

TEST_F(DialogueTest, TheStarHintComesWhenAGainFirstPaysForATaskOrASpendingStillDoes) {
  Open("[" + Line(7, 1) + "]", R"({"IsFirstPlay": 1, "Quest": {"Opened": [2000], "Completed": [1010]}})");
  const Ref<WidgetQuestTips> hint = LobbyUIController::Instance()->WidgetQuestTips;
  ASSERT_NE(hint, nullptr);
  const auto* task = QuestData::GetData(2000);
  ASSERT_TRUE(task && !task->NeedItemCount.empty());
  const int cost = task->NeedItemCount.front();
  const struct {
    UpdateStar change;
    bool hinted;
  } cases[] = {{{true, cost - 1, cost}, true},
               {{true, cost, cost + 2}, false},
               {{false, cost + 1, cost}, true},
               {{false, cost, cost - 1}, false}};
  for (const auto& [change, hinted] : cases) {
    EventManager::Fire(change);
    RunSeconds(1);
    EXPECT_EQ(hint->IsActiveSelf(), hinted) << change.IsAdd << " " << change.OldValue << " to " << change.NewValue;
    RunSeconds(8);
    ASSERT_FALSE(hint->IsActiveSelf());
  }
}

TEST_F(DialogueTest, AHintAlreadyShowingIsNotStartedAgain) {
  Open("[" + Line(7, 1) + "]", R"({"IsFirstPlay": 1, "Quest": {"Opened": [2000], "Completed": [1010]}})");
  const Ref<WidgetQuestTips> hint = LobbyUIController::Instance()->WidgetQuestTips;
  ASSERT_NE(hint, nullptr);
  EventManager::Fire(UpdateStar{true, 0, 1});
  RunSeconds(2);
  ASSERT_TRUE(hint->IsActiveSelf());
  const Vector3 in = hint->GetTransform().LocalPosition();
  // A second star that pays for the task asks again while the card is up.
  EventManager::Fire(UpdateStar{true, 0, 1});
  RunSeconds(1);
  EXPECT_EQ(hint->GetTransform().LocalPosition(), in) << "the card does not slide in anew";
  RunSeconds(5);
  EXPECT_FALSE(hint->IsActiveSelf()) << "nor does it stay longer than one showing";
}

TEST_F(DialogueTest, AOneTimeDialoguePlaysOnceUnlessForced) {
  Open("[" + Line(8, 1, ", \"CoolTime\": -1") + "]");
  for (const bool force : {false, false, true}) {
    Start(8, force);
    const bool shown = Shows(8, 1);
    EXPECT_EQ(shown, force || _finished.empty()) << force;
    if (shown) Pass();
    RunSeconds(1);
  }
  EXPECT_EQ(_finished.size(), 2u);
  EXPECT_TRUE(User().DialogueData->IsCompletedOneTime(8));
}

// A due dialogue stays in the profile until its last line is passed; one told already is not owed again.
TEST_F(DialogueTest, ADueDialogueIsOwedUntilReadToItsEnd) {
  Open("[" + Line(8, 1, ", \"CoolTime\": -1") + ", " + Line(8, 2) + ", " + Line(9, 1, ", \"CoolTime\": -1") + "]",
       R"({"IsFirstPlay": 1, "DialogueData": {"CompletedOneTime": [9]}})");
  DialogueController::Owe(8);
  DialogueController::Owe(9);
  DialogueController::Owe(404);
  EXPECT_EQ(User().DialogueData->OwedDialogue.Items(), std::vector<int>{8});
  Start(8);
  ASSERT_TRUE(Shows(8, 1));
  Pass();
  ASSERT_TRUE(Shows(8, 2));
  EXPECT_TRUE(User().DialogueData->IsOwed(8)) << "begun is not read";
  Pass();
  EXPECT_FALSE(DialogueController::IsProgress());
  EXPECT_FALSE(User().DialogueData->IsOwed(8));
}

// What the last game owed is told at the start, although its one-time mark was made when it began, and only once.
TEST_F(DialogueTest, AnOwedDialogueIsToldAtTheNextStartOnce) {
  Open("[" + Line(8, 1, ", \"CoolTime\": -1") + ", " + Line(9, 1) + "]",
       R"({"IsFirstPlay": 1, "DialogueData": {"CompletedOneTime": [8], "OwedDialogue": [8, 9]}})");
  ASSERT_TRUE(Shows(8, 1));
  Pass();
  ASSERT_TRUE(Shows(9, 1)) << "in the order they fell due";
  Pass();
  RunSeconds(1);
  EXPECT_FALSE(DialogueController::IsProgress());
  EXPECT_TRUE(User().DialogueData->OwedDialogue.Items().empty());
  EXPECT_EQ(_finished, std::vector<int>{9});
  Start(8);
  EXPECT_FALSE(Shows(8, 1));
}

// A branch chosen in the dialogue ends it for the group it left as well.
TEST_F(DialogueTest, AChosenBranchSettlesTheGroupItLeft) {
  Open("[" + Line(8, 1, ", \"Key\": \"Talk_8_1_0\", \"SelectingGroup\": 9") + ", " +
       Line(8, 1, ", \"Key\": \"Talk_8_1_1\"") + ", " + Line(9, 1) + "]");
  DialogueController::Owe(8);
  Start(8);
  ASSERT_TRUE(View()->IsShown());
  View()->OnClickSelectable(0);
  RunSeconds(0.5);
  Pass();
  ASSERT_TRUE(Shows(9, 1));
  EXPECT_TRUE(User().DialogueData->IsOwed(8));
  Pass();
  EXPECT_FALSE(DialogueController::IsProgress());
  EXPECT_FALSE(User().DialogueData->IsOwed(8));
}

// While a dialogue is up, the map and the quest arrows take no taps; a line with a voice speaks it, one whose voice
// names no term stays silent.
TEST_F(DialogueTest, ADialogueHoldsTheMapAndSpeaksItsVoices) {
  std::vector<std::string> played;
  Audio::Started().Add([&played](std::string_view id) { played.emplace_back(id); });
  Open("[" + Line(7, 1, ", \"VoiceKey\": \"Voice_Meow\"") + ", " + Line(7, 2, ", \"VoiceKey\": \"Voice_Nobody\"") +
       "]");
  ASSERT_TRUE(InteractableController::Instance()->IsInteractableUI());
  Start(7);
  ASSERT_TRUE(Shows(7, 1));
  EXPECT_FALSE(InteractableController::Instance()->IsInteractableUI());
  EXPECT_EQ(std::ranges::count(played, "sangyin_mao_miao_1"), 1);
  played.clear();
  Pass();
  ASSERT_TRUE(Shows(7, 2));
  EXPECT_FALSE(InteractableController::Instance()->IsInteractableUI());
  Pass();
  RunSeconds(1);
  EXPECT_FALSE(DialogueController::IsProgress());
  EXPECT_TRUE(InteractableController::Instance()->IsInteractableUI());
  EXPECT_EQ(std::ranges::count_if(played, [](const std::string& id) { return id.starts_with("sangyin"); }), 0);
}

// The level's line points at the top bar, so it leaves the bar up; every other dialogue takes it away.
TEST_F(DialogueTest, OnlyTheLevelsDialogueLeavesTheTopBarUp) {
  Open("[" + Line(300, 1) + ", " + Line(7, 1) + "]");
  const auto top = TopHudController::Instance();
  for (const int group : {300, 7}) {
    Start(group);
    ASSERT_TRUE(Shows(group, 1)) << group;
    EXPECT_EQ(top->ContainsKey(DialogueController::DialogueHudKey), group != 300) << group;
    Pass();
    RunSeconds(1);
    ASSERT_FALSE(DialogueController::IsProgress()) << group;
    EXPECT_FALSE(top->ContainsKey(DialogueController::DialogueHudKey)) << group;
  }
  // Back from a board the lobby's own key stays on the top bar; a dialogue then adds none of its own.
  top->Push("Lobby", TopUIType::All);
  Start(7);
  ASSERT_TRUE(Shows(7, 1));
  EXPECT_FALSE(top->ContainsKey(DialogueController::DialogueHudKey));
}

TEST_F(DialogueTest, TheTestersSwitchForTheStoryDropsRequests) {
  Open("[" + Line(7, 1) + "]");
  SceneGame::Instance()->Test_DialogueOff = true;
  Start(7);
  EXPECT_FALSE(View() && View()->IsShown());
  EXPECT_FALSE(DialogueController::IsProgress());
  SceneGame::Instance()->Test_DialogueOff = false;
  Start(7);
  EXPECT_TRUE(Shows(7, 1));
}

TEST_F(DialogueTest, AChoiceIsReportedWithTheGroupItLeadsTo) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  Open("[" + Line(8, 1, ", \"Key\": \"Talk_8_1_0\", \"SelectingGroup\": 9") + ", " +
       Line(8, 1, ", \"Key\": \"Talk_8_1_1\"") + ", " + Line(9, 1) + "]");
  Start(8);
  const auto options = View()->GetObject().GetComponentsInChildren<DialogueItemView>();
  ASSERT_EQ(options.size(), 2u);
  analytics.Take();
  options[0]->GetComponent<Button>()->Click();
  RunSeconds(0.5);
  const std::string calls = analytics.Take();
  EXPECT_THAT(calls, testing::HasSubstr("SCRIPT_CHOICED"));
  EXPECT_THAT(calls, testing::HasSubstr("DIALOGUE_KEY=9"));
}

// A new face in the box fades in over the last one, which fades out and goes.
TEST_F(DialogueTest, ANewExpressionCrossFadesThePortrait) {
  Open("[" + Line(7, 1) + ", " + Line(7, 2, ", \"Expression\": \"SURPRISE\"") + "]");
  Start(7);
  const Ref<Transform> face = View()->GetTransform().Find("Content/Left/Face/Picture");
  ASSERT_TRUE(face);
  const Ref<Image> portrait = face->GetComponent<Image>();
  const Ref<Image> previous = face->Find("../Previous")->GetComponent<Image>();
  // The first line after the view opens has nothing to fade from.
  EXPECT_FALSE(previous->GetObject().IsActiveSelf());
  const Sprite positive = portrait->GetSprite();
  View()->OnClickDialogue();
  View()->OnClickDialogue();
  RunFrames();
  ASSERT_TRUE(Shows(7, 2));
  EXPECT_TRUE(previous->GetObject().IsActiveSelf());
  EXPECT_EQ(previous->GetSprite(), positive);
  EXPECT_NE(portrait->GetSprite(), positive);
  EXPECT_GT(previous->Alpha(), 0.5f);
  EXPECT_LT(portrait->Alpha(), 0.5f);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(previous->Alpha(), 0);
  EXPECT_FLOAT_EQ(portrait->Alpha(), 1);
}

// A face is the illustration's name and the expression's number plus one; an expression without a drawing of its own,
// as Maggie's on the phone, shows her plain face.
TEST_F(DialogueTest, ThePortraitIsTheExpressionsFaceOrElseThePlainOne) {
  Open("[" + Line(7, 1) + ", " + Line(7, 2, ", \"Expression\": \"PHONE\"") + "]");
  Start(7);
  const Ref<Image> portrait = View()->GetTransform().Find("Content/Left/Face/Picture")->GetComponent<Image>();
  EXPECT_EQ(portrait->GetSprite().ShortName(), "maggie_2");
  Pass();
  ASSERT_TRUE(Shows(7, 2));
  EXPECT_EQ(portrait->GetSprite().ShortName(), "maggie_1");
}

TEST_F(DialogueTest, ASurprisedOrShyLineLetsTheSpeakerOnTheMapTalk) {
  Open("[" + Line(7, 1) + ", " + Line(7, 2, ", \"Expression\": \"SURPRISE\"") + ", " +
       Line(7, 3, ", \"Expression\": \"SHY\"") + "]");
  Start(7);
  const auto maggie = CharacterManager::Instance()->GetCharacters().GetOr("Maggie", nullptr);
  ASSERT_TRUE(maggie);
  const AICharAnimationController* gestures = maggie->GetAnimationController();
  ASSERT_TRUE(gestures);
  EXPECT_EQ(gestures->LastTrigger(), "Positive");
  for (const int index : {2, 3}) {
    Pass();
    ASSERT_TRUE(Shows(7, index));
    EXPECT_EQ(gestures->LastTrigger(), "Talk_A") << index;
    maggie->DoAnimation(DialogueExpressionType::POSITIVE);
  }
}

// A line whose speaker cannot be shown, such as one in the middle, where there is no box, is logged with its key and
// still counts, so that a tap passes it.
// The box of the line before does not stay up with its words.
TEST_F(DialogueTest, ALineGreetsThePlayerByTheNickname) {
  Localization::AddSource(ContentElement::Parse("<Terms language=\"" + Localization::Language() +
                                                    "\"><Term key=\"Talk_Greeting\">Hello, {0}! {0}?</Term></Terms>",
                                                "greeting.terms.xml"));
  Open(R"([{"Key": "Talk_7_1", "Group": 7, "Index": 1, "Actor": "Maggie", "Expression": "POSITIVE",
            "DescriptionKey": "Talk_Greeting"},
           {"Key": "Talk_7_2", "Group": 7, "Index": 2, "Actor": "Maggie", "Expression": "IDLE",
            "DescriptionKey": "Talk_Untranslated"}])");
  // A name that holds the mark itself is shown as it is.
  User().ProfileData->SetNickName("Mira{0}", false);
  Start(7);
  View()->OnClickDialogue();
  RunFrames();
  const Ref<Transform> left = View()->GetTransform().Find("Content/Left");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->GetComponent<DialogueCharacter>()->WrittenText(), "Hello, Mira{0}! Mira{0}?");
  // A line without a translation says so, rather than showing its key to the player.
  Pass();
  ASSERT_TRUE(Shows(7, 2));
  View()->OnClickDialogue();
  RunFrames();
  EXPECT_EQ(left->GetComponent<DialogueCharacter>()->WrittenText(), "<color=red>Localization Not Found</color>");
}

TEST_F(DialogueTest, ALineThatCannotShowItsSpeakerIsLoggedAndStillPassed) {
  Open("[" + Line(7, 1) + ", " + Line(7, 2, ", \"CharacterPos\": 1") + ", " + Line(7, 3) + "]");
  Start(7);
  const Ref<Transform> left = View()->GetTransform().Find("Content/Left");
  ASSERT_TRUE(left->GetObject().IsActiveSelf());
  Pass();
  ASSERT_TRUE(Shows(7, 2));
  EXPECT_EQ(TakeErrors(),
            (std::vector<std::string>{"中间说话者未配置！", "Dialog lock Talk_7_2: No speaker box at position 1"}));
  EXPECT_FALSE(left->GetObject().IsActiveSelf());
  EXPECT_FALSE(View()->GetTransform().Find("Content/Right")->GetObject().IsActiveSelf());
  Pass();
  ASSERT_TRUE(Shows(7, 3));
  EXPECT_TRUE(left->GetObject().IsActiveSelf());
  Pass();
  EXPECT_EQ(_passed, (std::vector<std::string>{"+7.1", "-7.1", "+7.2", "-7.2", "+7.3", "-7.3"}));
}

// Up for 2.7 s, the view reports 2: whole seconds of game time; hours skipped on the clock meanwhile are not counted.
TEST_F(DialogueTest, TheTimeOnScreenIsReportedInWholeSecondsOfPlay) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  Open("[" + Line(7, 1) + "]");
  Start(7);
  ASSERT_TRUE(Shows(7, 1));
  analytics.Take();
  Clock::Advance(TimeSpan::FromHours(3));
  RunSeconds(1.2);
  View()->Finish();
  RunFrames();
  const std::string calls = analytics.Take();
  EXPECT_THAT(calls, testing::HasSubstr("SESSION_TIME"));
  EXPECT_THAT(calls, testing::HasSubstr("WHERE=Lobby_Cutscene"));
  EXPECT_THAT(calls, testing::HasSubstr("HOW_MANY_TIMES=2"));
}

// A failure while the speaker's box is being filled, here a box that has lost its name label, is caught the same way.
TEST_F(DialogueTest, AFailureWhileFillingTheSpeakersBoxIsLoggedAndTheLineStillPassed) {
  Open("[" + Line(7, 1) + ", " + Line(7, 2, ", \"CharacterPos\": 2") + ", " + Line(7, 3) + "]");
  Start(7);
  ASSERT_TRUE(Shows(7, 1));
  View()->GetTransform().Find("Content/Right/Face/Name/Label")->GetObject().Destroy();
  RunFrames();
  Pass();
  ASSERT_TRUE(Shows(7, 2));
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Dialog lock Talk_7_2: ")) << errors[0];
  Pass();
  ASSERT_TRUE(Shows(7, 3));
  Pass();
  EXPECT_EQ(_passed, (std::vector<std::string>{"+7.1", "-7.1", "+7.2", "-7.2", "+7.3", "-7.3"}));
}

// The portrait stands at its sprite's size on the box's bottom edge and slides in from its corner once after a reset;
// the talking mark and the name tag are the speaker's alone.
TEST_F(DialogueTest, TheSpeakerStandsAtItsSpritesSizeWithTheTalkingMarkAndTheNameTag) {
  Open("[" + Line(7, 1) + "]");
  Start(7);
  ASSERT_TRUE(Shows(7, 1));
  const Ref<Transform> face = View()->GetTransform().Find("Content/Left/Face");
  const Ref<DialogueCharacterView> speaker = face->GetComponent<DialogueCharacterView>();
  const Ref<Image> portrait = face->Find("Picture")->GetComponent<Image>();
  const Ref<SceneObject> talk = &face->Find("Talk")->GetObject();
  const Ref<SceneObject> tag = &face->Find("Name")->GetObject();
  EXPECT_EQ(portrait->GetTransform().Size(), portrait->GetSprite().Size());
  EXPECT_EQ(portrait->GetTransform().Pivot(), Vector2(portrait->GetSprite().Pivot().x, 0));
  EXPECT_EQ(portrait->GetTransform().AnchoredPosition().x, 0);
  EXPECT_TRUE(talk->IsActiveSelf());
  EXPECT_TRUE(tag->IsActiveSelf());

  speaker->SetColor(false);
  EXPECT_FALSE(talk->IsActiveSelf());
  EXPECT_FALSE(tag->IsActiveSelf());
  speaker->SetNameTag(true);
  EXPECT_TRUE(tag->IsActiveSelf());
  EXPECT_FALSE(talk->IsActiveSelf());

  const Vector3 home = portrait->GetTransform().LocalPosition();
  ASSERT_NE(home.x, 0);
  speaker->Reset();
  EXPECT_FALSE(portrait->GetSprite()) << "a reset forgets the face";
  speaker->SetView("Maggie", DialogueExpressionType::IDLE, 7, 1);
  EXPECT_EQ(portrait->GetTransform().LocalPosition().x, 0) << "from the corner";
  RunSeconds(1.2);
  EXPECT_EQ(portrait->GetTransform().LocalPosition(), home);
  // The same face again neither slides nor fades.
  speaker->SetView("Maggie", DialogueExpressionType::IDLE, 7, 1);
  EXPECT_EQ(portrait->GetTransform().LocalPosition(), home);
}

// A choice line trades its words for the choices, which stand lower in the box; a plain line has them back. The
// speaker who falls silent fades out, taking no taps meanwhile, and one who speaks again fades in from the start.
TEST_F(DialogueTest, AChoiceLineLowersItsChoicesAndASilentSpeakerFadesOut) {
  Open("[" + Line(8, 1) + ", " + Line(8, 2, ", \"Key\": \"Talk_8_2_0\", \"SelectingGroup\": 9") + ", " +
       Line(8, 2, ", \"Key\": \"Talk_8_2_1\"") + ", " + Line(9, 1, ", \"CharacterPos\": 2") + ", " + Line(9, 2) + "]");
  Start(8);
  const Ref<Transform> left = View()->GetTransform().Find("Content/Left");
  const Ref<Transform> right = View()->GetTransform().Find("Content/Right");
  const Ref<DialogueCharacter> speaker = left->GetComponent<DialogueCharacter>();
  const Ref<Transform> options = speaker->OptionRoot();
  const Ref<VerticalLayout> layout = options->GetComponent<VerticalLayout>();
  ASSERT_TRUE(layout && options->Parent()->Find("Line"));
  const Ref<SceneObject> words = &options->Parent()->Find("Line")->GetObject();
  ASSERT_TRUE(Shows(8, 1));
  EXPECT_EQ(layout->Padding.Top, DialogueCharacter::DefaultTopPadding);
  EXPECT_TRUE(words->IsActiveSelf());

  Pass();
  ASSERT_EQ(options->ChildCount(), 2);
  EXPECT_EQ(layout->Padding.Top, DialogueCharacter::MultiTopPadding);
  EXPECT_FALSE(words->IsActiveSelf());
  const Ref<Transform> first = options->GetChild(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(-first->AnchoredPosition().y - first->Size().y * (1 - first->Pivot().y), DialogueCharacter::MultiTopPadding)
      << "the first choice stands its padding below the top";

  View()->OnClickSelectable(0);
  RunSeconds(0.5f);
  EXPECT_TRUE(words->IsActiveSelf()) << "the chosen line is read";
  View()->OnClickDialogue();
  View()->OnClickDialogue();
  RunSeconds(0.08f);
  ASSERT_TRUE(View()->CheckCurrentDialogue(9, 1));
  EXPECT_TRUE(right->GetObject().IsActiveSelf());
  EXPECT_TRUE(speaker->IsHiding());
  EXPECT_TRUE(left->GetObject().IsActiveSelf()) << "fading out";
  const Ref<CanvasGroup> fade = left->GetComponent<CanvasGroup>();
  ASSERT_TRUE(fade);
  EXPECT_FALSE(fade->BlocksRaycasts());
  RunSeconds(0.3f);
  EXPECT_FALSE(left->GetObject().IsActiveSelf());
  EXPECT_FALSE(speaker->IsHiding());

  Pass();
  ASSERT_TRUE(Shows(9, 2));
  EXPECT_TRUE(left->GetObject().IsActiveSelf());
  EXPECT_TRUE(left->GetComponent<Animator>()->IsInState("show"));
  EXPECT_TRUE(words->IsActiveSelf());
  EXPECT_EQ(layout->Padding.Top, DialogueCharacter::DefaultTopPadding);
  RunSeconds(0.5f);
  EXPECT_EQ(fade->Alpha(), 1);
  EXPECT_TRUE(fade->BlocksRaycasts());
}

// The portrait's testers' control, and the picture widget that content drives: a sprite whose pivot lies off centre
// stands on its bottom edge at that pivot across.
TEST_F(DialogueTest, ThePortraitIsSizedAndAlignedAgainOnlyBehindTheTestersGate) {
  const Ref<SceneObject> box = Spawn(R"(
    <Object size="420 460">
      <DialogueCharacterView Portrait="@Picture" Name="@Label"/>
      <Object name="Picture" anchor="bottom" size="100 100" at="30 12"><Image/><DialoguePortraitView Portrait="@."/></Object>
      <Object name="Label" text=""/>
    </Object>)");
  const Ref<Image> portrait = Get<Image>("Picture");
  portrait->SetSprite(Sprite::FromBitmap(Bitmap(200, 120), "leaning", {0.25f, 0.4f}));
  for (const bool gate : {false, true}) {
    Configs::Current().EnableDebugGUI = gate;
    EXPECT_TRUE(box->GetComponent<DialogueCharacterView>()->Call("Test_SetPivot"));
    const Transform& rect = portrait->GetTransform();
    EXPECT_EQ(std::tuple(rect.Size(), rect.Pivot(), rect.AnchoredPosition()),
              gate ? std::tuple(Vector2(200, 120), Vector2(0.25f, 0), Vector2(0, 12))
                   : std::tuple(Vector2(100, 100), Vector2(0.5f, 0.5f), Vector2(30, 12)))
        << gate;
  }
  const Ref<DialoguePortraitView> picture = Get<DialoguePortraitView>("Picture");
  EXPECT_TRUE(picture->Call("SetSprite", "story/theo_1"));
  EXPECT_TRUE(picture->Call("SetNativeSize"));
  EXPECT_EQ(portrait->GetSprite().Name(), "story/theo_1");
  EXPECT_EQ(portrait->GetTransform().Size(), Vector2(420, 460));
}

// The level-up line leaves the taps to the lobby: no skip, the level in the top bar, and a hand on it a second later.
// The decoration line points at the bed by the flower garden's gate; neither passes by a tap.
TEST_F(DialogueTest, TutorialLinesPointAtTheLobbyAndWaitForIt) {
  const std::string skippable = ", \"CanSkip\": true";
  Open("[" + Line(300, 1, skippable) + ", " + Line(300, 2, skippable) + ", " + Line(300, 3) + ", " +
       Line(3760002, 1, skippable) + "]");
  Start(300);
  Pass();
  ASSERT_TRUE(Shows(300, 2));
  const Ref<Transform> skip = View()->GetTransform().Find("Content/Skip");
  EXPECT_FALSE(skip->GetObject().IsActiveSelf());
  EXPECT_FALSE(GuideHandClick::IsShow());
  RunSeconds(1.2);
  EXPECT_EQ(GuideHandClick::ShowId(), GuideStepLevelUp::ClickPointId);
  EXPECT_TRUE(HasFlag(TopHudController::Instance()->CurrentUIType(), TopUIType::Level));
  Pass();
  View()->OnSkipButtonClicked();
  RunSeconds(0.5);
  EXPECT_TRUE(Shows(300, 2));
  // The level's popup passes it.
  Controller()->StartNextDialogue(300, 3).Forget();
  RunSeconds(0.5);
  EXPECT_TRUE(Shows(300, 3));
  Pass();
  EXPECT_FALSE(DialogueController::IsProgress());

  Start(3760002);
  ASSERT_TRUE(Shows(3760002, 1));
  EXPECT_FALSE(View()->GetTransform().Find("Touch")->GetObject().IsActiveSelf());
  RunSeconds(1.2);
  EXPECT_TRUE(GuideHandClick::IsShow());
  Pass();
  EXPECT_TRUE(Shows(3760002, 1));
}

// A popup opened over a dialogue hides it; once the popup closes, the line is back and taps pass it again.
TEST_F(DialogueTest, ALineCoveredByAPopupIsTakenUpWhenItCloses) {
  Open("[" + Line(7, 1) + ", " + Line(7, 2) + "]");
  Start(7);
  ASSERT_TRUE(Shows(7, 1));
  UIViewController::ShowView(ViewDB::PlayerLevel);
  RunSeconds(1);
  EXPECT_FALSE(View()->IsShown());
  UIViewController::HideView(ViewDB::PlayerLevel);
  RunSeconds(1);
  ASSERT_TRUE(Shows(7, 1));
  Pass();
  EXPECT_TRUE(Shows(7, 2));
}

TEST_F(DialogueTest, ARequestDuringADialogueWaitsItsTurnOnce) {
  Open("[" + Line(9, 1) + ", " + Line(10, 1) + "]");
  Start(9);
  Start(10);
  Start(10);
  ASSERT_TRUE(Shows(9, 1));
  Pass();
  EXPECT_TRUE(Shows(10, 1));
  EXPECT_TRUE(DialogueController::IsProgress());
  Pass();
  RunSeconds(1);
  EXPECT_FALSE(DialogueController::IsProgress());
  EXPECT_EQ(_finished, std::vector<int>{10});
}

// Asked for while a board covers the lobby, a one-time dialogue waits for the map and then plays, once.
TEST_F(DialogueTest, ARequestWhileABoardIsShownPlaysWhenTheLobbyReturns) {
  Open("[" + Line(11, 1, ", \"CoolTime\": -1") + "]");
  SceneGame& lobby = *SceneGame::Instance();
  lobby.GetObject().SetActive(false);
  Start(11);
  EXPECT_FALSE(Shows(11, 1));
  EXPECT_TRUE(DialogueController::IsProgress()) << "held for the map";
  lobby.GetObject().SetActive(true);
  lobby.Reset();
  RunSeconds(1.5);
  EXPECT_TRUE(Shows(11, 1));
  Pass();
  RunSeconds(1);
  EXPECT_FALSE(DialogueController::IsProgress());
  Start(11);
  EXPECT_FALSE(Shows(11, 1)) << "told once";
}

TEST_F(DialogueTest, SkipPassesWhatMaySkipAndOpensItsQuestsAtOnce) {
  const std::string skippable = ", \"CanSkip\": true";
  Open("[" + Line(11, 1, skippable) + ", " + Line(11, 2, skippable + ", \"OpenQuest\": [2000]") + ", " +
       Line(11, 3, skippable + ", \"OpenQuest\": [2010]") + ", " + Line(11, 4) + "]");
  Start(11);
  ASSERT_TRUE(Shows(11, 1));
  View()->OnSkipButtonClicked();
  RunSeconds(0.5);
  EXPECT_TRUE(Shows(11, 4));
  EXPECT_TRUE(User().Quest->Opened.Contains(2000));
  EXPECT_TRUE(User().Quest->Opened.Contains(2010));
  EXPECT_EQ(_passed, (std::vector<std::string>{"+11.1", "-11.1", "+11.4"}));
}

// A narrated line shows no speaker and tells no start, but passing it is told.
TEST_F(DialogueTest, ANarratedLineShowsNoSpeakerAndTellsOnlyItsPassing) {
  Open("[" + Line(7, 1, ", \"Actor\": \"\"") + ", " + Line(7, 2) + "]");
  Start(7);
  ASSERT_TRUE(Shows(7, 1));
  EXPECT_EQ(SpeakerName(), "");
  Pass();
  ASSERT_TRUE(Shows(7, 2));
  EXPECT_EQ(_passed, (std::vector<std::string>{"-7.1", "+7.2"}));
}

// A skip never passes over a lesson's line, which the player must act on.
TEST_F(DialogueTest, ASkipStopsAtALessonsLine) {
  const std::string skippable = ", \"CanSkip\": true";
  Open("[" + Line(300, 1, skippable) + ", " + Line(300, 2, skippable) + ", " + Line(300, 3, skippable) + "]");
  Start(300);
  ASSERT_TRUE(Shows(300, 1));
  View()->OnSkipButtonClicked();
  RunSeconds(0.5);
  EXPECT_TRUE(Shows(300, 2));
  EXPECT_TRUE(DialogueController::IsProgress());
}

// The camera stops at one place of an area and the line shows at once; the speaker then walks to another place of
// the same area ("0" keeps it) while the line is on screen, and taps wait for the walk. A speaker already standing
// where the next line sends it does not walk at all.
TEST_F(DialogueTest, TheCameraStopsAndTheLineShowsWhileItsSpeakerWalksOn) {
  const std::string moves =
      R"(, "MoveCharacters": ["Camera", "Theo"], "AreaName": ["CH_Lighthouse", "0"], "AreaIndex": [0, 1])";
  Open("[" + Line(13, 1, moves) + ", " + Line(13, 2, moves) + "]");
  const auto area = MapController::Instance()->GetMapAreaFacade("CH_Lighthouse");
  ASSERT_TRUE(area);
  const Vector3 stop = area->GetCharacterPos(0)->GetPos();
  const Vector3 place = area->GetCharacterPos(1)->GetPos();
  Controller()->StartDiaglogue(13, false).Forget();
  RunSeconds(0.6);
  const Vector3 camera = CameraController::Main()->GetTarget()->Position();
  EXPECT_EQ(Vector2(camera.x, camera.y), Vector2(stop.x, stop.y));
  ASSERT_TRUE(Shows(13, 1));
  const auto theo = CharacterManager::Instance()->GetCharacters().GetOr("Theo", nullptr);
  ASSERT_TRUE(theo);
  EXPECT_TRUE(theo->CheckMoving());
  EXPECT_TRUE(Controller()->MovingCharacter);
  Pass();
  ASSERT_TRUE(theo->CheckMoving());
  EXPECT_TRUE(Shows(13, 1)) << "a tap while the speaker walks passes nothing";
  for (int frame = 0; frame < 60 * 20 && theo->CheckMoving(); ++frame) RunFrames(1);
  EXPECT_FALSE(Controller()->MovingCharacter);
  const Vector3 at = theo->GetTransform().Position();
  EXPECT_LT(Distance(Vector2(at.x, at.y), Vector2(place.x, place.y)), 0.01f);

  Pass();
  ASSERT_TRUE(Shows(13, 2));
  EXPECT_FALSE(theo->CheckMoving());
  EXPECT_FALSE(Controller()->MovingCharacter);
}

// A skip while the next line's speaker still walks ends the dialogue there: the end of the walk puts up no view
// without a line, which would hold the lobby with a Skip that passes nothing.
TEST_F(DialogueTest, ASkipWhileTheSpeakerWalksEndsTheDialogueForGood) {
  const std::string skippable = ", \"CanSkip\": true";
  const std::string walk = R"(, "MoveCharacters": ["Theo"], "AreaName": ["CH_Lighthouse"], "AreaIndex": [1])";
  Open("[" + Line(13, 1, skippable) + ", " + Line(13, 2, skippable + walk) + ", " + Line(13, 3, skippable) + "]");
  Start(13);
  ASSERT_TRUE(Shows(13, 1));
  Pass();
  ASSERT_TRUE(Controller()->MovingCharacter);
  View()->OnSkipButtonClicked();
  RunSeconds(20);
  EXPECT_FALSE(View()->IsShown());
  EXPECT_FALSE(DialogueController::IsProgress());
  EXPECT_TRUE(TakeErrors().empty());
  EXPECT_EQ(_finished, std::vector<int>{13});
}

// Cool-downs count game time from the start of the last telling.
TEST_F(DialogueTest, ACoolDownGroupWaitsItsHoursAndForceSkipsTheWait) {
  Open("[" + Line(14, 1, ", \"CoolTime\": 24") + "]");
  Start(14);
  ASSERT_TRUE(Shows(14, 1));
  Pass();
  RunSeconds(1);
  ASSERT_FALSE(DialogueController::IsProgress());
  Clock::Advance(TimeSpan::FromHours(24) - TimeSpan::FromMinutes(2));
  Start(14);
  EXPECT_FALSE(DialogueController::IsProgress());
  Start(14, true);
  ASSERT_TRUE(Shows(14, 1));
  Pass();
  RunSeconds(1);
  Clock::Advance(TimeSpan::FromMinutes(3));
  Start(14);
  EXPECT_TRUE(Shows(14, 1));
}

// Branches that lead back to a group on the way are walked once; the quests come in the order they are first met.
TEST_F(DialogueTest, TheWholeDialogueWalksEachBranchOnceAndListsItsQuestsOnce) {
  Open("[" + Line(15, 1, R"(, "OpenQuest": [2000])") + ", " +
       R"({"Key": "Talk_15_2_0", "Group": 15, "Index": 2, "SelectingGroup": 16, "OpenQuest": [2010]}, )" +
       R"({"Key": "Talk_15_2_1", "Group": 15, "Index": 2, "SelectingGroup": -1}, )" + Line(15, 3) + ", " +
       Line(16, 1, R"(, "SelectingGroup": 15, "OpenQuest": [2010, 1010])") + "]");
  EXPECT_EQ(DialogueController::GetTotalDiaglues(15).size(), 5u);
  EXPECT_EQ(DialogueController::GetOpenQuests(15), (std::vector<int>{2000, 2010, 1010}));
  EXPECT_TRUE(DialogueController::GetOpenQuests(17).empty());
}

TEST_F(DialogueTest, AMissingFirstLineEndsAtOnce) {
  Open("[" + Line(12, 2) + "]");
  Start(12);
  EXPECT_FALSE(DialogueController::IsProgress());
  EXPECT_EQ(_finished, std::vector<int>{12});
}

// A dialogue ends a pointing finger; the end of the Workshop dialogue points at the board half a second later, even
// when that hint was shown before.
TEST_F(DialogueTest, ADialogueEndsAHintAndTheWorkshopOneLeadsToTheBoard) {
  Open("[" + Line(10105, 1) + "]", R"({"IsFirstPlay": 1, "NavigationInfo": {"Navigations": {"Dialogue10105": true}}})");
  const auto navigator = Navigator::Instance();
  ASSERT_TRUE(navigator);
  navigator->StartNavigate(NavigationStep::MainStage20Lv, false, true);
  RunFrames(2);
  ASSERT_TRUE(navigator->Current);
  Start(10105);
  ASSERT_TRUE(Shows(10105, 1));
  EXPECT_FALSE(navigator->Current);
  EXPECT_TRUE(User().NavigationInfo->Navigations.At("MainStage20Lv"));

  View()->OnClickDialogue();
  View()->OnClickDialogue();
  RunSeconds(0.2);
  EXPECT_FALSE(DialogueController::IsProgress());
  EXPECT_FALSE(navigator->Current);
  RunSeconds(0.5);
  ASSERT_TRUE(navigator->Current);
  EXPECT_EQ(navigator->CurrentKey, "Dialogue10105");
}

// The time capsule's find inside its dialogue: the box steps aside three seconds into the scene, and the dialogue
// goes on two seconds after the clip's end, once the scene is marked as played.
TEST_F(DialogueTest, AStorySceneSetsTheBoxAsideAndGoesOnTwoSecondsAfterItsClip) {
  Open("[" + Line(7, 1) + ", " + Line(7, 2) + "]");
  const auto capsule = Spawn(R"(<Object name="Capsule"><AnimateByDialogueMysteryObj dialogueGroup="7"
      dialogueIndex="1" isStart="true"/></Object>)");
  RunFrames();
  Start(7);
  ASSERT_TRUE(Shows(7, 1));
  const Ref<Transform> box = View()->GetTransform().Find("Content");
  RunSeconds(1);
  EXPECT_TRUE(box->GetObject().IsActiveSelf()) << "the find is shown first";
  RunSeconds(1);
  EXPECT_FALSE(box->GetObject().IsActiveSelf());
  capsule->GetComponent<AnimateByDialogueMysteryObj>()->OnAnimateEnd();
  const auto found = [] {
    const auto& values = User().MapData->MapAdditionalData->ETCDatas;
    return values.Contains("ReceivedTimeCapsule") ? values.At("ReceivedTimeCapsule") : 0;
  };
  RunSeconds(1.8);
  EXPECT_TRUE(Shows(7, 1));
  EXPECT_EQ(found(), 0);
  RunSeconds(0.4);
  EXPECT_EQ(found(), 1);
  EXPECT_TRUE(Shows(7, 2)) << "the dialogue went on by itself";
}

// A quest's opening dialogue held back while its area was missing plays the first time the area's trigger is seen;
// an area with nothing held back keeps its trigger away, and a dialogue once played does not come again.
TEST_F(DialogueTest, AHeldBackDialoguePlaysOnceWhenItsAreaIsFirstSeen) {
  Open("[" + Line(7, 1) + "]", R"({"IsFirstPlay": 1, "DialogueData": {"SkippedOpenQuestDialogue": {"CH_Held": 7}}})");
  const auto trigger = [this](const std::string& area) {
    const Ref<SceneObject> object =
        Spawn("<Object><BoxCollider2D Size='0.5 0.5'/><QuestDialogueOnObjVisible MapArea='" + area + "'/></Object>");
    const Rect view = CameraController::Main()->GetCamera().WorldRect();
    object->GetTransform().SetPosition({view.x + view.width * 3, view.y, 0});
    return object;
  };
  const Ref<SceneObject> held = trigger("CH_Held"), other = trigger("CH_Pier");
  RunFrames(2);
  EXPECT_TRUE(held->IsActiveSelf());
  EXPECT_FALSE(other->IsActiveSelf());
  EXPECT_FALSE(DialogueController::IsProgress()) << "out of view";
  const Vector2 centre = CameraController::Main()->GetCamera().WorldRect().Center();
  held->GetTransform().SetPosition({centre.x, centre.y, 0});
  RunSeconds(1.5);
  ASSERT_TRUE(Shows(7, 1));
  EXPECT_FALSE(User().DialogueData->HaveSkippedDialogueArea("CH_Held"));
  Pass();
  RunSeconds(1);
  ASSERT_FALSE(DialogueController::IsProgress());
  // Seen again: the trigger is still there, with nothing left to tell.
  held->GetTransform().SetPosition({centre.x + 1000, centre.y, 0});
  RunFrames(2);
  held->GetTransform().SetPosition({centre.x, centre.y, 0});
  RunSeconds(1.5);
  EXPECT_TRUE(held->IsActiveSelf());
  EXPECT_FALSE(DialogueController::IsProgress());
  EXPECT_EQ(_finished, std::vector<int>{7});
}

}  // namespace
