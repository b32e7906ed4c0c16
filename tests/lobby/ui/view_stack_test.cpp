/*
 * Runs the lobby's popup stack in an open game scene: tests spawn popups from markup, show and
 * hide them, and check the stack, the views, the HUD's counters, the lock on the map and the
 * buttons. Showing a stacked popup puts it on top, hides the one below unless that is of a kind
 * that stays in sight, and gives the HUD its TopUI mask; hiding it goes the other way. The stack
 * changes within the call, while fades and counters need time, so frames are run before those are
 * judged. Messages and waiting tasks are tested against the same pushes and pops.
 */
#include <functional>

#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/sound/config_audio_clips_runtime.h"
#include "engine/audio/audio.h"
#include "engine/content/resources.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/guide/guide_controller.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/dialogs/dialog_popup.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "lobby/ui/hud/top_hud_view.h"
#include "lobby/ui/upgrade/regional_upgrade_red_dot.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"
#include "views/view_preload.h"

namespace {

/// A popup that refuses to close while the test says so.
class RefusingPopup final : public BasePopup {
 public:
  bool CanHide() const override { return !refuse; }
  // True from the start, so the first tap already meets a refusal; the test clears it to let a
  // later tap through.
  bool refuse = true;
};

}  // namespace

// Makes the type known to the markup, where the test writes it as a tag. The macro stands at
// global scope, so the unnamed namespace is closed before it and opened again after it; the class
// can still be named here, as the members of an unnamed namespace are visible in the scope around
// it.
REGISTER_COMPONENT(RefusingPopup);

namespace {

// Gives each test an open lobby scene and its view controller. The helpers place their popups
// under the scene's own Canvas/Views, where they take part in the stack like the others.
class ViewStackTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    OpenGameScene();
    // Read last, once the scene is open, and used by the tests for the stack from then on.
    _views = UIViewController::Instance();
  }

  /// A bare popup under the lobby's views.
  Ref<BasePopup> AddPopup(const std::string& name, const std::string& fields = {}) {
    // The popup is spawned inactive, copied under the views, and the original is destroyed at
    // once, so one object of that name remains. `name` and `fields` are pasted into the markup as
    // they stand: a name must hold no quote, and fields must be written as attributes, such as
    // TopUI='Jewel'.
    const auto original =
        Spawn("<Object name='" + name + "' active='false'><UIView/><BasePopup " + fields + "/></Object>");
    const auto popup = Instantiate(original, Get<Transform>("Canvas/Views"))->GetComponent<BasePopup>();
    original->DestroyNow();
    return popup;
  }

  /// As `AddPopup`, with a show and hide that take a while unless instant.
  Ref<BasePopup> AddFadingPopup(const std::string& name, const std::string& category = {},
                                const std::string& fields = {}) {
    // The Fade motion makes an animated change tell itself apart from an instant one, and the
    // category is what the bulk clears and hides go by.
    const auto original = Spawn("<Object name='" + name + "' active='false'><UIView Category='" + category +
                                "'/><BasePopup " + fields + "/><ViewMotion Kind='Fade'/></Object>");
    const auto popup = Instantiate(original, Get<Transform>("Canvas/Views"))->GetComponent<BasePopup>();
    original->DestroyNow();
    return popup;
  }

  // Lists the counters in sight in the order of the HUD's children, each followed by a space: two
  // of them read "Coin Jewel ", an empty HUD reads "". It runs 40 frames first so that fades and
  // delays are over. A test about the moment of a change has to look at the objects itself, as
  // this call would wait past it.
  static std::string Counters() {
    RunFrames(40);
    std::string names;
    for (const auto& element : Get<Transform>("TopHud/Counters")->Children()) {
      if (element->IsActiveSelf()) names += element->Name() + " ";
    }
    return names;
  }

  Ref<UIViewController> _views;
};

TEST_F(ViewStackTest, TheBackKeyUnstacksPopupsWithTheirMasksAndThenOffersToQuit) {
  // Gits is asked for but missing from the counters read below, because the HUD leaves it out
  // while the bakery is locked.
  const auto lower = AddPopup("Lower", "TopUI='Coin Jewel Gits'");
  const auto upper = AddPopup("Upper", "TopUI='Empty'");
  EXPECT_EQ(Counters(), "Lives Star Jewel ");
  lower->Show();
  EXPECT_EQ(Counters(), "Coin Jewel ");
  upper->Show();
  EXPECT_TRUE(lower->GetView()->IsHidden());
  EXPECT_EQ(Counters(), "");

  // With its back button off, the top popup uses up the key: it stays, and the key does not reach
  // the popup beneath.
  upper->SetBackButton(false);
  PressKey(Key::Back);
  EXPECT_TRUE(upper->IsShown());
  upper->SetBackButton(true);
  PressKey(Key::Back);
  EXPECT_TRUE(lower->IsShown());
  EXPECT_EQ(Counters(), "Coin Jewel ");
  PressKey(Key::Back);
  EXPECT_EQ(Counters(), "Lives Star Jewel ");
  EXPECT_EQ(LobbyUIController::Instance()->GetCount(), 0);

  // With nothing left to close, the next press opens the view that offers to quit.
  PressKey(Key::Back);
  EXPECT_TRUE(UIViewController::CheckLastView(ViewDB::ExitGame));
}

// Another mask taking over swaps the elements at once; only a wholly empty HUD fades its elements out first.
TEST_F(ViewStackTest, ACounterLeavesAtOnceForAnotherMaskAndFadesOutOnlyWhenTheHudEmpties) {
  TopHudController& hud = *TopHudController::Instance();
  // Called for its 40 frames alone, so the counters of the start have settled before the jewels
  // are looked at.
  Counters();
  const Ref<TopHudView> jewels = hud.TopUI().GetOr(TopUIType::Jewel);
  ASSERT_TRUE(jewels && jewels->GetObject().IsActiveSelf());
  hud.Push("Coins", TopUIType::Coin);
  RunFrames(2);
  EXPECT_FALSE(jewels->GetObject().IsActiveSelf()) << "gone at once";
  const Ref<TopHudView> coins = hud.TopUI().GetOr(TopUIType::Coin);
  RunSeconds(1);
  ASSERT_TRUE(coins->GetObject().IsActiveSelf());
  hud.Push("Nothing", TopUIType::Empty);
  // The fade-out is still running after 0.15 seconds and over after 0.45, so the two looks fall on
  // either side of its end.
  RunSeconds(0.15);
  EXPECT_TRUE(coins->GetObject().IsActiveSelf()) << "still fading";
  RunSeconds(0.3);
  EXPECT_FALSE(coins->GetObject().IsActiveSelf());
}

// A popup closed over another gives the counters of the one beneath at once; the last to close brings the map's back
// a moment later, as a popup's own counters come.
TEST_F(ViewStackTest, ClosingAPopupOverAnotherShowsItsCountersAtOnceAndTheLastAMomentLater) {
  TopHudController& hud = *TopHudController::Instance();
  ASSERT_EQ(hud.GetCount(), 0);
  const Ref<TopHudView> jewels = hud.TopUI().GetOr(TopUIType::Jewel);
  // Jewel belongs to All but not to Coin, so pushing the second key sends it away and its return
  // can be timed.
  hud.Push("Under", TopUIType::All);
  hud.Push("Over", TopUIType::Coin);
  RunSeconds(1);
  ASSERT_FALSE(jewels->GetObject().IsActiveSelf());
  hud.Pop("Over");
  RunFrames(2);
  EXPECT_TRUE(jewels->GetObject().IsActiveSelf()) << "no delay under another popup";
  hud.Pop("Under");
  RunFrames(2);
  EXPECT_FALSE(jewels->GetObject().IsActiveSelf()) << "the last close waits a moment";
  // The delay for the last close lies between the two frames above and this 0.3 seconds.
  RunSeconds(0.3f);
  EXPECT_TRUE(jewels->GetObject().IsActiveSelf());
}

TEST_F(ViewStackTest, TheBackKeyDoesNothingWhileACookingLessonRuns) {
  const auto popup = AddPopup("Lower");
  popup->Show();
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  lessons.TryBeginTutorial("Profile", 0);
  ASSERT_TRUE(lessons.IsTutorialActive());
  PressKey(Key::Back);
  EXPECT_TRUE(popup->IsShown()) << "the lesson keeps the screen as it is";
  // The same key closes the same popup once the lesson is over, so it was the lesson that held it
  // back and not the popup.
  lessons.FinishTutorial("Profile");
  PressKey(Key::Back);
  EXPECT_FALSE(popup->IsShown());
}

TEST_F(ViewStackTest, AKeyPushedAgainKeepsItsPlaceWithItsNewMask) {
  TopHudController& hud = *TopHudController::Instance();
  hud.Push("Story", TopUIType::Jewel);
  hud.Push("Board", TopUIType::Lives);
  // A repeated push shows its new mask at once: Coin appears although Board was pushed after the
  // first Story.
  hud.Push("Story", TopUIType::Coin);
  EXPECT_EQ(Counters(), "Coin ");
  hud.Pop("Nobody");
  EXPECT_EQ(Counters(), "Coin ") << "a key not held changes nothing while others are";
  hud.Pop("Board");
  EXPECT_EQ(Counters(), "Coin ") << "the later mask, not the first";
  hud.Push("Board", TopUIType::Lives);
  hud.Pop("Story");
  EXPECT_EQ(Counters(), "Lives ") << "one pop removes the key pushed twice";
}

// The shop is one of the views that stay in sight under another popup. The HUD then keeps the
// shop's mask too, so the Empty mask of the popup above does not clear the counters.
TEST_F(ViewStackTest, TheShopStaysVisibleAndKeepsTheHudUnderOtherPopups) {
  const auto shop = AddPopup("Shop", "TopUI='Jewel'");
  shop->Show();
  AddPopup("Offer", "TopUI='Empty'")->Show();
  EXPECT_TRUE(shop->IsShown());
  EXPECT_EQ(Counters(), "Jewel ");
  // Hides what lies above the named view and leaves that view on top.
  _views->HideUntil("Shop");
  EXPECT_TRUE(UIViewController::CheckLastView("Shop"));
  EXPECT_FALSE(UIViewController::CheckView("Offer"));
}

// The map holds still while any popup is stacked: one lock for the first, released by the last.
TEST_F(ViewStackTest, TheMapPansAndZoomsOnlyWhileNoPopupIsStacked) {
  InteractableController& map = *InteractableController::Instance();
  ASSERT_TRUE(map.IsInteractablePanAndZoom());
  const auto first = AddPopup("First");
  const auto second = AddPopup("Second");
  first->Show();
  EXPECT_FALSE(map.IsInteractablePanAndZoom());
  second->Show();
  // The lock was taken for the first popup, so closing the second must not release it while the
  // first is still stacked.
  second->Hide();
  EXPECT_FALSE(map.IsInteractablePanAndZoom());
  first->Hide();
  EXPECT_TRUE(map.IsInteractablePanAndZoom());
  first->Show();
  second->Show();
  // Both popups leave the stack in one call, without being hidden one by one. The release belongs
  // to the stack becoming empty, so the map is free again after it.
  _views->ClearStack();
  EXPECT_TRUE(map.IsInteractablePanAndZoom()) << "a clear of the whole stack releases it once";
}

// Forcing shut a popup that is already hidden says so, and still takes it off the stack.
TEST_F(ViewStackTest, AForcedHideOfAHiddenPopupIsLoggedAndUnstacksIt) {
  const auto first = AddPopup("First");
  first->HideForce();
  // TakeErrors also empties the log: its second call below again finds one entry, not two.
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("UI HideForce 错误 / First / IsHidden: ")) << errors[0];
  const auto second = AddPopup("Second");
  first->Show();
  // The first popup is now hidden but still stacked, which is why the count is 2. This is the
  // state in which a forced hide has to log and still remove the entry.
  second->Show();
  EXPECT_EQ(_views->GetStackCount(), 2);
  first->HideForce();
  EXPECT_TRUE(TakeErrors().size() == 1u) << "hidden beneath the second, it is logged";
  EXPECT_FALSE(_views->Contains(first->GetView()));
  EXPECT_TRUE(UIViewController::CheckLastView("Second"));
}

// A keyed pass stays in sight under the next popup; the plain pass popup, whose name has no key, is covered.
TEST_F(ViewStackTest, OnlyAKeyedPassStaysVisibleUnderTheNextPopup) {
  // The name alone decides what stays: "EventPass_" with a key after it does, a bare "EventPass"
  // does not.
  for (const auto& [name, stays] : {std::pair{"EventPass_Spring_0", true}, std::pair{"EventPass", false},
                                    std::pair{"Shop", true}, std::pair{"Quest", true}, std::pair{"Inventory", false}}) {
    const auto under = AddPopup(name);
    // Each round adds another popup called Over and leaves the old ones hidden in the scene, so
    // the checks use the references held here and not a search by name.
    const auto over = AddPopup("Over");
    under->Show();
    over->Show();
    EXPECT_EQ(under->GetView()->IsVisible(), stays) << name;
    over->Hide();
    under->Hide();
    RunFrames(30);
  }
}

TEST_F(ViewStackTest, APopupShownAgainFromBeneathComesToTheTopAndCanClose) {
  const auto first = AddPopup("First");
  const auto second = AddPopup("Second");
  first->Show();
  second->Show();
  // Moves the covered popup from the bottom to the top and does not stack it twice: after one hide
  // of each, the stack is empty.
  first->Show();
  first->Hide();
  EXPECT_TRUE(second->IsShown());
  second->Hide();
  EXPECT_TRUE(_views->IsEmpty());
}

TEST_F(ViewStackTest, ADialogStillAnswersAfterItWasCoveredButNotAfterItWasClosed) {
  int answers = 0;
  const auto dialog = DialogPopup::Instance();
  const auto ask = [&] {
    dialog->DialogObservable("Plain words", "Dialog_OK").Subscribe(&*dialog, [&] { ++answers; });
  };
  // This first question is closed without an answer. If its subscriber lived on, the click on OK
  // further down would count for both questions and give 2.
  ask();
  EXPECT_EQ(Get<Text>("Dialog/Panel/Body/Well/Message")->GetText(), "Plain words");
  PressKey(Key::Back);
  RunFrames(60);

  ask();
  const auto cover = AddPopup("Cover");
  cover->Show();
  // Being covered hides the dialog as well, but it is not a close: the pending question survives
  // and is answered by the click.
  cover->Hide();
  Get<Button>("Dialog/Panel/Body/OK")->Click();
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(_views->IsEmpty());
}

TEST_F(ViewStackTest, ADialogShowsAGivenPictureForItsNextMessageOnly) {
  const auto dialog = DialogPopup::Instance();
  const auto picture = [&] { return Get<Image>("Dialog/Panel/Body/Picture")->GetSprite(); };
  dialog->DialogForget("Plain words", "Dialog_OK");
  const Sprite usual = picture();
  EXPECT_EQ(usual, Sprite::Find("icons/bell")) << "the dialog's own picture";
  PressKey(Key::Back);
  RunFrames(60);

  // The picture holds for this one message. The dialog is a single shared object, so the next
  // message, asked without a picture, must fall back to the bell.
  dialog->WithPicture("icons/warning").DialogForget("Went wrong", "Dialog_OK");
  EXPECT_EQ(picture(), Sprite::Find("icons/warning"));
  EXPECT_NE(picture(), usual);
  PressKey(Key::Back);
  RunFrames(60);

  dialog->DialogForget("Plain words", "Dialog_OK");
  EXPECT_EQ(picture(), usual);
}

TEST_F(ViewStackTest, ARequestLeftToItselfRunsItsAnswerOnOkAndNothingOnNo) {
  std::string answers;
  const auto request = UIViewController::GetView<RequestPopup>(ViewDB::Request, false);
  request->DialogForget("Sure?", "Dialog_OK", "Dialog_OK", "Text_Cancel", [&] { answers += "yes"; });
  // OK runs the callback and closes the popup. No, further down, closes it too but drops the
  // callback, so the string stays "yes" and does not grow to "yesagain".
  Get<Button>("Request/Panel/Body/Answers/OK")->Click();
  EXPECT_EQ(answers, "yes");
  EXPECT_TRUE(_views->IsEmpty());

  request->DialogForget("Sure?", "Dialog_OK", "Dialog_OK", "Text_Cancel", [&] { answers += "again"; });
  Get<Button>("Request/Panel/Body/Answers/No")->Click();
  RunFrames(60);
  EXPECT_EQ(answers, "yes");
  EXPECT_TRUE(_views->IsEmpty());
}

TEST_F(ViewStackTest, ARequestRunsOnlyTheAnswerOfItsLatestQuestion) {
  std::string answers;
  const auto request = UIViewController::GetView<RequestPopup>(ViewDB::Request, false);
  // This question is never answered: the next one takes over the same popup, and the old callback
  // must go with it, or the result would contain "old".
  request->DialogForget("Old?", "Dialog_OK", "Dialog_OK", "Text_Cancel", [&] { answers += "old"; });
  // This form answers while the question is still up, and only then puts it away.
  request->DialogForgetNo("New?", "Dialog_OK", "Dialog_OK", "Text_Cancel",
                          [&] { answers += request->IsShown() && !request->GetView()->IsHiding() ? "yes" : "late"; },
                          {});
  // The callback writes "yes" only while the popup is shown and not yet hiding. The stack is empty
  // right after the click, so the answer and the close both happen inside it, in that order.
  Get<Button>("Request/Panel/Body/Answers/OK")->Click();
  EXPECT_EQ(answers, "yes");
  EXPECT_TRUE(_views->IsEmpty());
}

// The plain form puts the question away first and answers after; without its button a dialog waits for another close.
TEST_F(ViewStackTest, ARequestHidesBeforeItsAnswerRunsAndADialogWithoutItsButtonStaysUp) {
  std::string answers;
  const auto request = UIViewController::GetView<RequestPopup>(ViewDB::Request, false);
  request->DialogForget("Sure?", "Dialog_OK", "Dialog_OK", "Text_Cancel",
                        [&] { answers += request->IsShown() ? "shown" : "hidden"; });
  // The callback finds the question already off the stack, the reverse of DialogForgetNo. Code
  // that runs as the answer of this form must not count on the question still being shown.
  Get<Button>("Request/Panel/Body/Answers/OK")->Click();
  EXPECT_EQ(answers, "hidden");
  RunFrames(60);

  // The last argument leaves the button out. Nothing in the dialog closes it by itself, so it is
  // still up after 30 frames.
  DialogPopup::Instance()->DialogForget("Plain words", "Dialog_OK", "Dialog_OK", false);
  RunFrames(30);
  EXPECT_FALSE(Get("Dialog/Panel/Body/OK")->IsActiveSelf());
  EXPECT_TRUE(DialogPopup::Instance()->IsShown());
}

TEST_F(ViewStackTest, ATapBesideAPopupClosesItOnlyOnceTheTapThatOpenedItHasPassed) {
  const auto popup = UIViewController::ShowView<BasePopup>(ViewDB::FlowerCollectPopup);
  // A tap 0.3 seconds after the opening is ignored, one at 0.9 seconds closes the popup; the guard
  // ends between the two.
  RunSeconds(0.3);
  Tap({0, -880});
  EXPECT_TRUE(popup->IsShown()) << "a second tap of the one that opened it";
  RunSeconds(0.6);
  Tap({0, -880});
  RunSeconds(0.5);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_TRUE(_views->IsEmpty());
}

TEST_F(ViewStackTest, TheHudsLevelOpensItsPopupOnlyOnceTheLessonOfTheFourthTaskIsOver) {
  TopHudController::Instance()->Push("Test", TopUIType::Level);
  RunFrames(20);
  // Taken while the counter is in sight and used for both taps. The shop's mask below shows Level
  // again, so the same point can be tapped a second time.
  const Rect level = AreaOf("Counters/Level");
  Tap(level.Center());
  RunFrames(5);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::PlayerLevel));

  GuideController::Instance()->SetFinish(TutorialStep::QuestClear1040);
  // It opens in place of what is open, even of what would stay in sight beneath it.
  const auto shop = AddPopup("Shop", "TopUI='Level'");
  shop->Show();
  RunFrames(20);
  Tap(level.Center());
  RunFrames(40);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::PlayerLevel));
  EXPECT_FALSE(UIViewController::CheckView("Shop"));
  // Counted for the day as a tap of the lobby's HUD, and the refused tap before it not at all.
  const auto& clicked = User().AppEventData->LobbyDailyData.LobbyHUDButtonClicked;
  ASSERT_TRUE(clicked.Contains(LobbyHUDButtonCategory::Level));
  EXPECT_EQ(clicked.At(LobbyHUDButtonCategory::Level), 1);
}

TEST_F(ViewStackTest, TheBarsTestToolsActOnlyBehindTheDebugGate) {
  LobbyUIController& bar = *LobbyUIController::Instance();
  // A mark that belongs to nothing. It stays while no one works the marks out again and disappears
  // as soon as that happens, so it shows whether the typed letter had an effect.
  RegionalUpgradeRedDot::Dots()["Stale"] = true;
  // The closed gate comes first on purpose of order: nothing may be counted and the stale mark
  // must survive it, so that the round with the open gate still has a mark to clear.
  for (const bool gate : {false, true}) {
    Configs::Current().EnableDebugGUI = gate;
    bar.Test_Push(LobbyBtnType::Default);
    EXPECT_EQ(bar.GetCount(), gate ? 1 : 0) << gate;
    Input::Post({.Kind = InputEvent::Type::Text, .Text = "a"});
    RunFrames(3);
    EXPECT_EQ(RegionalUpgradeRedDot::Dots().Find("Stale") == nullptr, gate) << "the marks are worked out again";
  }
  bar.Test_Pop();
  EXPECT_EQ(bar.GetCount(), 0);
  // The configuration is shared, so the gate is shut again when the test is done.
  Configs::Current().EnableDebugGUI = false;
}

// The start waits for the warming and for the loading screen's second, whichever is longer; while the warming is the
// shorter, added art cannot move the start, and with it what the seeded board makes.
TEST_F(ViewStackTest, TheWarmingOfTheFirstPicturesEndsWithinTheLoadingScreensSecond) {
  const Task<> warming = ViewPreload::LoadAhead();
  int frames = 0;
  // The 120 frames only keep a warming that never ends from hanging the test. The limit that
  // matters is the 60 below.
  while (!warming.IsCompleted() && frames < 120) {
    RunFrames(1);
    ++frames;
  }
  EXPECT_TRUE(warming.IsCompleted());
  EXPECT_LT(frames, 60);
}

// Listeners of a push see the popup below still open, and listeners of a pop see it open again.
TEST_F(ViewStackTest, APushIsToldBeforeTheViewBelowHidesAndAPopAfterItShowsAgain) {
  const auto lower = AddPopup("Lower");
  const auto upper = AddPopup("Upper");
  lower->Show();
  std::vector<std::string> told;
  const auto note = [&](const char* kind, const Ref<UIView>& view) {
    told.push_back(
        Format("{0} {1} lower {2}", kind, view->ViewName(), lower->GetView()->IsHidden() ? "hidden" : "open"));
  };
  const Disposable pushes =
      MessageBroker::Receive<UIViewPush>().Subscribe([&](const UIViewPush& m) { note("push", m.UIView); });
  const Disposable pops =
      MessageBroker::Receive<UIViewPop>().Subscribe([&](const UIViewPop& m) { note("pop", m.UIView); });
  upper->Show();
  // The lower view is hidden by the time Show returns, so an "open" noted for the push can only
  // have been written earlier, during the call.
  EXPECT_TRUE(lower->GetView()->IsHidden());
  upper->Hide();
  EXPECT_EQ(told, (std::vector<std::string>{"push Upper lower open", "pop Upper lower open"}));
}

TEST_F(ViewStackTest, BulkClearsAreToldEvenWhenNothingMatchedAndHideUntilAnUnseenNameHidesEverything) {
  int updates = 0;
  const Disposable listening = MessageBroker::Receive<UIViewStackUpdate>().Subscribe([&](auto&&) { ++updates; });
  // The shop stays visible beneath, so both are in sight.
  const auto first = AddPopup("Shop");
  const auto second = AddPopup("Second");
  first->Show();
  second->Show();
  _views->ClearStack("Nobody");
  // Two shows and one clear give a count of 1: the clear sends the message even though it matched
  // nothing, and the shows do not send it.
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(_views->GetStackCount(), 2);
  // Goes down from the top looking for the name. A name that is not on the stack stops it nowhere,
  // so even the shop, which stays in sight under others, is hidden.
  _views->HideUntil("Nobody");
  RunFrames(40);
  EXPECT_TRUE(_views->IsEmpty());
  EXPECT_FALSE(UIViewController::CheckView("Shop"));
  EXPECT_FALSE(UIViewController::CheckView("Second"));
}

TEST_F(ViewStackTest, AWaitForAHideEndsAtOnceForAnUnseenViewButAForcedOneWaitsForItsNextPop) {
  const auto popup = AddPopup("Lone");
  // The popup exists but is not shown, so the plain wait has nothing to wait for. The forced one
  // does not look at the present state and ends with the next pop of that name.
  const Task<> unseen = _views->WaitUntilHide("Lone");
  const Task<> forced = _views->WaitUntilHideForce("Lone");
  const Task<> all = _views->WaitUntilHideAll();
  EXPECT_TRUE(unseen.IsCompleted());
  EXPECT_FALSE(forced.IsCompleted());
  EXPECT_FALSE(all.IsCompleted()) << "an empty stack still waits for a pop";
  popup->Show();
  const Task<> shown = _views->WaitUntilShow("Lone");
  EXPECT_TRUE(shown.IsCompleted());
  const Task<> hidden = _views->WaitUntilHide("Lone");
  EXPECT_FALSE(hidden.IsCompleted());
  popup->Hide();
  // One pop ends both the forced wait begun before the show and the plain wait begun after it.
  EXPECT_TRUE(forced.IsCompleted());
  EXPECT_TRUE(hidden.IsCompleted());
}

TEST_F(ViewStackTest, AViewWithoutATemplateIsLoggedAndOpensNothing) {
  // Without a template the call returns an empty reference, so a caller must test the result
  // before using it.
  EXPECT_FALSE(UIViewController::ShowView("NoSuchView", 5));
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("NoSuchView"), std::string::npos) << errors[0];
  EXPECT_TRUE(_views->IsEmpty());
}

// Only the first popup to open and the last to close animate; the detailed mail always does.
TEST_F(ViewStackTest, OnlyTheFirstShowAndLastHideAnimateExceptForTheDetailedMail) {
  // The fade makes the two ways tell apart right after the call: an animated change leaves the
  // view showing or hiding, an instant one leaves it visible or hidden.
  const auto fading = [&](const std::string& name) {
    const auto original =
        Spawn("<Object name='" + name + "' active='false'><UIView/><BasePopup/><ViewMotion Kind='Fade'/></Object>");
    const auto popup = Instantiate(original, Get<Transform>("Canvas/Views"))->GetComponent<BasePopup>();
    original->DestroyNow();
    return popup;
  };
  const auto first = fading("First");
  const auto second = fading("Second");
  const auto mail = fading("DetailedMail");
  first->Show();
  EXPECT_TRUE(first->GetView()->IsShowing()) << "the first animates";
  RunFrames(40);
  second->Show();
  EXPECT_TRUE(second->GetView()->IsVisible()) << "one over another is instant";
  // Taken as a new show, this would stack the popup a second time and give a count of 3.
  second->Show(false, {std::string("again")});
  EXPECT_EQ(_views->GetStackCount(), 2) << "a shown popup ignores a second show";
  mail->Show();
  EXPECT_TRUE(mail->GetView()->IsShowing());
  RunFrames(40);
  // The other two are still stacked, so an ordinary popup would close at once here; the mail fades
  // all the same.
  mail->Hide();
  EXPECT_TRUE(mail->GetView()->IsHiding());
  RunFrames(40);
  second->Hide();
  EXPECT_TRUE(second->GetView()->IsHidden()) << "one of two closes at once";
  first->Hide();
  EXPECT_TRUE(first->GetView()->IsHiding()) << "the last animates";
  first->Hide(true);
  EXPECT_TRUE(first->GetView()->IsHiding()) << "a hiding popup ignores a further hide";
}

TEST_F(ViewStackTest, ATapBesideAPopupThatRefusesToCloseLeavesItOpenAndRepeatedTapsCloseOnce) {
  const auto original =
      Spawn("<Object name='Busy' active='false'><UIView/><RefusingPopup/><Button/><ButtonHidePopup/></Object>");
  const auto popup = Instantiate(original, Get<Transform>("Canvas/Views"))->GetComponent<RefusingPopup>();
  original->DestroyNow();
  popup->Show();
  // Longer than the time in which a tap beside a freshly opened popup is ignored, so the refusal
  // below comes from CanHide.
  RunSeconds(1);
  Button& beside = *popup->GetComponent<Button>();
  beside.Click();
  EXPECT_TRUE(popup->IsShown()) << "it is busy";
  popup->refuse = false;
  // The refused tap started the pause of half a second as well. The popup would agree to close by
  // now, but this tap comes too early and is dropped.
  beside.Click();
  EXPECT_TRUE(popup->IsShown()) << "within half a second of the last tap";
  RunSeconds(0.6);
  beside.Click();
  EXPECT_FALSE(popup->IsShown());
}

TEST_F(ViewStackTest, TheHudShowsNoGiftsWhileTheBakeryIsLockedAndComesBackToItsLobbyMaskAfterTheLastPop) {
  TopHudController& hud = *TopHudController::Instance();
  ASSERT_FALSE(CookingStatus::IsFactoryUnlocked());
  hud.Push("Gifts", TopUIType::Gits | TopUIType::Coin);
  EXPECT_EQ(Counters(), "Coin ");
  hud.Push("Nothing", TopUIType::Empty);
  RunSeconds(0.15);
  hud.Push("Coins", TopUIType::Coin);
  // Longer than the fade-out that was running when Coins was pushed. Had it not been stopped, it
  // would have switched the counter off by now.
  RunSeconds(0.5);
  EXPECT_EQ(Counters(), "Coin ") << "a push during the fade-out keeps the counter it shows";
  hud.Pop("Coins");
  hud.Pop("Nothing");
  hud.Pop("Gifts");
  RunFrames(2);
  // Together with the two frames this is still shorter than the show delay; Counters() below then
  // runs long enough to get past it.
  RunSeconds(0.1);
  const Ref<TopHudView> jewels = hud.TopUI().GetOr(TopUIType::Jewel);
  EXPECT_FALSE(jewels->GetObject().IsActiveSelf()) << "the lobby's mask waits for the show delay";
  EXPECT_EQ(Counters(), "Lives Star Jewel ");
}

// The bulk clears take names or a category off the stack and leave the screen alone; the bulk hides also put the
// views away, all but the one named or all of the category.
TEST_F(ViewStackTest, BulkClearsAndHidesKeepOrTakeTheNamedViewOrCategory) {
  // One bulk call and what it must leave behind. `stacked` names the views still on the stack and
  // `visible` those still in sight, both joined by spaces, with the visible ones in the order
  // Shop, B, C.
  struct Case {
    const char* what;
    std::function<void(UIViewController&)> act;
    const char* stacked;
    const char* visible;
  };
  // Before each call Shop, B and C are stacked, with Shop and C in sight. Clearing all but B
  // leaves C in sight though it is off the stack; hiding all but B leaves B on the stack but does
  // not bring it back into sight, as C had covered it.
  const Case cases[] = {
      {"clear except", [](UIViewController& v) { v.ClearStackExcept("B"); }, "B", "Shop C"},
      {"clear category", [](UIViewController& v) { v.ClearStackCategory("board"); }, "Shop", "Shop C"},
      {"hide except", [](UIViewController& v) { v.HideAllExcept("B"); }, "B", ""},
      {"hide category", [](UIViewController& v) { v.HideAllCategory("board"); }, "Shop", "Shop"},
      {"hide all", [](UIViewController& v) { v.HideAll(); }, "", ""},
  };
  for (const Case& c : cases) {
    // The shop stays in sight under the others; B is covered by C.
    const auto shop = AddFadingPopup("Shop");
    const auto b = AddFadingPopup("B", "board");
    const auto top = AddFadingPopup("C", "board");
    shop->Show();
    b->Show();
    top->Show();
    RunFrames(40);
    c.act(*_views);
    RunFrames(40);
    std::string stacked, visible;
    for (const Ref<UIView>& view : _views->AllStack()) stacked += (stacked.empty() ? "" : " ") + view->ViewName();
    for (const char* name : {"Shop", "B", "C"}) {
      if (UIViewController::CheckView(name)) visible += (visible.empty() ? "" : " ") + std::string(name);
    }
    EXPECT_EQ(stacked, c.stacked) << c.what;
    EXPECT_EQ(visible, c.visible) << c.what;
    _views->HideAll();
    RunFrames(40);
    // A clear can leave a view in sight that the stack no longer knows. The next round looks the
    // same names up again, so this round's popups must be gone by then.
    for (const auto& popup : {shop, b, top}) popup->GetObject().DestroyNow();
  }
}

// The back key closes one of several popups at once and the last one with its animation.
TEST_F(ViewStackTest, TheBackKeyClosesOneOfSeveralAtOnceAndTheLastAnimated) {
  const auto first = AddFadingPopup("First");
  const auto second = AddFadingPopup("Second");
  first->Show();
  second->Show();
  RunFrames(40);
  // The result tells whether a popup took the key; false leaves it to the lobby.
  EXPECT_TRUE(_views->PopLastByBackButton());
  EXPECT_TRUE(second->GetView()->IsHidden());
  EXPECT_TRUE(UIViewController::CheckLastView("First"));
  RunFrames(40);
  EXPECT_TRUE(_views->PopLastByBackButton());
  EXPECT_TRUE(first->GetView()->IsHiding());
  // The popup leaves the stack at once, while its fade is still running.
  EXPECT_TRUE(_views->IsEmpty());
  RunFrames(40);
  EXPECT_FALSE(_views->PopLastByBackButton()) << "an empty stack leaves the key to the lobby";
}

// The wait for everything to close ends with the pop that empties the stack, or that many frames after it.
TEST_F(ViewStackTest, TheWaitForAllToCloseEndsAtThePopThatEmptiesTheStack) {
  for (const int delay : {0, 5}) {
    const auto first = AddPopup("First");
    const auto second = AddPopup("Second");
    first->Show();
    second->Show();
    const Task<> all = _views->WaitUntilHideAll(delay);
    second->Hide();
    // One frame more than the delay, so a wait that ended with just any pop would be over by now.
    RunFrames(delay + 1);
    EXPECT_FALSE(all.IsCompleted()) << "one is still open; delay " << delay;
    first->Hide();
    if (delay > 0) {
      // With a delay of 5 the wait is still open after 4 frames, and the 2 that follow take it
      // past the end. With 0 there is nothing to check in between.
      RunFrames(delay - 1);
      EXPECT_FALSE(all.IsCompleted()) << "not before the delay";
    }
    RunFrames(2);
    EXPECT_TRUE(all.IsCompleted()) << "delay " << delay;
    first->GetObject().DestroyNow();
    second->GetObject().DestroyNow();
  }
}

// A view that is no popup is shown by name, and what it is given is dropped.
TEST_F(ViewStackTest, AViewThatIsNoPopupIsShownAndItsArgumentsDropped) {
  // ShowView finds a view by the template path made of "UI/View/View - " and its name, so a file
  // added under that path is enough to make it known.
  AddFile("UI/View/View - Banner.xml", "<Object name='Banner'><UIView/></Object>");
  const Ref<UIView> banner = UIViewController::ShowView("Banner", 5, "words");
  ASSERT_TRUE(banner);
  RunFrames(40);
  EXPECT_TRUE(UIViewController::CheckView("Banner"));
  EXPECT_TRUE(_views->IsEmpty()) << "only popups are stacked";
  // Hidden but not destroyed, so the next ShowView finds the same object.
  banner->Hide(true);
  ASSERT_FALSE(UIViewController::CheckView("Banner"));
  EXPECT_EQ(UIViewController::ShowView("Banner", 7), banner) << "found again, not made twice";
  RunFrames(40);
  EXPECT_TRUE(UIViewController::CheckView("Banner"));
}

// A popup kept out of the stack is shown and hidden without it: nothing is stacked and the HUD is told nothing.
TEST_F(ViewStackTest, APopupOutOfTheStackIsNeitherStackedNorTellsTheHud) {
  const std::string before = Counters();
  // An Empty mask would clear the counters if the HUD heard of it, so unchanged counters show that
  // it did not.
  const auto loose = AddPopup("Loose", "UseStack='false' TopUI='Empty'");
  loose->Show();
  EXPECT_TRUE(loose->GetView()->IsVisible());
  EXPECT_TRUE(_views->IsEmpty());
  // False although the view is in plain sight: for a popup kept out of the stack, its view has to
  // be asked instead.
  EXPECT_FALSE(loose->IsShown());
  EXPECT_EQ(Counters(), before);
  EXPECT_TRUE(InteractableController::Instance()->IsInteractablePanAndZoom());
}

// A popup's own sound plays once its show has finished, and a popup without one plays nothing of its own.
TEST_F(ViewStackTest, APopupsSoundPlaysOnceItsShowHasFinished) {
  Spawn(R"(<Object use="cooking/sound/creator"/>)");
  RunFrames(2);
  const std::string path = Resources::Get<Config_Audio_Clips_Runtime>("cooking/sound/audio_clips")
                               ->GetInfo(AudioEvent::OrderDrop)
                               .ResourcesPath;
  // The start of a sound is compared by the clip's bare name, so the folders are cut off:
  // "a/b/drop" becomes "drop". A path without a slash stays whole, because npos + 1 wraps round to
  // 0.
  const std::string chimeClip = path.substr(path.rfind('/') + 1);
  int chimes = 0;
  Audio::Started().Add([&](std::string_view id) { chimes += id == chimeClip; });
  const auto plain = AddFadingPopup("Plain");
  plain->Show();
  RunFrames(40);
  plain->Hide();
  RunFrames(40);
  EXPECT_EQ(chimes, 0);
  const auto chime = AddFadingPopup("Chime", {}, "ShowAudio='OrderDrop'");
  chime->Show();
  // Two frames fall inside the fade, when the sound must not have started; the 40 after them cover
  // its end.
  RunFrames(2);
  EXPECT_EQ(chimes, 0) << "still showing";
  RunFrames(40);
  EXPECT_EQ(chimes, 1);
  // The listener refers to local variables of this test, so it has to be removed before they go
  // out of scope.
  Audio::Started().Clear();
}

// The view buttons: one opens a view in place of the others unless told to keep them, one empties the stack and
// hides nothing, one says a text.
TEST_F(ViewStackTest, TheViewButtonsOpenAViewClearTheStackAndSayAText) {
  AddFile("UI/View/View - Rules.xml", "<Object name='Rules' active='false'><UIView/><BasePopup/></Object>");
  for (const bool hideAll : {true, false}) {
    const auto under = AddPopup("Under");
    under->Show();
    const Ref<Button> open =
        Spawn(Format("<Object><Button/><ShowViewButton View='Rules' HideAll='{0}'/></Object>", hideAll))
            ->GetComponent<Button>();
    RunFrames(1);
    open->Click();
    RunFrames(40);
    EXPECT_TRUE(UIViewController::CheckLastView("Rules")) << hideAll;
    // Rules ends on top in both rounds, while Under keeps its place on the stack exactly when
    // HideAll is false.
    EXPECT_EQ(_views->ContainsName("Under"), !hideAll) << hideAll;
    _views->HideAll();
    RunFrames(40);
    under->GetObject().DestroyNow();
  }

  const auto popup = AddPopup("Kept");
  popup->Show();
  const Ref<Button> clear = Spawn("<Object><Button/><ClearUIStackButton/></Object>")->GetComponent<Button>();
  RunFrames(1);
  // Takes the popup off the stack only; its view is not touched.
  clear->Click();
  EXPECT_TRUE(_views->IsEmpty());
  EXPECT_TRUE(popup->GetView()->IsVisible()) << "nothing is hidden";

  // Spawned only if the scene has none yet, since the instance is used without a test further
  // down.
  if (!BubbleupNoticeView::Instance()) Spawn(R"(<Object name="Toasts" use="common/toast_stack"/>)");
  const Ref<Button> say =
      Spawn("<Object><Button/><ShowToastButton Message='Hud_QuestReady'/></Object>")->GetComponent<Button>();
  RunFrames(1);
  say->Click();
  RunFrames(2);
  std::string toasted;
  // Joins the texts of every toast below the view, so the comparison holds only while the button's
  // toast is the one there; a second would be appended to it.
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
    toasted += text->PlainText();
  }
  EXPECT_EQ(toasted, AppUtils::TermFormat("Hud_QuestReady"));
}

// On a view that is no popup, the tap beside it hides the view with its animation.
TEST_F(ViewStackTest, ATapBesideAViewThatIsNoPopupHidesItAnimated) {
  const auto original = Spawn(
      "<Object name='Plain' active='false'><UIView/><ViewMotion Kind='Fade'/><Button/><ButtonHidePopup/></Object>");
  const Ref<UIView> view = Instantiate(original, Get<Transform>("Canvas/Views"))->GetComponent<UIView>();
  original->DestroyNow();
  view->Show(true);
  // Lets the time pass in which taps right after the opening are ignored.
  RunSeconds(1);
  view->GetComponent<Button>()->Click();
  // Asked straight after the click, while the fade runs; an instant hide would already have ended
  // as hidden.
  EXPECT_TRUE(view->IsHiding());
}

// The flower garden shows its own counters, and a popup closed over it gives them back; hiding the HUD empties it
// until it is shown again.
TEST_F(ViewStackTest, TheGardenKeepsItsOwnCountersUnderItsPopupsAndTheHudHidesWhole) {
  TopHudController& hud = *TopHudController::Instance();
  // Entering the garden changes the counters that the HUD shows when no popup has a say.
  MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
  EXPECT_EQ(Counters(), "Level Energy Currency Jewel ");
  hud.Push("Seeds", TopUIType::Coin);
  hud.Push("Water", TopUIType::Lives);
  EXPECT_EQ(Counters(), "Lives ");
  // Seeds is still held here with its Coin mask. In the garden a pop goes back to the garden's own
  // counters, where in the lobby the mask of the remaining key would show.
  hud.Pop("Water");
  EXPECT_EQ(Counters(), "Level Energy Currency Jewel ") << "the garden's, not the newest key's";
  hud.Pop("Seeds");
  // Hiding the HUD does not lose its mask: Show brings the same counters back without a new push.
  hud.Hide();
  EXPECT_EQ(Counters(), "");
  hud.Show();
  EXPECT_EQ(Counters(), "Level Energy Currency Jewel ");
}

}  // namespace
