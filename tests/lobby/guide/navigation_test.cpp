#include "lobby/guide/navigator.h"

#include "boot/profile/user_data.h"
#include "cooking/map/cheats.h"
#include "cooking/state/core/configs.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ids/level_id.h"
#include "lobby/features/quests/quest_local.h"
#include "support/lobby_test.h"

namespace {

class NavigationTest : public LobbyTest {
 protected:
  static bool FingerShown() { return Get("Navigator/Hand")->IsActiveInHierarchy(); }
};

// A hint runs once per install: three slides onto its button, then it is recorded and saved. Asked again, it runs
// only when it may repeat.
TEST_F(NavigationTest, AHintRunsThreeTimesAndIsRecordedOnce) {
  OpenGameScene();
  RunSeconds(2);
  const auto navigator = Navigator::Instance();
  ASSERT_TRUE(navigator);
  EXPECT_FALSE(navigator->IsRunning());
  navigator->StartNavigate(NavigationStep::MainStage20Lv, false, true);
  RunSeconds(1);
  EXPECT_TRUE(FingerShown());
  EXPECT_EQ(Get<Transform>("Navigator/Hand/Finger")->LocalScale(), Vector3(-1, -1, 1))
      << "its spot is marked at the top left: the finger comes from there";
  RunSeconds(2.5);
  EXPECT_FALSE(FingerShown());
  EXPECT_TRUE(User().NavigationInfo->Navigations.At("MainStage20Lv"));
  EXPECT_EQ(RunScript("expect /NavigationInfo/Navigations/MainStage20Lv true"), "");
  EXPECT_TRUE(navigator->IsRunning());

  navigator->StartNavigate(NavigationStep::MainStage20Lv, false, true);
  RunFrames(2);
  EXPECT_FALSE(FingerShown());
  navigator->StartNavigate(NavigationStep::MainStage20Lv, true, false);
  RunFrames(2);
  EXPECT_TRUE(FingerShown());
  EXPECT_TRUE(Get("Navigator/Hand/Light")->IsActiveInHierarchy());
  // The glowing form presses three times by its own clip, then ends as the slides do.
  User().NavigationInfo->Navigations["MainStage20Lv"] = false;
  RunSeconds(0.3f);
  EXPECT_LT(Get<Transform>("Navigator/Hand/Finger")->SizeDelta().x, 125) << "the finger presses";
  RunSeconds(2.5f);
  EXPECT_TRUE(FingerShown()) << "the third press is still under way";
  RunSeconds(0.4f);
  EXPECT_FALSE(FingerShown());
  EXPECT_TRUE(User().NavigationInfo->Navigations.At("MainStage20Lv"));
}

// The first tap anywhere ends it at once; a step without a marker, or whose condition fails, starts nothing.
TEST_F(NavigationTest, ATapEndsAHintAndAStepWithoutItsConditionNeverStarts) {
  OpenGameScene();
  RunSeconds(2);
  const auto navigator = Navigator::Instance();
  navigator->StartNavigate(NavigationStep::Dialogue10105, false, true);
  RunFrames(2);
  EXPECT_TRUE(FingerShown());
  RunScript("tap 270,40");
  RunFrames(2);
  EXPECT_FALSE(FingerShown());
  EXPECT_TRUE(User().NavigationInfo->Navigations.At("Dialogue10105"));

  // The second level is not won here.
  navigator->StartNavigate(NavigationStep::After2Lv, false, true);
  navigator->StartNavigate(NavigationStep::SevenReward, false, true);
  RunFrames(2);
  EXPECT_FALSE(FingerShown());
  EXPECT_FALSE(User().NavigationInfo->Navigations.At("After2Lv"));

  // Once the second level is won it leads to the task list, until task 1020 is done.
  Configs::Current().EnableDebugGUI = true;
  Cheats::TryCompleteLevel(LevelId("NewYork", 0, 1));
  Configs::Current().EnableDebugGUI = false;
  User().Quest->Completed.Add(1020);
  navigator->StartNavigate(NavigationStep::After2Lv, false, true);
  RunFrames(2);
  EXPECT_FALSE(navigator->Current) << "task 1020 is done";
  User().Quest->Completed.Remove(1020);
  navigator->StartNavigate(NavigationStep::After2Lv, false, true);
  EXPECT_EQ(navigator->Current, Navigation::Find(NavigationStep::After2Lv)) << "it runs, hidden with its button";
}

// The finger stands at its marker's own corner, hides while the marker is hidden and comes back with it; the back key
// ends the hint as a tap does.
TEST_F(NavigationTest, TheFingerStandsAtItsMarkersCornerHidesWithItAndTheBackKeyEndsIt) {
  OpenGameScene();
  RunSeconds(2);
  const auto navigator = Navigator::Instance();
  navigator->StartNavigate(NavigationStep::MainStage20Lv, false, true);
  RunFrames(2);
  const Ref<Navigation> marker = Navigation::Find(NavigationStep::MainStage20Lv);
  ASSERT_TRUE(marker);
  ASSERT_EQ(marker->PosType, Navigation::PositionType::Top_Left);
  const Rect rect = marker->GetTransform().LocalRect();
  const Vector3 corner = marker->GetTransform().LocalToWorld({rect.x, rect.y + rect.height, 0});
  EXPECT_LT(Distance(Get<Transform>("Navigator/Hand")->Position(), corner), 0.5f);

  marker->GetObject().SetActive(false);
  RunFrames(2);
  EXPECT_FALSE(FingerShown());
  EXPECT_TRUE(navigator->Current) << "the hint waits for its marker";
  marker->GetObject().SetActive(true);
  RunFrames(2);
  EXPECT_TRUE(FingerShown());

  PressKey(Key::Back);
  RunFrames(2);
  EXPECT_FALSE(navigator->Current);
  EXPECT_TRUE(User().NavigationInfo->Navigations.At("MainStage20Lv"));
}

// Of two markers of one step the first to wake is the one pointed at; either one going removes the step's marker.
TEST_F(NavigationTest, TheFirstMarkerOfAStepIsItsAndEitherGoingRemovesIt) {
  OpenLobby();
  const Ref<SceneObject> first = Spawn("<Object name='First'><Navigation Key='AfterFixTaskRegional'/></Object>");
  const Ref<SceneObject> second = Spawn("<Object name='Second'><Navigation Key='AfterFixTaskRegional'/></Object>");
  EXPECT_EQ(Navigation::Find(NavigationStep::AfterFixTaskRegional), first->GetComponent<Navigation>());
  second->Destroy();
  RunFrames(2);
  EXPECT_FALSE(Navigation::Find(NavigationStep::AfterFixTaskRegional));
}

TEST_F(NavigationTest, ANewRecordHoldsEveryStepAndASavedOneKeepsItsAnswers) {
  OpenLobby(R"({"NavigationInfo":{"Navigations":{"SevenReward":true}}})");
  const auto& done = User().NavigationInfo->Navigations;
  EXPECT_TRUE(done.At("SevenReward"));
  EXPECT_FALSE(done.At("Regional15Lv"));
  EXPECT_TRUE(done.Contains("AfterFixTaskRegional"));
}

// A beginner left alone in the lobby for ten seconds is shown the way; any key, not only the back key, counts as
// not being alone.
TEST_F(NavigationTest, AnyKeyPutsOffTheIdleHint) {
  OpenGameScene();
  RunSeconds(2);
  for (const Key key : {Key::Other, Key::Enter}) {
    RunSeconds(6);
    PressKey(key);
  }
  RunSeconds(8);
  EXPECT_FALSE(FingerShown());
  RunSeconds(2.5);
  EXPECT_TRUE(FingerShown());
}

// The idle hint repeats: once its slides end, each ten more idle seconds bring it back.
TEST_F(NavigationTest, TheIdleHintComesBackWithEveryTenIdleSeconds) {
  OpenGameScene();
  RunSeconds(10.5);
  EXPECT_TRUE(FingerShown());
  RunSeconds(5);
  EXPECT_FALSE(FingerShown());
  RunSeconds(5);
  EXPECT_TRUE(FingerShown());
}

// A delayed hint starts after its delay whatever is tapped meanwhile; a tap while it runs ends it.
TEST_F(NavigationTest, ADelayedHintStartsAfterItsDelayThoughTappedMeanwhile) {
  OpenGameScene();
  RunSeconds(2);
  NavigationStarter::AsyncDelayStartNavigation(NavigationStep::Dialogue10105, true, 1, false);
  RunSeconds(0.5);
  RunScript("tap 270,40");
  RunFrames(2);
  EXPECT_FALSE(FingerShown()) << "still waiting";
  RunSeconds(0.6);
  EXPECT_TRUE(FingerShown());
  RunScript("tap 270,40");
  RunFrames(2);
  EXPECT_FALSE(FingerShown());
  EXPECT_TRUE(User().NavigationInfo->Navigations.At("Dialogue10105"));
}

}  // namespace
