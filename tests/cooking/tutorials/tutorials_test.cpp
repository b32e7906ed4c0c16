#include <gtest/gtest.h>

#include "boot/profile/user_data.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/gui_tutorials.h"
#include "cooking/tutorials/tutorial_display.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "engine/input/hit_test.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "support/campaign_test.h"
#include "support/engine_test.h"

namespace {

class TutorialTargetsTest : public EngineTest {
 protected:
  static Vector2 CentreOf(const char* path) {
    Transform& rect = Get<SceneObject>(path)->GetTransform();
    return Canvas::WorldToScreen(rect, rect.LocalToWorld({}));
  }
};

TEST_F(TutorialTargetsTest, KeysAreFirstComeFirstServedAmongShownTargets) {
  Spawn(R"(<Object><Canvas/>
    <Object name="A" size="100 100"><TutorialUITarget Target="kitchen_plate1"/></Object>
    <Object name="B" size="100 100"><TutorialUITarget Target="kitchen_plate1"/></Object></Object>)");
  RunFrames();
  EXPECT_EQ(TutorialUITarget::Find(TutorialTargetType::kitchen_plate1), Get<TutorialUITarget>("A"));
  const Ref<TutorialUITarget> b = Get<TutorialUITarget>("B");
  Get<SceneObject>("A")->SetActive(false);
  EXPECT_EQ(TutorialUITarget::Find(TutorialTargetType::kitchen_plate1), b) << "a hidden variant gives the key up";
  Get<SceneObject>("A")->SetActive(true);
  b->SetupKey(TutorialTargetType::kitchen_plate2);
  EXPECT_EQ(TutorialUITarget::Find(TutorialTargetType::kitchen_plate2), b);
  EXPECT_EQ(TutorialUITarget::Find(TutorialTargetType::kitchen_plate1), Get<TutorialUITarget>("A"));
  Get<SceneObject>("A")->DestroyNow();
  EXPECT_FALSE(TutorialUITarget::Find(TutorialTargetType::kitchen_plate1)) << "no stale holder is handed out";
}

TEST_F(TutorialTargetsTest, TheMaskTakesTapsButWhereAHoleLetsThemThrough) {
  Spawn(R"(<Object><Canvas/>
    <Object name="Dough" size="200 200"><Image/><TutorialUITarget Target="kitchenDonuts_1"/></Object>
    <Object name="Far" size="100 100" at="400 400"><Image/></Object>
    <Object name="Mask" stretch="both"><TutorialMask/></Object></Object>)");
  RunFrames();
  const Ref<TutorialUITarget> dough = Get<TutorialUITarget>("Dough");
  Get<TutorialMask>("Mask")->SetHoles({dough}, 1);
  const auto front = [](Vector2 point) { return HitTest::Front(point)->Target->Name(); };
  EXPECT_EQ(front(CentreOf("Dough")), "Dough");
  EXPECT_EQ(front(CentreOf("Far")), "Mask");
  dough->IsRaycastLocationValid = false;
  EXPECT_EQ(front(CentreOf("Dough")), "Mask") << "shown, not tappable";
}

TEST(GuiTutorialsTest, StepsLoadWithTheirDefaultsAndTheLaterHolderWins) {
  Collection_Gui_Tutorials collection;
  collection.Load(XmlDocument::Parse(R"(<tutorials>
      <tutorial name="Grill"><step/></tutorial>
      <tutorial name="Grill"><step targets="kitchen_plate1 NoSuchKey kitchen_plate2" finger="kitchen_plate2"
        background="false" bubble="true" hollow_scale="1.5" skip_time="2"/></tutorial></tutorials>)")
                      .Node()
                      .SelectFirstNode("tutorials"));
  EXPECT_EQ(collection.Get("Unknown"), nullptr);
  const State_Tutorial_Step& step = collection.Get("Grill")->Steps.at(0);
  EXPECT_EQ(step.Target, (std::vector{TutorialTargetType::kitchen_plate1, TutorialTargetType::kitchen_plate2}));
  EXPECT_EQ(step.FingerTarget, TutorialTargetType::kitchen_plate2);
  EXPECT_FALSE(step.UserBackground);
  EXPECT_TRUE(step.UseBubble);
  EXPECT_FLOAT_EQ(step.HollowScale.x, 1.5f);
  EXPECT_FLOAT_EQ(step.SkipTimeLimit, 2);

  const State_Tutorial_Step fresh;
  EXPECT_TRUE(fresh.UserBackground && fresh.IsTweenAnimation && !fresh.UseBubble);
  EXPECT_EQ(fresh.FingerTarget, TutorialTargetType::None);
  EXPECT_FLOAT_EQ(fresh.Bubble.AnchoredPosition.y, -262);
}

TEST(TutorialKitsTest, OnlyTutorialsWithAKitGetOne) {
  for (const char* name : {"KitchenDonuts", "FixTask", "ShopUpgrade"}) {
    EXPECT_NE(TutorialKitCreator::Create(name), nullptr) << name;
  }
  for (const char* name : {"Chest", "kitchendonuts", "Kitchen Donuts", "FixTask ", ""}) {
    EXPECT_EQ(TutorialKitCreator::Create(name), nullptr) << name;
  }
}

class KitchenTutorialWatchTest : public CampaignTest {
 protected:
  KitchenTutorialWatchTest() {
    StartCampaign(R"xml(<tutorials><tutorial name='KitchenDonuts' region='(Paris,0)'>
      <step event='skip'/><step event='place_food' param='DonutRaw'/></tutorial></tutorials>)xml");
  }
  static Controller_Tutorial& Tutorial() { return *Controller_Tutorial::Instance(); }
  static void Open(LevelId level) { EventManager::Fire(Kitchen_Open{std::move(level)}); }
};

TEST_F(KitchenTutorialWatchTest, TheFirstKitchenBeginsItsLessonUntilItIsFinished) {
  for (const LevelId& other : {LevelId("NewYork", 0, 1), LevelId("NewYork", 1, 0), LevelId::Empty(),
                               LevelId("NewYork", 0, 0, LevelType::Grind)}) {
    Open(other);
    EXPECT_FALSE(Tutorial().IsTutorialActive()) << other.ToString();
  }
  Open({"NewYork", 0, 0});
  EXPECT_EQ(Tutorial().CurTutorialName(), "KitchenDonuts");
  Tutorial().EmitEvent("skip");

  // Quitting here, the lesson is neither dropped nor taken up in the lobby: its kitchen begins it again.
  RestartCooking();
  Tutorial().TryContinueTutorial("KitchenDonuts", 1).Forget();
  EXPECT_FALSE(Tutorial().IsTutorialFinished("KitchenDonuts"));
  EXPECT_EQ(User().LastPlayTutorialInfo.Keys(), std::vector<std::string>{"KitchenDonuts"});
  Open({"NewYork", 0, 0});
  EXPECT_EQ(Tutorial().CurStepIndex(), 0);
  Tutorial().EmitEvent("skip");
  Tutorial().EmitEvent("place_food", "DonutRaw");
  EXPECT_TRUE(Tutorial().IsTutorialFinished("KitchenDonuts"));
  Open({"NewYork", 0, 0});
  EXPECT_FALSE(Tutorial().IsTutorialActive());
}

}  // namespace
