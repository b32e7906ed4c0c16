#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/message_broker.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/core/configs.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/content/content_files.h"
#include "engine/input/input.h"
#include "engine/localization/localization.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/views/ui_view.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/economy/item_data_utils.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/quests/custom_quest_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/change_object_controller.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "lobby/ui/decoration/change_object_effect.h"
#include "lobby/ui/decoration/change_object_popup.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// The café's planter opens with the first task and owns its three looks; the menu stand waits for task 1030.
constexpr const char* Profile = R"({"Quest": {"Completed": [1010]}, "LobbyObjectData": {"LobbyObjects": {
  "Deco_Hall_Planter_Geraniums": {}, "Deco_Hall_Planter_Lavender": {}, "Deco_Hall_Planter_Sunflowers": {}}}})";

class DecorationSpotsTest : public LobbyTest {
 protected:
  DecorationSpotsTest() {
    OpenGameScene(Profile);
    RunSeconds(1);
  }

  static MapController& Map() { return *SceneGame::Instance()->mapManager; }
  static ChangeObjectController& Changes() { return *ChangeObjectController::Instance(); }
  static Ref<ChangeablePressInteractionObj> Spot(int index) { return Map().GetChangeable("CH_Hall", index); }
  static std::string LookOf(const Ref<ChangeablePressInteractionObj>& spot) {
    const auto& renderer = spot->changeableChildDatas[0].spriteRenderer;
    return renderer->IsEnabled() && renderer->GetSprite() ? renderer->GetSprite().Name() : "";
  }
  static bool MarkShown(const Ref<ChangeablePressInteractionObj>& spot) {
    return spot->Go_CanChangeables[0]->IsActiveSelf();
  }
  static bool PopupShown() {
    const Ref<UIView> view = UIView::FindVisible("ChangeObject");
    return view && view->GetComponent<ChangeObjectPopup>()->IsShown();
  }
};

TEST_F(DecorationSpotsTest, ASpotWaitsForItsQuestAndThenShowsItsMark) {
  const auto planter = Spot(0);
  const auto menu = Spot(1);
  ASSERT_TRUE(planter && menu);
  EXPECT_TRUE(planter->IsOpen());
  EXPECT_TRUE(MarkShown(planter));
  EXPECT_EQ(LookOf(planter), "") << "an empty spot until a look is placed";
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_FALSE(MarkShown(menu));
  EXPECT_FALSE(menu->interactableFunc()) << "a closed spot takes no press";

  User().Quest->Completed.Add(1030);
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_TRUE(MarkShown(menu));
}

TEST_F(DecorationSpotsTest, LooksArePreviewedOnTheMapAndOnlyAConfirmKeepsOne) {
  const auto planter = Spot(0);
  std::vector<ChangeLobbyObjectMsg> told;
  const Disposable listening = MessageBroker::Receive<ChangeLobbyObjectMsg>().Subscribe(
      [&](const ChangeLobbyObjectMsg& m) { told.push_back(m); });

  Changes().TryChange(planter, false);
  RunSeconds(0.5);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(UIView::FindVisible("ChangeObject")->GetComponent<ChangeObjectPopup>()->Datas().size(), 3u);
  EXPECT_TRUE(CameraController::Main()->HasPanStack("ChangeObject"));
  Changes().SetChangeableInfo(2);
  EXPECT_EQ(LookOf(planter), "lobby_decor/planter_sunflowers");
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0), nullptr) << "a preview saves nothing";

  Changes().CancelChange();
  RunSeconds(0.5);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(LookOf(planter), "");
  EXPECT_TRUE(MarkShown(planter));
  EXPECT_FALSE(CameraController::Main()->HasPanStack("ChangeObject"));

  Changes().TryChange(planter, false);
  Changes().SetChangeableInfo(1);
  ASSERT_TRUE(Changes().CanChange());
  Changes().Change();
  RunSeconds(0.5);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(LookOf(planter), "lobby_decor/planter_lavender");
  EXPECT_FALSE(MarkShown(planter));
  const auto onDisk = UserProfileSaveController::Load(false);
  const ChangeableObjData* saved = onDisk->MapData->GetChangeable("CH_Hall", 0);
  ASSERT_NE(saved, nullptr) << "written to disk at once";
  EXPECT_EQ(saved->DataKey, "DecoPool_Flowers");
  EXPECT_EQ(saved->ImageIndex, 1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].AreaKey, "CH_Hall");
  EXPECT_EQ(told[0].DataIndex, 1);

  // Reopened, the chooser starts on the saved look; a cancel after another preview puts it back.
  Changes().TryChange(planter, false);
  EXPECT_EQ(UIView::FindVisible("ChangeObject")->GetComponent<ChangeObjectPopup>()->SelectedIndex, 1);
  {
    const auto looks = Get<Transform>("ChangeObject/Panel/Body/Looks");
    ASSERT_GE(looks->ChildCount(), 3);
    const float plain = looks->GetChild(0)->LocalScale().x;
    EXPECT_FLOAT_EQ(looks->GetChild(1)->LocalScale().x, plain * 1.2f) << "the saved look's cell stands out";
    EXPECT_FLOAT_EQ(looks->GetChild(2)->LocalScale().x, plain);
    EXPECT_TRUE(looks->GetChild(1)->Find("Selected")->GetObject().IsActiveSelf());
  }
  Changes().SetChangeableInfo(0);
  Changes().CancelChange();
  EXPECT_EQ(LookOf(planter), "lobby_decor/planter_lavender");

  // Choosing the default look again clears the spot and its record.
  Changes().TryChange(planter, false);
  Changes().SetChangeableInfo(-1);
  Changes().Change();
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0), nullptr);
  EXPECT_EQ(LookOf(planter), "");
  EXPECT_TRUE(MarkShown(planter));
}

// A preview of several decorations shows each on its spot whose tasks are done and aims at the last of them; its
// words are those of the last decoration that has any, shown or not.
TEST_F(DecorationSpotsTest, APreviewOfSeveralShowsTheOpenSpotsAndTheLastWordsGiven) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  for (auto& row : tables["LobbyObject"]) {
    if (row["Key"] == "Deco_Hall_Planter_Lavender") row["PreviewKey"] = "LobbyObject_Name_Deco_Hall_Planter_Lavender";
    if (row["Key"] == "Deco_Hall_Menu_Lightbox") row["PreviewKey"] = "LobbyObject_Name_Deco_Hall_Menu_Lightbox";
    if (row["Key"] == "Deco_Hall_Menu_Chalkboard") row["PreviewKey"] = "NoSuchWords";
  }
  GameData::Load(tables.dump());
  const std::string stand = LookOf(Spot(1));
  ASSERT_TRUE(
      Changes().StartPreview({"Deco_Hall_Planter_Lavender", "Deco_Hall_Menu_Lightbox", "Deco_Hall_Menu_Chalkboard"}));
  RunSeconds(1);
  EXPECT_EQ(Spot(0)->currentIndex, 1) << "the lavender";
  EXPECT_EQ(LookOf(Spot(1)), stand) << "the menu stand waits for task 1030";
  const auto away = [](const Ref<ChangeablePressInteractionObj>& spot) {
    return (CameraController::Main()->GetTarget()->Position() - spot->GetTransform().Position() - Vector3{0, -2.5f, 0})
        .Length();
  };
  EXPECT_LT(away(Spot(0)), away(Spot(1))) << "the camera goes to the planter";
  EXPECT_EQ(Get<Text>("ChangeObject/Panel/Body/Note/Text")->GetText(),
            Localization::Find("LobbyObject_Name_Deco_Hall_Menu_Lightbox").value_or("?"));
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0), nullptr) << "nothing saved";
}

TEST_F(DecorationSpotsTest, OnTheBoardASpotsChangeDoesNotStartNorMovesTheCamera) {
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  ASSERT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame);
  const Ref<Transform> aimed = CameraController::Main()->GetTarget();
  Changes().TryChange(Spot(0), false);
  RunSeconds(0.5);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(Changes().GetCurrentSpot());
  EXPECT_EQ(CameraController::Main()->GetTarget(), aimed);
}

// Off the lobby's own screen a preview of several decorations starts nothing either.
TEST_F(DecorationSpotsTest, OnTheBoardAPreviewOfSeveralStartsNothing) {
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  ASSERT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame);
  EXPECT_FALSE(Changes().StartPreview({"Deco_Hall_Planter_Lavender"}));
  RunSeconds(0.5);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(LookOf(Spot(0)), "");
}

// The chooser opens with the camera on the spot, raised so that the spot shows above the chooser; confirmed straight
// away, it keeps the spot's own look, not the one last chosen at another spot.
TEST_F(DecorationSpotsTest, TheChooserAimsAboveItsSpotAndAConfirmWithoutATapKeepsTheSpotsOwnLook) {
  const auto planter = Spot(0);
  Changes().TryChange(planter, false);
  EXPECT_LT(
      (CameraController::Main()->GetTarget()->Position() - planter->GetTransform().Position() - Vector3{0, -2.5f, 0})
          .Length(),
      0.01f);
  Changes().SetChangeableInfo(1);
  Changes().Change();
  RunSeconds(0.5);

  User().Quest->Completed.Add(1030);
  const auto menu = Spot(1);
  const std::string stand = LookOf(menu);
  Changes().TryChange(menu, false);
  RunSeconds(0.5);
  ASSERT_TRUE(PopupShown());
  Changes().Change();
  RunSeconds(0.5);
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 1), nullptr);
  EXPECT_EQ(LookOf(menu), stand);

  Changes().TryChange(planter, false);
  Changes().Change();
  const ChangeableObjData* kept = User().MapData->GetChangeable("CH_Hall", 0);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->ImageIndex, 1);
}

// Each look tapped, the default one too, pops on the spot: it stretches up, then settles at its own size.
TEST_F(DecorationSpotsTest, EachPreviewedLookPopsAndSettles) {
  const auto planter = Spot(0);
  const Ref<Transform> part(&planter->changeableChildDatas[0].spriteRenderer->GetTransform());
  Changes().TryChange(planter, false);
  RunSeconds(0.5);
  for (const int look : {1, -1}) {
    SCOPED_TRACE(look);
    Changes().SetChangeableInfo(look);
    RunSeconds(0.1f);
    const float stretched = part->LocalScale().y;
    RunSeconds(1);
    EXPECT_GT(stretched, part->LocalScale().y * 1.1f);
  }
  Changes().CancelChange();
}

TEST_F(DecorationSpotsTest, AChosenLookLosesItsNewMarkAndTheOthersKeepTheirs) {
  Changes().TryChange(Spot(0), false);
  RunSeconds(0.5);
  ChangeObjectPopup& popup = *UIView::FindVisible("ChangeObject")->GetComponent<ChangeObjectPopup>();
  const auto lavender = std::ranges::find(popup.Datas(), "Deco_Hall_Planter_Lavender", &ChangeObjectData::ObjectKey);
  ASSERT_NE(lavender, popup.Datas().end());
  ASSERT_TRUE(User().LobbyObjectData->IsNewObject("Deco_Hall_Planter_Lavender"));
  popup.OnClick(*lavender);
  EXPECT_FALSE(User().LobbyObjectData->IsNewObject("Deco_Hall_Planter_Lavender"));
  EXPECT_TRUE(User().LobbyObjectData->IsNewObject("Deco_Hall_Planter_Geraniums"));
  Changes().CancelChange();
}

// Each look tapped in the chooser sparkles on the spot; the sparkle gives itself back to the pool after its time,
// counted afresh whenever it is shown, and a look put back by a cancel comes without one.
TEST_F(DecorationSpotsTest, APreviewedLookSparklesForItsTimeAndTheSparkleGoesBackToThePool) {
  constexpr const char* Sparkle = "FX/FX_PropInstall";
  UIPoolsManager& pools = *UIPoolsManager::Instance();
  const auto planter = Spot(0);
  const Transform& install = Get("CH_Hall/Decor/0_Planter/Install")->GetTransform();
  const auto sparkles = [&] { return pools.GetSpawnedItems(Sparkle); };

  Changes().TryChange(planter, false);
  Changes().SetChangeableInfo(1);
  ASSERT_EQ(sparkles().size(), 1u);
  const Ref<Transform> sparkle = sparkles()[0];
  EXPECT_EQ(sparkle->Parent().Get(), &install) << "on the spot, where the look lands";
  EXPECT_TRUE(sparkle->GetObject().IsActiveInHierarchy());
  const float time = sparkle->GetObject().GetComponent<ChangeObjectEffect>()->GetSpawnedTime();
  ASSERT_GT(time, 0.5f);

  // Put out of sight midway, it stops counting; shown again, it has its whole time once more.
  RunSeconds(time / 2);
  sparkle->GetObject().SetActive(false);
  RunSeconds(time);
  EXPECT_EQ(sparkles().size(), 1u) << "a hidden sparkle is not given back";
  sparkle->GetObject().SetActive(true);
  RunSeconds(time - 0.1f);
  EXPECT_EQ(sparkles().size(), 1u);
  RunSeconds(0.2);
  EXPECT_TRUE(sparkles().empty());
  EXPECT_FALSE(sparkle->GetObject().IsActiveSelf());
  EXPECT_EQ(pools.IdleCount(Sparkle), 1);

  // The next look takes the same one from the pool.
  Changes().SetChangeableInfo(2);
  ASSERT_EQ(sparkles().size(), 1u);
  EXPECT_EQ(sparkles()[0], sparkle);
  EXPECT_EQ(pools.IdleCount(Sparkle), 0);
  RunSeconds(time + 0.1f);

  // A look set up from the save, as at the map's start, comes without one.
  Changes().ApplyChange(ChangeableObjData(Changes().GetCurrentData()->Key, 1), true);
  RunSeconds(0.1);
  EXPECT_TRUE(sparkles().empty());

  Changes().CancelChange();
  RunSeconds(0.1);
  EXPECT_TRUE(sparkles().empty()) << "a cancel puts the look back quietly";
}

// A placed look flashes once, and a cancelled one does not.
TEST_F(DecorationSpotsTest, APlacedLookFlashesOnce) {
  const auto planter = Spot(0);
  const auto& renderer = planter->changeableChildDatas[0].spriteRenderer;
  Changes().TryChange(planter, false);
  Changes().SetChangeableInfo(1);
  Changes().CancelChange();
  RunFrames(2);
  EXPECT_EQ(renderer->FlashAmount(), 0);

  Changes().TryChange(planter, false);
  Changes().SetChangeableInfo(1);
  Changes().Change();
  RunFrames(2);
  EXPECT_GT(renderer->FlashAmount(), 0.5f);
  RunSeconds(1.5);
  EXPECT_EQ(renderer->FlashAmount(), 0);
}

TEST_F(DecorationSpotsTest, TheChooserKeepsItsLooksAndButtonsInsideItsFrameAndBelowItsTitle) {
  Changes().TryChange(Spot(0), false);
  RunSeconds(0.5);
  Changes().SetChangeableInfo(2);  // a chosen look stands out larger
  RunSeconds(1);
  const Rect frame = Get<Transform>("ChangeObject/Panel")->WorldRect();
  const Rect title = Get<Transform>("ChangeObject/Panel/Title")->WorldRect();
  for (const char* path : {"Looks/Look0", "Looks/Look1", "Looks/Look2", "Panel/Body/Cancel", "Panel/Body/Confirm"}) {
    const Rect box = Get<Transform>(path)->WorldRect();
    const Rect inside = frame.Intersection(box);
    EXPECT_TRUE(inside.width == box.width && inside.height == box.height) << path;
    EXPECT_FALSE(title.Overlaps(box)) << path;
  }
}

TEST_F(DecorationSpotsTest, TheTestersLookOfGlovesShowsOnlyBehindTheGateAndLeavesTheMapAlone) {
  const auto popup = UIViewController::GetView<ChangeObjectPopup>(ViewDB::ChangeObject, false);
  const std::string look = LookOf(Spot(0));
  popup->Test_Show();
  RunSeconds(1);
  EXPECT_FALSE(PopupShown());
  Configs::Current().EnableDebugGUI = true;
  popup->Test_Show();
  RunSeconds(1);
  ASSERT_TRUE(PopupShown());
  EXPECT_TRUE(Get<Transform>("Flowers/Flower0")->GetObject().IsActiveInHierarchy());
  EXPECT_FALSE(Get<Transform>("Flowers/Flower1")->GetObject().IsActiveInHierarchy());
  EXPECT_FALSE(Get<Transform>("Looks")->GetObject().IsActiveInHierarchy());
  EXPECT_EQ(Get<Text>("Flower0/Count/Text")->GetText(), "<color=#b72f2f>0</color>/3") << "none held of the three";
  RunScript("tap Flower0\nwait 0.5\ntap Panel/Body/Cancel\nwait 1");
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(LookOf(Spot(0)), look) << "no spot stood behind the tool";
  Configs::Current().EnableDebugGUI = false;
}

TEST_F(DecorationSpotsTest, ALookThatIsNotOwnedCannotBeConfirmed) {
  User().LobbyObjectData->LobbyObjects.Remove("Deco_Hall_Planter_Lavender");
  Changes().TryChange(Spot(0), false);
  Changes().SetChangeableInfo(1);
  EXPECT_FALSE(Changes().CanChange());
  Changes().SetChangeableInfo(0);
  EXPECT_TRUE(Changes().CanChange());
  Changes().CancelChange();
}

TEST_F(DecorationSpotsTest, ASpotWithTooFewLooksOrNoOptionsSaysSoInTheLog) {
  const auto planter = Spot(0);
  // Three looks for everyone, five that the seasonal events give and the season pass's crown.
  planter->TryChange(9, true);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(
                                "ChangeablePressInteractionObj ChildImageDatas TryChange Failed 9 <= 9")));
  EXPECT_EQ(Changes().GetChangeableCount(ChangeableType::DecoPool_Tree), 0);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("DecoPool_Tree] does not exist")));
  EXPECT_EQ(Changes().GetChangeableCount(planter.Get()), 3);
}

TEST_F(DecorationSpotsTest, AnOwnedDecorationGoesOnItsSpotOnlyOnceTheSpotIsOpen) {
  LobbyObjectController& decorations = *LobbyObjectController::Instance();
  EXPECT_TRUE(decorations.StartChange("Deco_Hall_Planter_Sunflowers"));
  EXPECT_EQ(LookOf(Spot(0)), "lobby_decor/planter_sunflowers");
  EXPECT_TRUE(decorations.IsCurrentSelected("Deco_Hall_Planter_Sunflowers"));
  EXPECT_FALSE(decorations.StartChange("Deco_Hall_Menu_Lightbox")) << "the menu stand waits for task 1030";
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 1), nullptr);

  // Offered elsewhere (a shop, a reward), a decoration for an open spot opens the chooser on it.
  bool finished = false;
  decorations
      .TrySetLobbyObject(LobbyObjectController::IsLobbyObject("Deco_Hall_Planter_Geraniums"),
                         {this, [&] { finished = true; }}, {})
      .Forget();
  RunSeconds(0.5);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0)->DataKey, "Deco_Hall_Planter_Geraniums");
  EXPECT_FALSE(finished) << "not before the chooser closes";
  Changes().SetChangeableInfo(0);
  Changes().Change();
  RunSeconds(0.5);
  EXPECT_TRUE(finished);
  EXPECT_EQ(LookOf(Spot(0)), "lobby_decor/planter_geraniums");
  // The chooser saves the spot's kind and the look, and the decoration still counts as the one standing there.
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0)->DataKey, "DecoPool_Flowers");
  EXPECT_TRUE(decorations.IsCurrentSelected("Deco_Hall_Planter_Geraniums"));
  EXPECT_FALSE(decorations.IsCurrentSelected("Deco_Hall_Planter_Sunflowers"));
}

TEST_F(DecorationSpotsTest, ADecorationForAClosedSpotSaysWhyItWaitsAndTakesTheSpotOnceItsTaskIsDone) {
  constexpr const char* Lightbox = "Deco_Hall_Menu_Lightbox";
  LobbyObjectController& decorations = *LobbyObjectController::Instance();
  User().LobbyObjectData->AddObject(Lightbox);
  bool finished = false;
  decorations.TrySetLobbyObject(LobbyObjectController::IsLobbyObject(Lightbox), {this, [&] { finished = true; }}, {})
      .Forget();
  RunSeconds(1);
  EXPECT_TRUE(DialogueController::IsProgress()) << "the player hears that the stand waits for its corner";
  for (int taps = 0; taps < 40 && DialogueController::IsProgress(); ++taps) {
    FullDialogueView::Instance()->OnClickDialogue();
    RunSeconds(0.3);
  }
  RunSeconds(0.5);
  EXPECT_TRUE(finished);
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 1), nullptr) << "the spot is still closed";
  EXPECT_FALSE(PopupShown());

  QuestController::Instance()->CompleteQuest_Force(1030);
  for (int i = 0; i < 30 && !PopupShown(); ++i) {
    if (DialogueController::IsProgress()) FullDialogueView::Instance()->OnClickDialogue();
    RunSeconds(0.5);
  }
  ASSERT_NE(User().MapData->GetChangeable("CH_Hall", 1), nullptr);
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 1)->DataKey, Lightbox);
  EXPECT_TRUE(PopupShown()) << "its chooser opens on the spot";
}

// A decoration owned while its spot is closed takes the spot in a later visit of the lobby, once the spot's task is
// done, though nothing offers it again.
TEST_F(DecorationSpotsTest, AnOwnedDecorationWaitingForItsSpotTakesItInALaterVisit) {
  constexpr const char* Lightbox = "Deco_Hall_Menu_Lightbox";
  User().LobbyObjectData->AddObject(Lightbox);
  ASSERT_TRUE(UserProfileSaveController::Instance()->Save(true));
  OpenGameScene("");
  RunSeconds(1);
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 1), nullptr);
  QuestController::Instance()->CompleteQuest_Force(1030);
  for (int i = 0; i < 30 && !PopupShown(); ++i) {
    if (DialogueController::IsProgress()) FullDialogueView::Instance()->OnClickDialogue();
    RunSeconds(0.5);
  }
  ASSERT_NE(User().MapData->GetChangeable("CH_Hall", 1), nullptr);
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 1)->DataKey, Lightbox);
  EXPECT_TRUE(PopupShown());
}

// Offered while the player is on a board: an open spot takes it at once and its chooser waits for another time; a
// closed spot's word waits for the lobby.
TEST_F(DecorationSpotsTest, OfferedOnTheBoardAnOpenSpotTakesItSilentlyAndAClosedOnesWordWaitsForTheLobby) {
  constexpr const char* Lightbox = "Deco_Hall_Menu_Lightbox";
  LobbyObjectController& decorations = *LobbyObjectController::Instance();
  User().LobbyObjectData->AddObject(Lightbox);
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  ASSERT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame);

  int finished = 0;
  decorations
      .TrySetLobbyObject(LobbyObjectController::IsLobbyObject("Deco_Hall_Planter_Geraniums"),
                         {this, [&] { ++finished; }}, {})
      .Forget();
  RunSeconds(0.5);
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0)->DataKey, "Deco_Hall_Planter_Geraniums");
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(finished, 1);

  decorations.TrySetLobbyObject(LobbyObjectController::IsLobbyObject(Lightbox), {this, [&] { ++finished; }}, {})
      .Forget();
  RunSeconds(1);
  EXPECT_FALSE(DialogueController::IsProgress()) << "not on the board";
  EXPECT_EQ(finished, 1);
  ScreenController::Instance()->TransitionForce(ScreenState::Lobby);
  RunSeconds(2);
  EXPECT_TRUE(DialogueController::IsProgress()) << "back in the lobby, the player hears why the stand waits";
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(CameraController::Main()->GetTarget()->Position(), Spot(1)->GetTransform().Position()) << "and sees it";
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 1), nullptr) << "the spot is still closed";
}

// The egg hunt's arch goes up on the café's door with its effect, in the camera's view; one not owned is not shown.
TEST_F(DecorationSpotsTest, AnOwnedDecorationsPlacementIsShownAgainWithItsEffect) {
  constexpr const char* Gate = "Default_FrontGate_CustomBase";
  LobbyObjectController& decorations = *LobbyObjectController::Instance();
  decorations.ShowChangeEffect(Gate);
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 2), nullptr) << "not the player's";
  EXPECT_EQ(LookOf(Spot(2)), "");

  User().LobbyObjectData->AddObject(Gate);
  decorations.ShowChangeEffect(Gate);
  ASSERT_NE(User().MapData->GetChangeable("CH_Hall", 2), nullptr);
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 2)->DataKey, Gate);
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 2)->ImageIndex, 0);
  EXPECT_EQ(CameraController::Main()->GetTarget()->Position(), Spot(2)->GetTransform().Position());
  RunSeconds(3);
  EXPECT_EQ(LookOf(Spot(2)), "lobby_decor/easter_gate");
}

TEST_F(DecorationSpotsTest, ALookThatBringsAnOwnedDecorationOfAnotherKindCountsItPlacedOnce) {
  // The lavender barrel's look is made to bring the lighthouse's bench along; the iron bench is second in its row, as
  // the lavender is in the planter's.
  auto& objects = *User().LobbyObjectData;
  objects.AddObject("Deco_Lighthouse_Bench_Iron");
  const auto planter = Spot(0);
  ChangeableChildAdditionalData bench;
  bench.changeableType = ChangeableType::DecoFountain_Bench;
  planter->changeableChildDatas[0].imageDatas[1].additionalDatas.push_back(bench);
  EXPECT_THAT(ChangeObjectPopup::TryGetAdditionalDialogues("Deco_Hall_Planter_Lavender", 1),
              testing::ElementsAre("DecoFountain_Bench"));
  EXPECT_TRUE(ChangeObjectPopup::TryGetAdditionalDialogues("Deco_Hall_Planter_Geraniums", 0).empty());
  EXPECT_TRUE(ChangeObjectPopup::TryGetAdditionalDialogues("Deco_Hall_Planter_Lavender", 7).empty()) << "no such look";
  EXPECT_TRUE(ChangeObjectPopup::TryGetAdditionalDialogues("Nothing", 1).empty());

  Changes().TryChange(planter, false);
  RunSeconds(0.5);
  ChangeObjectPopup& popup = *UIView::FindVisible("ChangeObject")->GetComponent<ChangeObjectPopup>();
  popup.OnClick(*std::ranges::find(popup.Datas(), "Deco_Hall_Planter_Lavender", &ChangeObjectData::ObjectKey));
  Changes().Change();
  RunSeconds(0.5);
  EXPECT_TRUE(objects.IsEverChosenObject("Deco_Hall_Planter_Lavender"));
  EXPECT_TRUE(objects.IsEverChosenObject("Deco_Lighthouse_Bench_Iron")) << "placed along with the look";
  EXPECT_FALSE(objects.IsEverChosenObject("Deco_Lighthouse_Bench_Wood")) << "not owned, and another look";
  planter->changeableChildDatas[0].imageDatas[1].additionalDatas.clear();
}

// The planter's lavender look is made to bring the iron bench along, and the bench is given the planter for its
// spot: the planter's own row does not list it, so it is reached through that look, under the bench's own task 1150.
class CompanionDecorationTest : public DecorationSpotsTest {
 protected:
  CompanionDecorationTest() {
    GameData::Load(R"({"ChangeableObject": [
      {"Key": "DecoPool_Flowers", "NeedLobbyObjects": ["Deco_Hall_Planter_Geraniums", "Deco_Hall_Planter_Lavender",
        "Deco_Hall_Planter_Sunflowers", "Deco_Event_Pine"], "ShowAlways": [1, 1, 1, 0], "NeedCompleteQuest": [1010]},
      {"Key": "DecoFountain_Bench", "NeedLobbyObjects": ["Deco_Lighthouse_Bench_Wood", "Deco_Lighthouse_Bench_Iron"],
        "ShowAlways": [1, 1], "NeedCompleteQuest": [1150]}],
      "LobbyObject": [
      {"Key": "Deco_Hall_Planter_Geraniums", "MapArea": "CH_Hall", "ChangeableIndex": 0},
      {"Key": "Deco_Hall_Planter_Lavender", "MapArea": "CH_Hall", "ChangeableIndex": 0},
      {"Key": "Deco_Hall_Planter_Sunflowers", "MapArea": "CH_Hall", "ChangeableIndex": 0},
      {"Key": "Deco_Event_Pine", "MapArea": "CH_Hall", "ChangeableIndex": 0},
      {"Key": "Deco_Lighthouse_Bench_Iron", "MapArea": "CH_Hall", "ChangeableIndex": 0}]})");
    ChangeableChildAdditionalData bench;
    bench.changeableType = ChangeableType::DecoFountain_Bench;
    Spot(0)->changeableChildDatas[0].imageDatas[1].additionalDatas.push_back(bench);
    User().LobbyObjectData->AddObject(Bench);
  }
  static constexpr const char* Bench = "Deco_Lighthouse_Bench_Iron";
  static constexpr const char* Lavender = "lobby_decor/planter_lavender";
};

TEST_F(CompanionDecorationTest, ItIsPreviewedAndPlacedThroughTheLookThatBringsIt) {
  LobbyObjectController& decorations = *LobbyObjectController::Instance();
  EXPECT_TRUE(Changes().PreviewOnSpots({Bench}));
  EXPECT_EQ(LookOf(Spot(0)), "") << "its own task is not done";
  EXPECT_FALSE(decorations.StartChange(Bench));

  User().Quest->Completed.Add(1150);
  EXPECT_TRUE(Changes().PreviewOnSpots({Bench}));
  EXPECT_EQ(LookOf(Spot(0)), Lavender);
  Changes().EndPreview();
  EXPECT_EQ(LookOf(Spot(0)), "");
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0), nullptr) << "a preview saves nothing";

  EXPECT_FALSE(decorations.StartChange(Bench)) << "the planter's event look is not owned";
  User().LobbyObjectData->AddObject("Deco_Event_Pine");
  EXPECT_TRUE(decorations.StartChange(Bench));
  const ChangeableObjData* saved = User().MapData->GetChangeable("CH_Hall", 0);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->DataKey, Bench);
  EXPECT_EQ(saved->ImageIndex, 1);
  EXPECT_EQ(LookOf(Spot(0)), Lavender);
}

// A preview is of something the player may not have yet: the look that brings it shows it all the same.
TEST_F(CompanionDecorationTest, APreviewShowsItAlongWithItsLookBeforeItIsOwned) {
  const Ref<SceneObject> piece = SceneObject::Create("BenchPiece", &Spot(0)->GetTransform());
  Spot(0)->changeableChildDatas[0].imageDatas[1].additionalDatas.back().goList.push_back(piece);
  // The bench's row asks for both benches: the wooden one is owned, the iron one only previewed.
  User().LobbyObjectData->LobbyObjects.Remove(Bench);
  User().LobbyObjectData->AddObject("Deco_Lighthouse_Bench_Wood");
  User().Quest->Completed.Add(1150);
  ASSERT_TRUE(Changes().PreviewOnSpots({Bench}));
  EXPECT_EQ(LookOf(Spot(0)), Lavender);
  EXPECT_TRUE(piece->IsActiveSelf());
  Changes().EndPreview();
  EXPECT_FALSE(piece->IsActiveSelf());
}

TEST_F(CompanionDecorationTest, OfferedWithoutTheLookThatBringsItItSaysSoAndPlacesNothing) {
  LobbyObjectController& decorations = *LobbyObjectController::Instance();
  User().LobbyObjectData->LobbyObjects.Remove("Deco_Hall_Planter_Lavender");
  int failed = 0, finished = 0;
  const auto offer = [&] {
    decorations
        .TrySetLobbyObject(LobbyObjectController::IsLobbyObject(Bench), {this, [&] { ++finished; }},
                           {this, [&] { ++failed; }})
        .Forget();
    RunSeconds(0.5);
  };
  offer();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0), nullptr);
  EXPECT_FALSE(PopupShown());
  std::string toasted;
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>())
    toasted += text->PlainText();
  EXPECT_THAT(toasted, testing::HasSubstr("Get that one first"));
  EXPECT_EQ(CameraController::Main()->GetTarget()->Position(),
            Spot(0)->GetTransform().Position() + Vector3(0, -2.5f, 0))
      << "the spot shows above the notice";

  User().LobbyObjectData->AddObject("Deco_Hall_Planter_Lavender");
  offer();
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0)->DataKey, Bench);
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0)->ImageIndex, 1);
  EXPECT_EQ(failed, 1);
}

/// The planter's lavender, with a word of the gardener's at its first placement.
class FirstDecorationTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    constexpr const char* Path = "tables/ChangeableObject.json";
    std::string table = ContentFiles::Read(Path);
    const std::string row = R"({"Key": "DecoPool_Flowers")";
    table.insert(table.find(row) + row.size(), R"(, "AfterFirstSetDialogue": [0, 3760098])");
    AddFile(Path, table);
    OpenGameScene(Profile);
    RunSeconds(1);
  }
  static void Place(const std::string& key) {
    ChangeObjectController& changes = *ChangeObjectController::Instance();
    changes.TryChange(SceneGame::Instance()->mapManager->GetChangeable("CH_Hall", 0), false);
    RunSeconds(0.5);
    ChangeObjectPopup& popup = *UIView::FindVisible("ChangeObject")->GetComponent<ChangeObjectPopup>();
    popup.OnClick(*std::ranges::find(popup.Datas(), key, &ChangeObjectData::ObjectKey));
    changes.Change();
    RunSeconds(1);
  }
};

TEST_F(FirstDecorationTest, ADecorationSpeaksAtItsFirstPlacementOnly) {
  Place("Deco_Hall_Planter_Geraniums");
  EXPECT_FALSE(DialogueController::IsProgress()) << "a look with no word";
  Place("Deco_Hall_Planter_Lavender");
  EXPECT_TRUE(DialogueController::IsProgress());
  for (int taps = 0; taps < 40 && DialogueController::IsProgress(); ++taps) {
    FullDialogueView::Instance()->OnClickDialogue();
    RunSeconds(0.3);
  }
  ASSERT_FALSE(DialogueController::IsProgress());
  Place("Deco_Hall_Planter_Geraniums");
  Place("Deco_Hall_Planter_Lavender");
  EXPECT_FALSE(DialogueController::IsProgress()) << "said once";
  EXPECT_TRUE(User().LobbyObjectData->IsEverChosenObject("Deco_Hall_Planter_Lavender"));
}

// The terrace's flower bed once the garden has opened: tulips, sunflowers or roses, grown four hours after planting.
class GrowingBedTest : public DecorationSpotsTest {
 protected:
  GrowingBedTest() {
    User().Quest->Completed.Add(2250);
    RunFrames(2);
  }
  static Ref<ChangeablePressInteractionObj> Bed() { return Map().GetChangeable("CH_Terrace", 2); }
  static const ChangeableObjData& Saved() { return *User().MapData->GetChangeable("CH_Terrace", 2); }
  static bool AfterQuestOpen() { return CustomQuestController::Instance()->IsOpenedQuest(9101, "CH_Terrace", 2); }
};

// A bed grows on the game's clock: its grown look comes at the first tick past its hours, with its follow-up task,
// and from then on it cannot be pressed. Brought back later, it shows its grown look at once.
TEST_F(GrowingBedTest, ABedGrowsAtTheFirstTickPastItsHoursAndComesBackGrown) {
  User().MapData->SetChangeable("CH_Terrace", 2, "Flowers_0", 1);
  Bed()->TryChange(Saved(), false);
  EXPECT_EQ(LookOf(Bed()), "lobby_decor/bed_sunflowers");
  EXPECT_TRUE(Bed()->interactableFunc());
  Clock::Set(Clock::Now().AddHours(4).AddSeconds(-30));
  RunSeconds(2);
  EXPECT_EQ(LookOf(Bed()), "lobby_decor/bed_sunflowers") << "not yet";
  EXPECT_FALSE(AfterQuestOpen());
  const std::string grownFX =
      ChangeObjectController::GetAfterFX(*GameData::Find<GameData::ChangeableObjectData>("Flowers_0"), 1);
  const auto sparkles = [&grownFX] { return UIPoolsManager::Instance()->GetSpawnedItems(grownFX); };
  ASSERT_TRUE(sparkles().empty());
  Clock::Set(Clock::Now().AddSeconds(60));
  RunSeconds(1.1f);
  EXPECT_EQ(LookOf(Bed()), "lobby_decor/bed_sunflowers_grown") << "within a second of its end";
  ASSERT_EQ(sparkles().size(), 1u) << "its end effect";
  EXPECT_EQ(sparkles()[0]->Parent().Get(), &Bed()->GetTransform());
  EXPECT_TRUE(AfterQuestOpen());
  EXPECT_FALSE(Bed()->interactableFunc()) << "grown, it waits for its task";

  ASSERT_TRUE(UserProfileSaveController::Instance()->Save(true));
  OpenGameScene("");
  RunFrames(2);
  EXPECT_EQ(LookOf(Bed()), "lobby_decor/bed_sunflowers_grown") << "at the next start, at once";
  EXPECT_TRUE(sparkles().empty()) << "without the end effect";
  EXPECT_TRUE(AfterQuestOpen()) << "and its task with it";
}

// A saved look the bed does not have leaves its default picture on show, and its hours still run: when they are up
// the grown look is tried for that same look, which the bed lacks, and its task opens.
TEST_F(GrowingBedTest, ASavedLookTheBedLacksShowsItsDefaultPictureAndItsHoursStillRun) {
  auto& row = const_cast<GameData::ChangeableObjectData&>(*GameData::Find<GameData::ChangeableObjectData>("Flowers_0"));
  row.ItemDurations = {4, 4, 4, 4};
  User().MapData->SetChangeable("CH_Terrace", 2, "Flowers_0", 3);
  Bed()->TryChange(Saved(), false);
  EXPECT_EQ(Bed()->currentIndex, -1);
  EXPECT_TRUE(Bed()->changeableChildDatas[0].spriteRenderer->IsEnabled());
  EXPECT_FALSE(MarkShown(Bed()));
  Clock::Set(Clock::Now().AddHours(4).AddSeconds(30));
  RunSeconds(2);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("TryChange Failed 3 <= 3")));
  EXPECT_TRUE(AfterQuestOpen());
}

// A tap on a growing bed ends its wait for the grown look; the next start of the map arms it again.
TEST_F(GrowingBedTest, ATapOnAGrowingBedStopsItsGrowthUntilTheMapStartsAgain) {
  User().MapData->SetChangeable("CH_Terrace", 2, "Flowers_0", 1);
  Bed()->TryChange(Saved(), false);
  Bed()->onClicked();
  RunSeconds(0.1);
  static_cast<IPressHandler&>(*Bed()).OnPointerClick(PointerEvent{});  // the finger lifts
  Clock::Set(Clock::Now().AddHours(4).AddSeconds(30));
  RunSeconds(2);
  EXPECT_EQ(LookOf(Bed()), "lobby_decor/bed_sunflowers") << "no longer waiting";
  EXPECT_FALSE(AfterQuestOpen());
  ASSERT_TRUE(UserProfileSaveController::Instance()->Save(true));
  OpenGameScene("");
  RunFrames(2);
  EXPECT_EQ(LookOf(Bed()), "lobby_decor/bed_sunflowers_grown");
}

// A grown look whose picture is found nowhere is reported, and the change is not told.
TEST_F(GrowingBedTest, AGrownLookWithoutAPictureIsReportedAndNotTold) {
  std::vector<ChangeLobbyObjectMsg> told;
  const Disposable listening = MessageBroker::Receive<ChangeLobbyObjectMsg>().Subscribe(
      [&](const ChangeLobbyObjectMsg& m) { told.push_back(m); });
  Bed()->changeableChildDatas[0].imageDatas[1].spriteAfter = {};
  Bed()->TryChangeAfter(1, "no_such_picture");
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre("ChangeablePressInteractionObj TryChange Failed no_such_picture is null"));
  EXPECT_TRUE(told.empty());
  Bed()->TryChangeAfter(1, "");
  TakeErrors();
  Bed()->changeableChildDatas[0].imageDatas[1].spriteAfter = Sprite::Get("lobby_decor/bed_sunflowers_grown");
  Bed()->TryChangeAfter(1, "");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].AreaKey, "CH_Terrace");
  EXPECT_EQ(told[0].ObjIndex, 2);
  EXPECT_EQ(told[0].DataKey, "Flowers_0");
  EXPECT_EQ(told[0].DataIndex, 1);
}

// A record without a key hides the parts; a planted look that is taken away leaves the bed to its mark.
TEST_F(GrowingBedTest, AnEmptyRecordHidesTheBedAndTheDefaultLookShowsItsMark) {
  Bed()->TryChange(ChangeableObjData{}, false);
  EXPECT_FALSE(Bed()->changeableChildDatas[0].spriteRenderer->IsEnabled());
  Bed()->TryChange(1, true);
  EXPECT_FALSE(MarkShown(Bed()));
  Bed()->Rollback(true);
  EXPECT_EQ(Bed()->currentIndex, -1);
  EXPECT_TRUE(MarkShown(Bed())) << "an empty bed asks to be planted";

  // Its task done, the flowers dip, swell and fade up and away, and the bed asks for new ones at once.
  Bed()->TryChange(1, true);
  RunSeconds(1);
  const Ref<Transform> part = &Bed()->changeableChildDatas[0].spriteRenderer->GetTransform();
  const float scale = part->LocalScale().x, y = part->LocalPosition().y;
  Bed()->SetChangeableItemOff();
  EXPECT_TRUE(MarkShown(Bed()));
  RunSeconds(0.3);
  EXPECT_EQ(LookOf(Bed()), "lobby_decor/bed_sunflowers") << "still dipping";
  EXPECT_LT(part->LocalScale().x, scale * 0.8f);
  EXPECT_NEAR(part->LocalPosition().y, y, 0.01f);
  RunSeconds(0.4);
  EXPECT_GT(part->LocalPosition().y, y + 0.1f) << "rising";
  EXPECT_LT(Bed()->changeableChildDatas[0].spriteRenderer->GetColor().a, 1) << "and fading";
  RunSeconds(0.6);
  EXPECT_EQ(LookOf(Bed()), "");
  EXPECT_FLOAT_EQ(Bed()->changeableChildDatas[0].spriteRenderer->GetColor().a, 1);

  // A season's plant corner asks for its plant even where its picture has a default of its own.
  User().Quest->Completed.Add(72660);
  const Ref<SceneObject> corner = Spawn(R"(<Object name="Corner">
      <ChangeablePressInteractionObj mapArea="Nowhere" dataType="BotanicalGarden_Plant_0" Go_CanChangeables="@Mark">
        <changeableChildDatas><Item spriteRenderer="@Look:SpriteRenderer"><imageDatas><Item image="lobby_decor/plant_lotus"/></imageDatas></Item></changeableChildDatas>
      </ChangeablePressInteractionObj>
      <Object name="Look"><SpriteRenderer Sprite="lobby_decor/mark"/></Object><Object name="Mark" active="false"/></Object>)");
  RunFrames();
  const auto plant = corner->GetComponent<ChangeablePressInteractionObj>();
  plant->Rollback(true);
  EXPECT_TRUE(MarkShown(plant));
}

TEST(DecorationAfterLooks, AnUnsetOrMissingEntryFallsBackToTheFirst) {
  GameData::ChangeableObjectData record;
  record.DefaultAfterImages = {"rose_grown", "0"};
  record.AfterCustomQuest = {0, 7};
  EXPECT_EQ(ChangeObjectController::GetAfterImage(record, 0), "rose_grown");
  EXPECT_EQ(ChangeObjectController::GetAfterImage(record, 1), "rose_grown") << "\"0\" is unset";
  EXPECT_EQ(ChangeObjectController::GetAfterImage(record, 5), "rose_grown") << "outside the list";
  EXPECT_EQ(ChangeObjectController::GetAfterFX(record, 0), "") << "an empty list gives nothing";
  EXPECT_EQ(ChangeObjectController::GetAfterCustomQuest(record, 1), 7);
  EXPECT_EQ(ChangeObjectController::GetAfterCustomQuest(record, 0), 0) << "the first entry, unset as it is";
}

TEST_F(DecorationSpotsTest, TheLessonsChooserBringsTulipsSpeaksTwoLinesAndEndsWithADialogue) {
  const int tulips = ItemDataUtils::GetTotalUsableItemCount(ItemType::hua_yujinxiang_04);
  Changes().TryChange(Spot(0), true);
  RunSeconds(0.5);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(ItemDataUtils::GetTotalUsableItemCount(ItemType::hua_yujinxiang_04), tulips + 2);

  ChangeObjectPopup& popup = *UIView::FindVisible("ChangeObject")->GetComponent<ChangeObjectPopup>();
  const auto guide = [] { return Get<Text>("ChangeObject/Guide/Text")->GetText(); };
  const Ref<Transform> guideFrame = popup.GetTransform().Find("Guide");
  const Ref<SceneObject> frame = guideFrame ? Ref<SceneObject>(&guideFrame->GetObject()) : Ref<SceneObject>();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->IsActiveSelf()) << "the lesson's chooser speaks by itself";
  RunSeconds(10);
  EXPECT_EQ(guide(), Localization::Find("TUTORIAL_ChangeObject1").value_or("?")) << "the second line waits for a tap";
  Tap({0, 700});
  RunSeconds(10);
  EXPECT_EQ(guide(), Localization::Find("TUTORIAL_ChangeObject2").value_or("?"));

  Changes().CancelChange();
  RunSeconds(1);
  EXPECT_TRUE(DialogueController::IsProgress()) << "the guide has a word on a change that was not kept";
  EXPECT_TRUE(DialogueController::Instance()->ShowsOnly(3760098, 1)) << "its word for a kept bed is another";

  Changes().TryChange(Spot(0), false);
  RunSeconds(0.5);
  EXPECT_FALSE(frame->IsActiveSelf()) << "an ordinary change finds no lesson's words";
  Changes().CancelChange();
}

// The lesson's chooser, its change kept, ends with the guide's word on the change.
TEST_F(DecorationSpotsTest, TheLessonsChooserKeptEndsWithTheGuidesWordOnTheChange) {
  Changes().TryChange(Spot(0), true);
  RunSeconds(0.5);
  ASSERT_TRUE(PopupShown());
  Changes().SetChangeableInfo(1);
  ASSERT_TRUE(Changes().CanChange());
  Changes().Change();
  RunSeconds(1);
  EXPECT_TRUE(DialogueController::Instance()->ShowsOnly(3760099, 1));
}

// The planting line asks for a hold on one bed of the player's own flower garden: that bed's tap gets through the
// line, the hold passes it and then opens the lesson's chooser; a hold on any other spot waits for the line.
TEST_F(DecorationSpotsTest, ThePlantingLinesBedTakesAHoldThroughTheLineAndOpensTheLessonsChooser) {
  const auto bed = Spot(0);
  const auto other = Spot(1);
  User().Quest->Completed.Add(1030);
  bed->mapArea = other->mapArea = "FlowerGardenCustom";
  bed->index = 31;
  other->index = 30;  // a bed of the same garden, not the lesson's
  EXPECT_FALSE(bed->interactableForceFunc()) << "no line, no forced tap";

  DialogueController::Instance()->StartDiaglogue(3760002, true).Forget();
  RunSeconds(1);
  const auto line = [] {
    const Ref<FullDialogueView> view = FullDialogueView::Instance();
    return view && view->IsShown() && view->CheckCurrentDialogue(3760002, 1);
  };
  ASSERT_TRUE(line());
  EXPECT_TRUE(bed->interactableForceFunc());
  EXPECT_FALSE(other->interactableForceFunc());
  const auto wide =
      Spawn("<Object name='Wide'><ChangeablePressCollider/></Object>")->GetComponent<ChangeablePressCollider>();
  EXPECT_FALSE(wide->interactableForceFunc()) << "a press area linked to nothing";
  wide->_changeablePressInteractionObj = bed;
  EXPECT_TRUE(wide->interactableForceFunc()) << "a press area of the bed gets through the line too";
  other->onClicked();
  RunSeconds(0.2 + 0.7 + 0.3);
  EXPECT_FALSE(PopupShown()) << "a hold elsewhere waits for the line";
  EXPECT_TRUE(line());

  const int tulips = ItemDataUtils::GetTotalUsableItemCount(ItemType::hua_yujinxiang_04);
  bed->onClicked();
  RunSeconds(0.2 + 0.5);
  EXPECT_TRUE(line()) << "a hold that is not over yet";
  RunSeconds(1.4);
  EXPECT_FALSE(line());
  EXPECT_FALSE(DialogueController::IsProgress()) << "the hold passed the line";
  ASSERT_TRUE(PopupShown());
  EXPECT_TRUE(Get<Transform>("ChangeObject/Guide")->GetObject().IsActiveSelf()) << "the chooser in its lesson form";
  EXPECT_EQ(ItemDataUtils::GetTotalUsableItemCount(ItemType::hua_yujinxiang_04), tulips + 2);
  EXPECT_FALSE(CameraController::Main()->HasPanStack("ChangeObjectTutorial"));
  EXPECT_FALSE(CameraController::Main()->HasPanStack("PressInteractionObj"));
  Changes().CancelChange();
}

TEST_F(DecorationSpotsTest, OtherSpotsWaitWhileTheChooserIsUp) {
  User().Quest->Completed.Add(1030);
  Changes().TryChange(Spot(0), false);
  RunSeconds(0.5);
  EXPECT_FALSE(Spot(1)->interactableFunc());
  Changes().CancelChange();
  RunSeconds(0.5);
  EXPECT_TRUE(Spot(1)->interactableFunc());
}

// A spot whose looks the player lacks takes the hold without its push effect or the camera's lock, and says so: the
// rare plant's corner shows no look the player has not grown.
TEST_F(DecorationSpotsTest, AHoldOnASpotThatOffersNothingSaysSoWithoutThePushEffect) {
  User().Quest->Completed.Add(72660);
  const auto planter = Map().GetChangeable("CH_Terrace", 3);
  ASSERT_TRUE(planter && planter->IsOpen());
  ASSERT_FALSE(planter->IsCanChange());
  CameraController& camera = *CameraController::Main();
  camera.MoveTo(Ref<Transform>(&planter->GetTransform()));
  RunSeconds(2);
  const Vector3 at = camera.WorldToScreenPoint(planter->GetTransform().Position() + Vector3(0, 0.8f, 0));
  Input::Post({.Kind = InputEvent::Type::Down, .Position = {at.x, at.y}});
  RunSeconds(0.5);
  EXPECT_TRUE(planter->onClick) << "the hold runs";
  EXPECT_TRUE(UIPoolsManager::Instance()->GetSpawnedItems("Flower_Change_Push").empty());
  EXPECT_FALSE(camera.HasPanStack("PressInteractionObj"));
  RunSeconds(0.5);
  Input::Post({.Kind = InputEvent::Type::Up, .Position = {at.x, at.y}});
  RunFrames(2);
  EXPECT_FALSE(PopupShown());
  std::string toasted;
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>())
    toasted += text->PlainText();
  EXPECT_THAT(toasted, testing::HasSubstr(AppUtils::TermFormat("ChangeObject_NoObject")));
}

TEST_F(DecorationSpotsTest, APressAreaOpensItsSpotsChooserAfterItsLongerHold) {
  const Ref<SceneObject> area = Spawn("<Object name='Wide'><ChangeablePressCollider/></Object>");
  const auto press = area->GetComponent<ChangeablePressCollider>();
  press->onClicked();
  RunSeconds(0.5);
  EXPECT_FALSE(PopupShown()) << "not linked: nothing to open";

  press->_changeablePressInteractionObj = Spot(0);
  EXPECT_TRUE(press->interactableFunc()) << "the spot's own test";
  press->onClicked();
  RunSeconds(0.2 + 0.9);
  EXPECT_FALSE(PopupShown()) << "a press area holds a full second";
  RunSeconds(0.2);
  EXPECT_TRUE(PopupShown());

  // While the story speaks, a hold through the press area opens nothing.
  Changes().CancelChange();
  RunSeconds(0.5);
  DialogueController::Instance()->StartDiaglogue(3760002, true).Forget();
  RunSeconds(1);
  ASSERT_TRUE(DialogueController::IsProgress());
  press->onClicked();
  RunSeconds(0.2 + 1.2);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(DialogueController::IsProgress());
}

// A spot's hold opens the chooser after a fifth of a second and seven tenths more; a finger lifted before that, in
// either part, opens nothing.
TEST_F(DecorationSpotsTest, ASpotsHoldOpensTheChooserOnlyWhenHeldToItsEnd) {
  User().Quest->Completed.Add(1030);
  const auto spot = Spot(0);
  const auto lift = [&spot] { static_cast<IPressHandler&>(*spot).OnPointerClick(PointerEvent{}); };
  for (const float lifted : {0.1f, 0.5f}) {
    spot->onClicked();
    RunSeconds(lifted);
    lift();
    RunSeconds(1.5);
    EXPECT_FALSE(PopupShown()) << "lifted at " << lifted;
  }
  spot->onClicked();
  RunSeconds(0.2 + 0.65);
  EXPECT_FALSE(PopupShown());
  RunSeconds(0.1);
  EXPECT_TRUE(PopupShown());
  Changes().CancelChange();
}

// Through the planting line, a press area of the lesson's bed takes the lesson's hold as the bed would.
TEST_F(DecorationSpotsTest, APressAreaOfTheLessonsBedTakesTheHoldThroughThePlantingLine) {
  const auto bed = Spot(0);
  User().Quest->Completed.Add(1030);
  bed->mapArea = "FlowerGardenCustom";
  bed->index = 31;
  DialogueController::Instance()->StartDiaglogue(3760002, true).Forget();
  RunSeconds(1);
  ASSERT_TRUE(FullDialogueView::Instance()->CheckCurrentDialogue(3760002, 1));
  const auto wide =
      Spawn("<Object name='Wide'><ChangeablePressCollider/></Object>")->GetComponent<ChangeablePressCollider>();
  wide->_changeablePressInteractionObj = bed;
  wide->onClicked();
  RunSeconds(0.2 + 1 + 0.8);
  EXPECT_FALSE(DialogueController::IsProgress()) << "the hold passed the line";
  ASSERT_TRUE(PopupShown());
  EXPECT_TRUE(Get<Transform>("ChangeObject/Guide")->GetObject().IsActiveSelf()) << "the chooser in its lesson form";
  Changes().CancelChange();
}

// A press area keeps its own yes to a change: through it, a spot that offers nothing gets no word of it, while the
// hold shows its push effect a unit above the finger under the camera's lock.
TEST_F(DecorationSpotsTest, APressAreaHoldsWithItsEffectAndSaysNothingForASpotThatOffersNothing) {
  User().Quest->Completed.Add(72660);
  const auto planter = Map().GetChangeable("CH_Terrace", 3);
  ASSERT_TRUE(planter && planter->IsOpen());
  ASSERT_FALSE(planter->IsCanChange());
  const Ref<SceneObject> area = Spawn("<Object name='Wide'><ChangeablePressCollider/></Object>");
  const auto press = area->GetComponent<ChangeablePressCollider>();
  press->_changeablePressInteractionObj = planter;
  press->onClicked();
  RunSeconds(0.5);
  const std::vector<Ref<Transform>> pushes = UIPoolsManager::Instance()->GetSpawnedItems("Flower_Change_Push");
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_TRUE(pushes[0]->IsChildOf(area->GetTransform()));
  // Pressed without a finger on the screen, its point is the screen's corner.
  EXPECT_NEAR(pushes[0]->Position().y, CameraController::Main()->GetCamera().ScreenToWorld(Vector3()).y + 1, 0.001f);
  EXPECT_TRUE(CameraController::Main()->HasPanStack("PressInteractionObj"));
  RunSeconds(1);
  EXPECT_FALSE(CameraController::Main()->HasPanStack("PressInteractionObj"));
  std::string toasted;
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>())
    toasted += text->PlainText();
  EXPECT_THAT(toasted, testing::Not(testing::HasSubstr(AppUtils::TermFormat("ChangeObject_NoObject"))));
  TakeErrors();
}

// The lighthouse bench reaches beyond its spot's round ground; its seat's collider takes the same hold.
class BenchSeatTest : public LobbyTest {
 protected:
  void Open(const std::string& completed) {
    OpenGameScene(R"({"Quest": {"Completed": [)" + completed + R"(]}, "LobbyObjectData": {"LobbyObjects": {
      "Deco_Lighthouse_Bench_Wood": {}, "Deco_Lighthouse_Bench_Iron": {}, "Deco_Lighthouse_Bench_Swing": {}}}})");
    RunSeconds(1);
    bench = SceneGame::Instance()->mapManager->GetChangeable("CH_Lighthouse", 0);
    CameraController& camera = *SceneGame::Instance()->cameraManager;
    camera.MoveTo(Ref<Transform>(&bench->GetTransform()));
    RunSeconds(2);
  }
  /// The seat's top corner, outside the spot's own circle.
  std::string HoldSeatCorner(double seconds) {
    const Vector3 corner = bench->GetTransform().Position() + Vector3(0.9f, 1.85f, 0);
    const Vector3 screen = SceneGame::Instance()->cameraManager->WorldToScreenPoint(corner);
    const Vector2 pixel = Display::ScreenToPixel({screen.x, screen.y});
    return RunScript(Format("hold {0},{1} {2}", static_cast<int>(pixel.x), static_cast<int>(pixel.y), seconds));
  }
  static bool ChooserOnBench() {
    const auto controller = ChangeObjectController::Instance();
    return UIView::FindVisible("ChangeObject") && controller->GetCurrentSpot() &&
           controller->GetCurrentSpot()->mapArea == "CH_Lighthouse";
  }

  Ref<ChangeablePressInteractionObj> bench;
};

TEST_F(BenchSeatTest, AHoldOnTheSeatOpensTheBenchsChooserOnceItsTaskIsDone) {
  Open("1010, 1150");
  ASSERT_TRUE(bench);
  HoldSeatCorner(0.5);
  RunSeconds(0.5);
  EXPECT_FALSE(ChooserOnBench()) << "lifted before the hold was long enough";
  HoldSeatCorner(1.2);
  RunSeconds(0.5);
  EXPECT_TRUE(ChooserOnBench());
  EXPECT_FALSE(CameraController::Main()->HasPanStack("PressInteractionObj")) << "the press lets the camera go";
}

TEST_F(BenchSeatTest, TheSeatOfABenchWhoseTaskIsOpenStillWaits) {
  Open("1010");
  HoldSeatCorner(1.2);
  RunSeconds(0.5);
  EXPECT_FALSE(ChooserOnBench());
}

// The rare plant's corner carries the botanic season's signpost while the season runs and its pass has not ended.
using DecorationSeasonTest = LobbyTest;

TEST_F(DecorationSeasonTest, TheRarePlantsSignpostStandsWhileTheSeasonIsOn) {
  OpenGameScene(R"({"PeriodicalEventLocal": {"EventKey": "Botanical_0", "LatestPlayingPassIndex": 1,
    "LatestPayingPassEndTime": "2027-01-15T23:59:59", "IsEventStarted": true, "CheckStart": true,
    "PassData": {"0": {"Index": 0}, "1": {"Index": 1}}}})");
  RunSeconds(1);
  const auto spot = SceneGame::Instance()->mapManager->GetChangeable("CH_Terrace", 3);
  const Ref<SceneObject> sign(&spot->GetTransform().Find("Season")->GetObject());
  EXPECT_TRUE(sign->IsActiveSelf());
  User().PeriodicalEventLocal->IsEventStarted = false;
  RunFrames(2);
  EXPECT_FALSE(sign->IsActiveSelf()) << "a season the player has not begun";
}

}  // namespace
