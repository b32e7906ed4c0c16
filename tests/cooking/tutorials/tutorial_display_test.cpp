#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include <functional>
#include <optional>

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "cooking/kitchen/ui/window_help_info.h"
#include "cooking/state/config/tutorial_info.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/gui_tutorials.h"
#include "cooking/tutorials/tutorial_display.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/animator.h"
#include "engine/localization/localization.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "support/cooking_test.h"

namespace {

bool stepWaiting = false;
bool customerCame = false;
bool stepEnded = false;
int kitsFinished = 0;

/// Stands in for a kit's search for a customer's order, which ends on its own: the customer comes, or the kitchen
/// goes, or another kitchen brings one with the same order.
Task<> WaitForCustomer() {
  stepWaiting = true;
  co_await Wait::Until([] { return customerCame; });
  stepWaiting = false;
}

class WaitingKit final : public ITutorialKit {
 public:
  void Finish() override { ++kitsFinished; }
  Task<> HandleStepChange(State_Tutorial_Step, int) override {
    co_await WaitForCustomer();
    stepEnded = true;
  }
};

REGISTER_TUTORIAL_KIT("Combo", WaitingKit);

class TutorialDisplayTest : public CookingTest {
 protected:
  TutorialDisplayTest() {
    StartCooking();
    stepWaiting = customerCame = stepEnded = false;
    kitsFinished = 0;
  }
};

TEST(TutorialFingerTest, TheTipStandsAQuarterOfTheTargetFromItsMiddleTowardsItsCorner) {
  using Pos = TutorialUITarget::PositionType;
  const Rect target{100, 300, 200, 100};  // middle 200, 350; screen points count upwards
  for (const auto& [pos, x, y] : std::vector<std::tuple<Pos, float, float>>{{Pos::Top_Left, 150, 375},
                                                                            {Pos::Top_Right, 250, 375},
                                                                            {Pos::BottomLeft, 150, 325},
                                                                            {Pos::BottomRight, 250, 325}}) {
    const Vector2 tip = Tutorial::FingerTip(target, pos);
    EXPECT_FLOAT_EQ(tip.x, x) << EnumName(pos);
    EXPECT_FLOAT_EQ(tip.y, y) << EnumName(pos);
  }
}

TEST_F(TutorialDisplayTest, AKitsStepEndsWithTheDisplayItsStepWasForOrWithItsTutorial) {
  const char* display = R"(<Object name="Display"><Tutorial/></Object>)";
  Spawn(display);
  RunFrames();
  EventManager::Fire(Tutorial_Change{"Combo", 0});
  RunFrames(3);
  ASSERT_TRUE(stepWaiting);
  // The kitchen goes, and its display with it.
  Get<SceneObject>("Display")->DestroyNow();
  customerCame = true;
  RunFrames(3);
  EXPECT_FALSE(stepEnded) << "the kit, gone with its display, does not go on to key the customer";

  Spawn(display);
  RunFrames();
  EventManager::Fire(Tutorial_Change{"Combo", 0});
  customerCame = false;
  RunFrames();
  ASSERT_TRUE(stepWaiting);
  EventManager::Fire(Tutorial_Finish{"Combo"});
  customerCame = true;
  RunFrames(3);
  EXPECT_FALSE(stepEnded) << "nor does the kit of a finished tutorial";
}

// A kit is looked up by its tutorial's exact name, silently; the display tells of a tutorial it has no pictures for,
// and finishes its kit once.
TEST_F(TutorialDisplayTest, AKitIsFoundByItsTutorialsExactNameAndFinishedOnce) {
  for (const char* name : {"NoSuchLesson", "combo", "Combo Kit", ""}) {
    EXPECT_FALSE(TutorialKitCreator::Create(name)) << name;
  }
  EXPECT_TRUE(TakeErrors().empty()) << "a tutorial without a kit runs on its pictures alone";

  Spawn(R"(<Object name="Display"><Tutorial/></Object>)");
  RunFrames();
  EventManager::Fire(Tutorial_Change{"NoPicturesLesson", 0});
  RunFrames(3);
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("Tutorial GUI not found tutorialName='NoPicturesLesson'")));
  EventManager::Fire(Tutorial_Change{"Combo", 0});
  RunFrames(3);
  EventManager::Fire(Tutorial_Finish{"FirstTask"});
  EXPECT_EQ(kitsFinished, 0) << "another tutorial's end";
  EventManager::Fire(Tutorial_Finish{"Combo"});
  EventManager::Fire(Tutorial_Finish{"Combo"});
  RunFrames();
  EXPECT_EQ(kitsFinished, 1);
}

// A lobby lead-in leaves its kitchen half for the next level: the only lesson named as last played, at its first
// step, and not finished even when it was before.
TEST_F(TutorialDisplayTest, ALeadInsEndLeavesItsKitchenHalfForTheNextLevel) {
  for (const auto& [lobby, kitchen] : {std::pair{"BoosterFreeze", "KitchenSuperCombo"},
                                       {"BoosterSugar", "BoosterSugarBattle"},
                                       {"Gift", "GiftBattle"}}) {
    Controller_Tutorial::Instance()->DebugForceCompleteTutorial(kitchen);
    UserData::Instance()->LastPlayTutorialInfo = {};
    const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create(lobby);
    ASSERT_TRUE(kit) << lobby;
    kit->Finish();
    EXPECT_FALSE(Controller_Tutorial::Instance()->IsTutorialFinished(kitchen)) << lobby;
    const auto& last = UserData::Instance()->LastPlayTutorialInfo;
    EXPECT_EQ(last.size(), 1u) << lobby;
    EXPECT_EQ(last.GetOr(std::string(kitchen), -1), 0) << lobby;
  }
  TakeErrors();
}

class TutorialDisplayOnCanvasTest : public CookingTest {
 protected:
  // The kitchen's display, and the targets of the first lesson's greeting and frying step.
  TutorialDisplayOnCanvasTest() {
    OpenLobby(
        "{}",
        R"(<Object name="Dough" size="200 200" at="-300 -400"><TutorialUITarget Target="kitchenDonuts_1"/></Object>
                       <Object name="Fryer" size="200 200" at="0 -400"><TutorialUITarget Target="KitchenDonuts_2"/></Object>)");
    AddStarter();
    Spawn(R"(<Object name="Tutorial" use="cooking/tutorials/display"/>)", Get<Transform>("Canvas"));
    RunFrames();
  }
  static Controller_Tutorial& Lessons() { return *Controller_Tutorial::Instance(); }
  static bool KitchenHeld() { return Controller_Pause::Instance()->IsPaused(); }
};

// The opening tale is told over a bare lobby: its kit takes the buttons and the counters away, and brings them back at
// its step that points at the cook, or when the tale ends early.
TEST_F(TutorialDisplayOnCanvasTest, TheOpeningTaleHidesTheLobbysButtonsUntilItsStepThatPointsAtTheCook) {
  Spawn(R"(<Object><Object name="Bar" use="lobby/hud/bar"/><Object name="Top" use="lobby/hud/top_hud"/></Object>)",
        Get<Transform>("Canvas"));
  RunFrames(2);
  const Ref<LobbyUIController> bar = LobbyUIController::Instance();
  const Ref<TopHudController> top = TopHudController::Instance();
  ASSERT_TRUE(bar && top);
  const auto shown = [&] {
    return std::pair(bar->GetTransform().Find("Buttons")->GetObject().IsActiveSelf(),
                     top->GetTransform().Find("Counters")->GetObject().IsActiveSelf());
  };
  std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("Story");
  ASSERT_TRUE(kit);
  EXPECT_EQ(shown(), std::pair(false, false));
  EXPECT_TRUE(kit->HandleStepChange({}, 4).IsCompleted());
  EXPECT_EQ(shown(), std::pair(false, false));
  EXPECT_TRUE(kit->HandleStepChange({}, 5).IsCompleted());
  EXPECT_EQ(shown(), std::pair(true, true));
  kit = TutorialKitCreator::Create("Story");
  kit->Finish();
  EXPECT_EQ(shown(), std::pair(true, true)) << "a tale cut short leaves the buttons";
}

// A line read on the mask holds the kitchen, and passes only with a tap that began on it: a press made before it
// showed, as on the page before or while the game loaded, does not pass it.
TEST_F(TutorialDisplayOnCanvasTest, ALineThatWaitsForATapHoldsTheKitchenAndTakesOnlyATapBegunOnIt) {
  Press({0, 200});
  ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts"));
  RunSeconds(1);
  ASSERT_TRUE(Get<Transform>("Tutorial/Bubble")->GetObject().IsActiveInHierarchy());
  EXPECT_TRUE(KitchenHeld());
  Release();
  RunFrames(2);
  EXPECT_EQ(Lessons().CurStepIndex(), 0);
  Tap({0, 200});
  RunFrames(2);
  EXPECT_EQ(Lessons().CurStepIndex(), 1);
}

// A finger already down when a step's mask comes up is the mask's: lifted, it clicks nothing the mask covers, as a
// town's building held while its lesson began opened its window over the lesson, out of reach. In a hole it goes on.
TEST_F(TutorialDisplayOnCanvasTest, AFingerDownAsTheMaskComesUpClicksOnlyWhatAHoleShows) {
  const Ref<SceneObject> cakes =
      Spawn(R"(<Object name="Cakes" size="200 120" at="300 600"><Image/><Button/></Object>)", Get<Transform>("Canvas"));
  cakes->GetTransform().SetAsFirstSibling();
  const Ref<SceneObject> dough = Get<SceneObject>("Dough");
  dough->AddComponent<Image>();
  const struct {
    const char* pressed;
    bool clicks;
  } cases[] = {{"Cakes", false}, {"Dough", true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.pressed);
    int clicks = 0;
    const Ref<Button> button = Get<SceneObject>(each.pressed)->GetOrAddComponent<Button>();
    const auto token = button->OnClick.Add([&] { ++clicks; });
    Press(AreaOf(each.pressed).Center());
    // The step that has the player tap the dough.
    ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts", 1));
    RunFrames(2);
    ASSERT_TRUE(Get<Transform>("Tutorial/Mask")->GetObject().IsActiveInHierarchy());
    Release();
    RunFrames(2);
    EXPECT_EQ(clicks, each.clicks ? 1 : 0);
    button->OnClick.Remove(token);
    Lessons().FinishTutorial("KitchenDonuts", true);
    Lessons().ResetTutorial("KitchenDonuts");
    RunFrames(2);
  }
}

/// A step of the display's data, changed for a case and put back at the end.
class StepData {
 public:
  StepData(std::string_view tutorial, int index) {
    for (State_Tutorial_Holder& holder : Collection_Gui_Tutorials::Shared().List) {
      if (holder.Name == tutorial) _step = &holder.Steps.at(index);
    }
    _saved = *_step;
  }
  ~StepData() { *_step = _saved; }
  State_Tutorial_Step* operator->() { return _step; }

 private:
  State_Tutorial_Step* _step = nullptr;
  State_Tutorial_Step _saved;
};

// The hand stands a quarter of its target in from the corner that the target names, turned for that corner. It
// slides in from that corner's anchor and back, a second a round, or, where the step asks, presses in place under a
// glow.
TEST_F(TutorialDisplayOnCanvasTest, TheFingerStandsInItsTargetsCornerTurnedForItAndSlidesOrPresses) {
  using Pos = TutorialUITarget::PositionType;
  StepData step("KitchenDonuts", 1);  // the finger on the dough, 200 x 200
  const Ref<TutorialUITarget> dough = Get<TutorialUITarget>("Dough");
  const Ref<Transform> root = Get<Transform>("Tutorial/Finger");
  const Ref<Transform> hand = Get<Transform>("Tutorial/Finger/Hand");
  const Ref<SceneObject> light = Get<SceneObject>("Tutorial/Finger/Light");
  const Vector3 middle = dough->Rect().WorldRect().Center();
  const struct {
    Pos pos;
    float dx, dy, angle;
    Vector3 scale;
    const char* corner;
  } cases[] = {{Pos::Top_Left, -50, 50, 0, {-1, -1, 1}, "TopLeft"},
               {Pos::Top_Right, 50, 50, 100, {1, 1, 1}, "TopRight"},
               {Pos::BottomLeft, -50, -50, 0, {-1, 1, 1}, "BottomLeft"},
               {Pos::BottomRight, 50, -50, 0, {1, 1, 1}, "BottomRight"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(EnumName(each.pos));
    dough->PosType = each.pos;
    ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts", 1));
    RunFrames(2);
    EXPECT_NEAR(root->Position().x, middle.x + each.dx, 1);
    EXPECT_NEAR(root->Position().y, middle.y + each.dy, 1);
    EXPECT_FLOAT_EQ(hand->LocalAngle(), each.angle);
    EXPECT_EQ(hand->LocalScale(), each.scale);
    const Vector3 corner = Get<Transform>(std::string("Tutorial/Finger/Corners/") + each.corner)->LocalPosition();
    EXPECT_NEAR(hand->LocalPosition().x, corner.x, 2) << "the slide begins at the corner's anchor";
    EXPECT_NEAR(hand->LocalPosition().y, corner.y, 2);
    EXPECT_FALSE(light->IsActiveSelf());
    RunSeconds(0.5f);
    EXPECT_NEAR(hand->LocalPosition().x, 0, 2) << "and reaches the tip in half a second";
    EXPECT_NEAR(hand->LocalPosition().y, 0, 2);
    RunSeconds(0.5f);
    EXPECT_NEAR(hand->LocalPosition().x, corner.x, 2) << "back at the anchor as the next round begins";
    Lessons().FinishTutorial("KitchenDonuts", true);
    Lessons().ResetTutorial("KitchenDonuts");
    RunFrames(2);
  }

  step->IsTweenAnimation = false;
  ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts", 1));
  RunSeconds(0.3f);
  EXPECT_TRUE(light->IsActiveSelf());
  EXPECT_TRUE(Get<Animator>("Tutorial/Finger/Hand")->IsEnabled());
  EXPECT_EQ(hand->LocalPosition(), Vector3()) << "the hand presses where it stands";
  Lessons().FinishTutorial("KitchenDonuts", true);
  RunFrames(2);
  EXPECT_FALSE(Get<Animator>("Tutorial/Finger/Hand")->IsEnabled()) << "and stops with its step";
  Lessons().ResetTutorial("KitchenDonuts");

  // A finger on something the step cuts no hole for would ask for a tap that the mask takes.
  step->Target = {TutorialTargetType::KitchenDonuts_2};
  ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts", 1));
  RunFrames(2);
  ASSERT_TRUE(Get<Transform>("Tutorial/Mask")->GetObject().IsActiveInHierarchy());
  EXPECT_FALSE(root->GetObject().IsActiveSelf());
  Lessons().FinishTutorial("KitchenDonuts", true);
  RunFrames(2);
}

// A press on the step ends one that waits for a tap: in a hole as it goes down, on the mask as it is lifted, so that
// nothing under the mask sees it. Not before the step's own delay has run.
TEST_F(TutorialDisplayOnCanvasTest, AnyPressEndsAStepThatWaitsForATapOnceItsDelayHasRun) {
  StepData step("KitchenDonuts", 0);
  const Vector2 hole = AreaOf("Dough").Center();
  ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts"));
  RunSeconds(1);
  Get<TutorialUITarget>("Dough")->IsRaycastLocationValid = true;  // the greeting's hole, made to let taps through
  ASSERT_FALSE(Get<TutorialMask>("Tutorial/Mask")->IsRaycastLocationValid(OnScreen(hole), {}));
  Press(hole);
  RunFrames();
  EXPECT_EQ(Lessons().CurStepIndex(), 1) << "in the hole, at once";
  Release();
  Lessons().FinishTutorial("KitchenDonuts", true);
  Lessons().ResetTutorial("KitchenDonuts");
  RunFrames(2);

  step->SkipTimeLimit = 2;
  ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts"));
  RunSeconds(1);
  Get<TutorialUITarget>("Dough")->IsRaycastLocationValid = true;
  Tap(hole);
  Tap({0, 200});
  RunFrames(2);
  EXPECT_EQ(Lessons().CurStepIndex(), 0) << "the delay runs";
  RunSeconds(1.5f);
  Press({0, 200});
  RunFrames(2);
  EXPECT_EQ(Lessons().CurStepIndex(), 0) << "on the mask, not yet";
  Release();
  RunFrames(2);
  EXPECT_EQ(Lessons().CurStepIndex(), 1);
  Lessons().FinishTutorial("KitchenDonuts", true);
  Lessons().ResetTutorial("KitchenDonuts");
  RunFrames(2);
}

// While a kit readies a step, the lobby's display holds the screen under a clear mask. A tap then passes nothing: the
// step it would pass has not shown yet. That holds for a tap made during the routine and for one begun on the step
// before, inside its delay, whose press the mask still remembers.
TEST_F(TutorialDisplayOnCanvasTest, ATapWhileAKitReadiesItsStepPassesNothing) {
  Get<SceneObject>("Tutorial")->DestroyNow();
  Spawn(R"(<Object name="Tutorial" use="cooking/tutorials/display"><Tutorial HoldWhilePreparing="true"/></Object>)",
        Get<Transform>("Canvas"));
  for (const char* target : {"kitchen_number", "kitchen_plate1"}) {
    Spawn(Format(R"(<Object size="200 200" at="0 400"><TutorialUITarget Target="{0}"/></Object>)", target),
          Get<Transform>("Canvas"));
  }
  RunFrames();
  StepData first("Combo", 0);
  first->SkipTimeLimit = 1;
  const Ref<SceneObject> mask = Get<SceneObject>("Tutorial/Mask");
  const Ref<SceneObject> bubble = Get<SceneObject>("Tutorial/Bubble");
  customerCame = true;
  ASSERT_TRUE(Lessons().TryBeginTutorial("Combo"));
  RunSeconds(0.3f);
  ASSERT_TRUE(bubble->IsActiveInHierarchy());
  Tap({0, -200});  // inside the first step's delay: it passes nothing
  RunFrames(2);
  ASSERT_EQ(Lessons().CurStepIndex(), 0);
  RunSeconds(1);

  customerCame = false;
  ASSERT_TRUE(Lessons().EmitEvent("skip"));
  RunFrames(3);
  ASSERT_TRUE(stepWaiting);
  ASSERT_TRUE(mask->IsActiveInHierarchy()) << "the clear mask holds the screen";
  EXPECT_FALSE(bubble->IsActiveInHierarchy());
  EXPECT_TRUE(Tutorial::IsWaiting);
  Tap({0, -200});
  RunFrames(2);
  EXPECT_EQ(Lessons().CurStepIndex(), 1) << "a step not yet shown is not passed";
  EXPECT_TRUE(Lessons().IsTutorialActive());

  customerCame = true;
  RunSeconds(1);
  ASSERT_TRUE(bubble->IsActiveInHierarchy());
  EXPECT_FALSE(Tutorial::IsWaiting);
  Tap({0, -200});
  RunFrames(2);
  EXPECT_TRUE(Lessons().IsTutorialFinished("Combo")) << "once shown, a tap passes it";
}

// A window that opened while a step waited for its targets stands over what the step points at: the step's mask
// would cover the window's close button too. The step waits for the window, loading or open, to close.
TEST_F(TutorialDisplayOnCanvasTest, AStepWaitsWhileAWindowCoversItsTarget) {
  const Ref<Transform> mask = Get<Transform>("Tutorial/Mask");
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "open" : "on its way");
    Manager_Window::Instance().ShowWindow<Window_Help_Info>(
        [](Window_Help_Info& window) { window.Show(HelpType::Combo); });
    if (loaded) RunSeconds(1);
    // The step that has the player tap the dough, which the window covers.
    ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts", 1));
    RunFrames(2);
    EXPECT_FALSE(mask->GetObject().IsActiveInHierarchy());
    RunSeconds(1);
    EXPECT_FALSE(mask->GetObject().IsActiveInHierarchy());
    ASSERT_TRUE(Manager_Window::Instance().CurrentWindow());
    Manager_Window::Instance().CurrentWindow()->ForceHide();
    RunSeconds(1);
    EXPECT_TRUE(mask->GetObject().IsActiveInHierarchy());
    Lessons().FinishTutorial("KitchenDonuts", true);
    Lessons().ResetTutorial("KitchenDonuts");
    RunFrames(2);
  }
}

// A window that opens over a step already shown, as a reward's popup or a level's window can on an event, would lie
// under the step's mask, its buttons out of reach: the step goes until the window closes, then comes back.
TEST_F(TutorialDisplayOnCanvasTest, AWindowThatOpensOverAShownStepHidesItUntilItCloses) {
  const Ref<Transform> mask = Get<Transform>("Tutorial/Mask");
  const Ref<Transform> finger = Get<Transform>("Tutorial/Finger");
  const struct {
    const char* window;
    std::function<void()> open, close;
  } cases[] = {
      {"a cooking window with its background",
       [] {
         Manager_Window::Instance().ShowWindow<Window_Help_Info>(
             [](Window_Help_Info& window) { window.Show(HelpType::Combo); });
       },
       [] { Manager_Window::Instance().CurrentWindow()->ForceHide(); }},
      // The lobby's popups lie under the lessons' mask, in the same canvas.
      {"a lobby popup with its dim",
       [this] {
         const Ref<SceneObject> popup =
             Spawn(R"(<Object name="Gift" stretch="both"><UIView/><Object use="kit/dim"/></Object>)",
                   Get<Transform>("Canvas"));
         popup->GetTransform().SetSiblingIndex(Get<Transform>("Tutorial")->SiblingIndex());
       },
       [] { Get<SceneObject>("Gift")->DestroyNow(); }},
  };
  const Ref<SceneObject> dough = Get<SceneObject>("Dough");
  dough->AddComponent<Image>();
  int clicks = 0, tapped = 0;
  const Ref<Button> button = dough->AddComponent<Button>();
  const auto token = button->OnClick.Add([&] { ++clicks; });
  for (const auto& each : cases) {
    SCOPED_TRACE(each.window);
    // The step that has the player tap the dough.
    ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts", 1));
    RunSeconds(1);
    ASSERT_TRUE(mask->GetObject().IsActiveInHierarchy());
    each.open();
    RunSeconds(1);
    EXPECT_FALSE(mask->GetObject().IsActiveInHierarchy()) << "the window's buttons can be reached";
    EXPECT_FALSE(finger->GetObject().IsActiveInHierarchy());
    EXPECT_EQ(Lessons().CurStepIndex(), 1);
    each.close();
    RunSeconds(1);
    EXPECT_TRUE(mask->GetObject().IsActiveInHierarchy()) << "the step is back";
    EXPECT_TRUE(finger->GetObject().IsActiveInHierarchy());
    Tap(AreaOf("Dough").Center());
    RunFrames(2);
    EXPECT_EQ(clicks, ++tapped) << "its hole lets the tap through again";
    Lessons().FinishTutorial("KitchenDonuts", true);
    Lessons().ResetTutorial("KitchenDonuts");
    RunFrames(2);
  }
  button->OnClick.Remove(token);
}

// While the lesson has the player tap what its finger shows, or watch the fryer, the fryer cooks on and the customers
// wait with the player: the mask leaves them nothing else to do.
TEST_F(TutorialDisplayOnCanvasTest, AStepThatPointsOrWatchesLeavesTheKitchenRunningButHoldsThePatience) {
  for (const int step : {1, 2}) {
    ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts", step));
    RunSeconds(1);
    ASSERT_TRUE(Get<Transform>("Tutorial/Bubble")->GetObject().IsActiveInHierarchy());
    EXPECT_FALSE(KitchenHeld()) << step;
    EXPECT_TRUE(Tutorial::HoldsPatience()) << step;
    Lessons().FinishTutorial("KitchenDonuts");
    Lessons().ResetTutorial("KitchenDonuts");
    RunFrames(2);
    EXPECT_FALSE(Tutorial::HoldsPatience());
    EXPECT_FALSE(KitchenHeld());
  }
}

// A step that waits for a station's own event (a cup filling on the cider tray) holds the patience like a fryer's
// step; the line after it holds the whole kitchen.
TEST_F(TutorialDisplayOnCanvasTest, AStepThatWatchesAStationsOwnEventHoldsThePatienceUntilTheEventComes) {
  Spawn(R"(<Object name="Tray" size="200 200" at="0 0"><TutorialUITarget Target="kitchen_wineCook"/></Object>)",
        Get<Transform>("Canvas"));
  ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenCupTray", 1));
  RunSeconds(1);
  ASSERT_TRUE(Get<Transform>("Tutorial/Bubble")->GetObject().IsActiveInHierarchy());
  EXPECT_FALSE(KitchenHeld());
  EXPECT_TRUE(Tutorial::HoldsPatience());
  Lessons().EmitEvent("custom_event", "another_cup");
  RunFrames(2);
  EXPECT_EQ(Lessons().CurStepIndex(), 1) << "another station's event does not end the step";
  Lessons().EmitEvent("custom_event", "cider_cup_full");
  RunSeconds(1);
  EXPECT_EQ(Lessons().CurStepIndex(), 2);
  EXPECT_TRUE(KitchenHeld());
}

// The step's speaker stands over the bubble's left end, with the face of the step's expression.
TEST_F(TutorialDisplayOnCanvasTest, TheSpeakerShowsTheFaceOfTheStepsExpression) {
  ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts"));
  RunSeconds(1);
  const Ref<Image> speaker = Get<Image>("Tutorial/Bubble/Speaker");
  ASSERT_TRUE(speaker->GetObject().IsActiveInHierarchy());
  EXPECT_EQ(speaker->GetSprite().Name(), "story/juno_1");
  EXPECT_LT(speaker->GetTransform().AnchoredPosition().x, 0);
  Lessons().FinishTutorial("KitchenDonuts");
  Lessons().ResetTutorial("KitchenDonuts");
  Spawn(R"(<Object name="Plate" size="200 200" at="300 -400"><TutorialUITarget Target="kitchen_plate1"/></Object>)",
        Get<Transform>("Canvas"));
  ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts", 3));
  RunSeconds(1);
  EXPECT_EQ(speaker->GetSprite().Name(), "story/juno_2") << "pleased, as the donut turns golden";
  const Rect face = speaker->WorldBounds();
  const Rect bubble = Get<Transform>("Tutorial/Bubble")->WorldRect();
  EXPECT_GT(face.Max().y, bubble.Max().y) << "over the bubble's top edge";
  EXPECT_LT(face.x, bubble.x + bubble.width / 2) << "at its left end";
}

// The bubble's tail points at what the step shows; a step that shows nothing has none, rather than one pointing at the
// screen's edge.
TEST_F(TutorialDisplayOnCanvasTest, TheTailShowsOnlyWhereTheStepPointsAtSomething) {
  ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts"));
  RunSeconds(1);
  const Ref<Transform> tail = Get<Transform>("Tutorial/Bubble/Tail");
  EXPECT_TRUE(tail->GetObject().IsActiveInHierarchy()) << "under the dough";
  Lessons().FinishTutorial("KitchenDonuts");
  RunFrames(1);
  ASSERT_TRUE(Lessons().TryBeginTutorial("BlockedRoadBranch"));
  RunSeconds(1);
  ASSERT_TRUE(Get<Transform>("Tutorial/Bubble")->GetObject().IsActiveInHierarchy());
  EXPECT_FALSE(tail->GetObject().IsActiveInHierarchy());
}

// A line that runs to four lines makes the bubble taller and keeps the letters at their size; a short one leaves the
// bubble at its usual height.
TEST_F(TutorialDisplayOnCanvasTest, ALongLineGrowsTheBubbleInsteadOfShrinkingItsLetters) {
  ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts"));
  RunSeconds(1);
  Transform& bubble = *Get<Transform>("Tutorial/Bubble");
  Text& label = *Get<Text>("Tutorial/Bubble/Label");
  const float usual = bubble.Size().y;
  label.SetText(Localization::Find("Cook/Tutorials/LevelWithCombo/0").value_or(""));
  RunFrames(2);
  EXPECT_EQ(label.LineCount(), 4);
  EXPECT_FLOAT_EQ(label.FittedFontSize(), label.FontSize());
  EXPECT_GT(bubble.Size().y, usual);
  const Rect inside = bubble.WorldRect(), text = label.GetTransform().WorldRect();
  EXPECT_LE(inside.y, text.y);
  EXPECT_GE(inside.Max().y, text.Max().y);

  label.SetText("Tap to go on.");
  RunFrames(2);
  EXPECT_FLOAT_EQ(bubble.Size().y, usual);
}

// A step dims the screen behind its holes unless its data says to leave it clear.
TEST_F(TutorialDisplayOnCanvasTest, AStepDimsTheScreenUnlessItsDataLeavesItClear) {
  StepData step("KitchenDonuts", 2);
  const Ref<TutorialMask> mask = Get<TutorialMask>("Tutorial/Mask");
  for (const bool dim : {true, false, true}) {
    step->UserBackground = dim;
    ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts", 2));
    RunSeconds(1);
    EXPECT_FLOAT_EQ(mask->Tint.a, dim ? 0.5f : 0) << dim;
    Lessons().FinishTutorial("KitchenDonuts");
    Lessons().ResetTutorial("KitchenDonuts");
    RunFrames(2);
  }
}

// A first kitchen whose dough carries no target is a fault of its scene: the greeting is told as one and not shown.
TEST_F(TutorialDisplayOnCanvasTest, TheGreetingOfAKitchenWithoutItsDoughIsToldAndNotShown) {
  Get<SceneObject>("Dough")->DestroyNow();
  ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts", 0));
  RunSeconds(1);
  EXPECT_FALSE(Get<Transform>("Tutorial/Mask")->GetObject().IsActiveSelf());
  EXPECT_THAT(TakeErrors(),
              testing::Contains(testing::HasSubstr("the first kitchen's dough carries no tutorial target")));
}

// A step's hollow scale widens or narrows every hole it cuts about the target's centre.
TEST_F(TutorialDisplayOnCanvasTest, AStepsHolesAreScaledByItsHollowScale) {
  StepData step("KitchenDonuts", 2);
  const Ref<TutorialMask> mask = Get<TutorialMask>("Tutorial/Mask");
  std::vector<Rect> holes;
  for (const float scale : {1.f, 1.5f}) {
    step->HollowScale = {scale, scale, 1};
    ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts", 2));
    RunSeconds(1);
    ASSERT_FALSE(mask->HoleRects().empty());
    holes.push_back(mask->HoleRects().front());
    Lessons().FinishTutorial("KitchenDonuts");
    Lessons().ResetTutorial("KitchenDonuts");
    RunFrames(2);
  }
  EXPECT_FLOAT_EQ(holes[1].width, holes[0].width * 1.5f);
  EXPECT_FLOAT_EQ(holes[1].height, holes[0].height * 1.5f);
  EXPECT_FLOAT_EQ(holes[1].x + holes[1].width / 2, holes[0].x + holes[0].width / 2);
}

// The bubble's view takes the step's line and fades in with it; when the lesson ends its hide clip puts it away.
TEST_F(TutorialDisplayOnCanvasTest, TheBubbleFadesInWithItsLineAndGoesWithItsStep) {
  ASSERT_TRUE(Lessons().TryBeginTutorial("KitchenDonuts", 2));
  RunFrames(2);
  Transform& bubble = *Get<Transform>("Tutorial/Bubble");
  ASSERT_TRUE(bubble.GetObject().IsActiveInHierarchy());
  EXPECT_LT(CanvasGroup::AlphaOf(bubble), 0.5f) << "fading in";
  RunSeconds(1);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(bubble), 1);
  EXPECT_EQ(Get<Text>("Tutorial/Bubble/Label")->GetText(),
            Localization::Find(Lessons().CurTutorialInfo()->Steps[2].LocaleKey).value_or("none"));
  EXPECT_TRUE(Tutorial::HoldsPatience());

  // The overlay says it hides before it takes the step down, so that a listener still sees the step that ends.
  std::optional<bool> maskUpAtHide;
  const auto token = EventManager::Subscribe<Tutorial_Hide>(
      this, [&] { maskUpAtHide = Get<Transform>("Tutorial/Mask")->GetObject().IsActiveSelf(); });
  ASSERT_TRUE(Get<Transform>("Tutorial/Mask")->GetObject().IsActiveSelf());
  Lessons().FinishTutorial("KitchenDonuts");
  EventManager::Unsubscribe<Tutorial_Hide>(token);
  EXPECT_EQ(maskUpAtHide, std::optional(true));
  EXPECT_FALSE(Get<Transform>("Tutorial/Mask")->GetObject().IsActiveSelf());
  RunFrames(1);
  EXPECT_FALSE(bubble.GetObject().IsActiveSelf()) << "its hide clip puts it away";
  EXPECT_FALSE(Tutorial::HoldsPatience());
}

}  // namespace
