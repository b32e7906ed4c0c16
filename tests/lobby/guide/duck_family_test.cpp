/*
 * Checks when a duck family is visible and which animations its two ducks play. Each test spawns
 * the family from markup with an enabling and a disabling quest, then edits the profile's quest
 * lists and runs frames so that the family can react.
 */
#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "lobby/features/quests/quest_local.h"
#include "support/lobby_test.h"

namespace {

class DuckFamilyTest : public LobbyTest {
 protected:
  DuckFamilyTest() {
    OpenGameScene(R"({"Quest": {"Opened": [1020], "Completed": [1010]}})");
    RunSeconds(1);
  }
  static std::string Family(int enable, int disable) {
    return Format(R"(
      <Object name="Ducks">
        <CustomDuckFamily anim_dad="@Dad:Animator" anim_baby="@Baby:Animator" state_dad="Sad" state_baby="Happy"
                          enableQuest="{0}" disableQuest="{1}"/>
        <Object name="Dad"><Animator Clips="lobby/areas/ducks"/></Object>
        <Object name="Baby"><Animator Clips="lobby/areas/ducks"/></Object>
      </Object>)",
                  enable, disable);
  }
  // Moves the quest between the profile's lists directly, without going through a quest
  // controller.
  static void Clear(int quest) {
    User().Quest->Opened.Remove(quest);
    User().Quest->Completed.Add(quest);
  }
};

TEST_F(DuckFamilyTest, TheFamilyShowsFromItsFirstTaskToItsLastInItsChosenMoods) {
  const auto ducks = Spawn(Family(1020, 1030));
  RunFrames(2);
  EXPECT_FALSE(ducks->IsActiveSelf()) << "before its first task";
  // The family's object is inactive at this point, so it has to notice the finished quest while
  // hidden.
  Clear(1020);
  RunFrames(2);
  ASSERT_TRUE(ducks->IsActiveSelf());
  RunFrames(2);
  EXPECT_TRUE(Get<Animator>("Ducks/Dad")->IsInState("dadduck_sad"));
  EXPECT_TRUE(Get<Animator>("Ducks/Baby")->IsInState("babyduck_swim"));
  Clear(1030);
  RunFrames(2);
  EXPECT_FALSE(ducks->IsActiveSelf()) << "after its last task";
}

// A quest of 0 sets no bound on that side. Quest 1010 is completed in the fixture's profile, so
// the second family is past its end from the start.
TEST_F(DuckFamilyTest, AFamilyWithoutTasksShowsAtOnceAndOneWhoseLastIsDoneNever) {
  const auto always = Spawn(Family(0, 0));
  RunFrames(2);
  EXPECT_TRUE(always->IsActiveSelf());
  const auto gone = Spawn(Family(0, 1010));
  RunFrames(2);
  EXPECT_FALSE(gone->IsActiveSelf());
}

}  // namespace
