#include "lobby/guide/guide_hand_click.h"

#include "base/message_broker.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "events/board_events.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_dialog.h"
#include "lobby/guide/guide_hand_merge.h"
#include "lobby/story/dialogue_controller.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"

namespace {

using GuideHandTest = LobbyTest;

// The board's button gets its hand after an opening dialogue, once per lobby; the hand goes with the next view.
TEST_F(GuideHandTest, AnOpeningDialoguePointsAtTheBoardUntilAViewOpens) {
  OpenGameScene();
  RunSeconds(1);
  MessageBroker::Publish(DialogueFinish{10101});
  RunFrames(3);
  EXPECT_FALSE(GuideHandClick::IsShow());

  MessageBroker::Publish(DialogueFinish{101});
  RunFrames(3);
  ASSERT_TRUE(GuideHandClick::IsShow());
  EXPECT_TRUE(Get("GuideHandClick/Hand")->IsActiveInHierarchy());
  // Turned a hundred degrees, it slides from the button up and to the right.
  const Ref<Transform> hand = Get<Transform>("GuideHandClick/Hand");
  EXPECT_FLOAT_EQ(hand->LocalAngle(), 100);
  const Vector3 from = hand->Position();
  RunSeconds(0.5);
  EXPECT_GT(hand->Position().x, from.x);
  EXPECT_GT(hand->Position().y, from.y);

  UIViewController::ShowView(ViewDB::Quest);
  RunFrames(3);
  EXPECT_FALSE(GuideHandClick::IsShow());
  UIViewController::Instance()->HideAll();
  RunFrames(3);

  // Each step hints once.
  MessageBroker::Publish(DialogueFinish{101});
  RunFrames(3);
  EXPECT_FALSE(GuideHandClick::IsShow());
  MessageBroker::Publish(DialogueFinish{201});
  RunFrames(3);
  EXPECT_TRUE(GuideHandClick::IsShow());
}

// A dialogue that ends while the board's button is hidden points at it once it shows.
TEST_F(GuideHandTest, TheBoardsHandWaitsForItsButtonToShow) {
  OpenGameScene();
  RunSeconds(1);
  const Ref<SceneObject> button = Get("BoardButton");
  button->SetActive(false);
  MessageBroker::Publish(DialogueFinish{101});
  RunFrames(3);
  EXPECT_FALSE(GuideHandClick::IsShow());
  button->SetActive(true);
  RunFrames(3);
  EXPECT_TRUE(GuideHandClick::IsShow());
}

// A hidden target takes its hand with it.
TEST_F(GuideHandTest, TheHandGoesWhenItsTargetHides) {
  OpenGameScene();
  RunSeconds(1);
  const Ref<SceneObject> button = Get("BoardButton");
  GuideHandClick::Spawn(&button->GetTransform(), "mine");
  RunFrames(2);
  EXPECT_EQ(GuideHandClick::ShowId(), "mine");
  button->SetActive(false);
  RunFrames(2);
  EXPECT_FALSE(GuideHandClick::IsShow());
  EXPECT_EQ(GuideHandClick::ShowId(), "");
}

// Offsets are fractions of the screen unless told otherwise: a tenth and a sixth-and-a-bit of 1080 x 1920 are 108 and
// 288 points, the same as those numbers given as they stand.
TEST_F(GuideHandTest, OffsetsAreFractionsOfTheScreenUnlessGivenInPoints) {
  OpenGameScene();
  RunSeconds(1);
  const Ref<Transform> button = &Get("BoardButton")->GetTransform();
  const auto handAt = [&](float x, float y, bool inPoints) {
    GuideHandClick::Spawn(button, {}, x, y, 0, inPoints);
    RunFrames(3);
    return Get("GuideHandClick/Hand")->GetTransform().Position();
  };
  const Vector3 plain = handAt(0, 0, false);
  const Vector3 fractions = handAt(0.1f, 0.15f, false);
  const Vector3 points = handAt(108, 288, true);
  EXPECT_NEAR(fractions.x, points.x, 0.5f);
  EXPECT_NEAR(fractions.y, points.y, 0.5f);
  EXPECT_GT(fractions.x, plain.x);
  EXPECT_GT(fractions.y, plain.y);
}

// The first drag of an item, and the switch to the board, each take both hands away at once.
TEST_F(GuideHandTest, ADragOrAScreenChangeTakesBothHandsAway) {
  OpenGameScene();
  RunSeconds(1);
  const auto spawnBoth = [&] {
    GuideHandClick::Spawn(&Get("RegionalButton")->GetTransform(), "mine");
    GuideHandMerge::Spawn(&Get("RegionalButton")->GetTransform(), &Get("BoardButton")->GetTransform());
    RunFrames(3);
    ASSERT_TRUE(GuideHandClick::IsShow() && GuideHandMerge::IsShow());
  };
  spawnBoth();
  MessageBroker::Publish(ItemBeginMove{});
  RunFrames(2);
  EXPECT_FALSE(GuideHandClick::IsShow());
  EXPECT_FALSE(GuideHandMerge::IsShow());

  spawnBoth();
  RunScript("tap BoardButton\nwait 3");
  ASSERT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame);
  // The board's own lesson may point at once; the hand of before is gone.
  EXPECT_NE(GuideHandClick::ShowId(), "mine") << "the screen changed";
  EXPECT_FALSE(GuideHandMerge::IsShow()) << "the screen changed";
}

// Content without the hands' templates leaves the guide running without hands.
TEST_F(GuideHandTest, WithoutTheirTemplatesTheHandsAreSimplyNotShown) {
  for (const char* file : {"Tutorial/GuideHandClick.xml", "Tutorial/GuideHandMerge.xml"}) AddFile(file, "<Nothing/>");
  OpenGameScene();
  RunSeconds(1);
  EXPECT_FALSE(GuideHandClick::GetPrefab());
  const Ref<Transform> button = &Get("BoardButton")->GetTransform();
  GuideHandClick::Spawn(button, "mine");
  GuideHandMerge::Spawn(button, &Get("RegionalButton")->GetTransform());
  RunFrames(3);
  EXPECT_FALSE(GuideHandClick::IsShow());
  EXPECT_FALSE(GuideHandMerge::IsShow());
}

// The box that sends the player back to the lobby sits in the upper half, clear of the board; every other lies low.
TEST_F(GuideHandTest, TheWayBackToTheLobbyIsToldHighAndEveryOtherWordLow) {
  OpenGameScene();
  RunSeconds(1);
  const auto dialog = UIViewController::GetView<GuideDialog>(ViewDB::GuideDialog, true);
  ASSERT_TRUE(dialog);
  for (const auto& [term, upper] : {std::pair{"TUTORIAL_GoToLobby", true}, {"TUTORIAL_UnlockShopSale2", false}}) {
    dialog->Show(term, true);
    RunFrames(2);
    EXPECT_EQ(Get<Transform>("GuideDialog/Box")->LocalPosition().y > 0, upper) << term;
    EXPECT_EQ(GuideDialog::IsShownLow().Value(), !upper) << term;
  }
}

// Two words page through one box: each OK shows the next or, after the last, closes it, and is reported once.
TEST_F(GuideHandTest, TheGuidesBoxPagesThroughItsWordsAndReportsEachOk) {
  OpenGameScene();
  RunSeconds(1);
  const auto dialog = UIViewController::GetView<GuideDialog>(ViewDB::GuideDialog, true);
  ASSERT_TRUE(dialog);
  int oks = 0;
  const Disposable watch = dialog->ObservableClickOK().Subscribe([&oks] { ++oks; });
  dialog->Show(std::vector<std::string>{"TUTORIAL_GoToLobby", "TUTORIAL_UnlockShopSale2"});
  RunSeconds(1);
  const auto words = [] {
    Tween::KillOn(Get<Text>("GuideDialog/Box/Text"), true);
    return Get<Text>("GuideDialog/Box/Text")->GetText();
  };
  EXPECT_EQ(words(), AppUtils::TermFormat("TUTORIAL_GoToLobby"));
  Get<Button>("GuideDialog/Box/OK")->OnClick.Invoke();
  RunSeconds(1);
  EXPECT_EQ(oks, 1);
  EXPECT_TRUE(GuideDialog::IsShown().Value());
  EXPECT_EQ(words(), AppUtils::TermFormat("TUTORIAL_UnlockShopSale2"));
  Get<Button>("GuideDialog/Box/OK")->OnClick.Invoke();
  RunSeconds(1);
  EXPECT_EQ(oks, 2);
  EXPECT_FALSE(GuideDialog::IsShown().Value());
}

// A second point of the hand moves the hand that is out rather than bringing another; its owner shows after the frame.
TEST_F(GuideHandTest, ASecondPointMovesTheSameHandAndNamesItsOwnerAfterTheFrame) {
  OpenGameScene();
  RunSeconds(1);
  GuideHandClick::Spawn(&Get("RegionalButton")->GetTransform(), "first");
  RunFrames(3);
  const Ref<SceneObject> hand = Get("GuideHandClick");
  GuideHandClick::Spawn(&Get("BoardButton")->GetTransform(), "second");
  EXPECT_EQ(GuideHandClick::ShowId(), "first") << "until the frame ends";
  RunFrames(2);
  EXPECT_EQ(GuideHandClick::ShowId(), "second");
  EXPECT_EQ(Get("GuideHandClick"), hand) << "the same hand";
}

// A hand drawn in a template pulses as the guide's own does: down to 0.8 and back in half a second, then a rest.
TEST_F(GuideHandTest, ATemplatesHandPulsesLikeTheGuidesOwn) {
  OpenLobby();
  Spawn(R"(<Object name="Held"><GuideHandClickAnim Hand="@Hand"/><Object name="Hand"/></Object>)");
  const auto scale = [] { return Get<Transform>("Held/Hand")->LocalScale().x; };
  RunFrames(1);
  RunSeconds(0.25);
  EXPECT_NEAR(scale(), 0.8f, 0.03f);
  RunSeconds(0.25);
  EXPECT_NEAR(scale(), 1, 0.03f);
  RunSeconds(0.5);
  EXPECT_NEAR(scale(), 1, 1e-3) << "resting";
  RunSeconds(0.5);
  EXPECT_NEAR(scale(), 0.8f, 0.03f) << "and again";
}

// The empty backpack's notice goes by itself after two and a half seconds.
TEST_F(GuideHandTest, TheEmptyBackpacksNoticeGoesByItself) {
  OpenGameScene();
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::GuideDialogInventoryEmpty);
  RunSeconds(2);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::GuideDialogInventoryEmpty));
  RunSeconds(1.5);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::GuideDialogInventoryEmpty));
}

}  // namespace
