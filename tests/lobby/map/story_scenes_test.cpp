/*
 * Checks how story objects react to dialogue lines and finished quests, and how they keep their
 * progress as small numbers in the save's MapAdditionalData. A published DialoguePassed starts a
 * prop's animation after a delay if group, index and half match. For the story scenes, the end of
 * the animation advances the saved number, and the terrace's birds show or hide by it. An object
 * that starts with its quest done brings an unfinished number up to its end, so the tests set
 * quests and numbers before they spawn it.
 */
#include <gmock/gmock.h>

#include "base/message_broker.h"
#include "boot/profile/profile_records.h"
#include "engine/animation/animator.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/map/dialogue_objects.h"
#include "lobby/map/map_data_local.h"
#include "lobby/story/dialogue_controller.h"
#include "platform/device.h"
#include "support/lobby_test.h"

namespace {

class StoryScenesTest : public LobbyTest {
 protected:
  // -1 means that the key is not stored, which keeps it apart from a stored 0.
  static int Value(const std::string& key) {
    MapAdditionalDataLocal& values = *User().MapData->MapAdditionalData;
    return values.ETCDatas.Contains(key) ? values.ETCDatas.At(key) : -1;
  }
};

// A prop hears only its own line, in its own half (shown or passed), and only once a visit.
TEST_F(StoryScenesTest, ADialoguePropPlaysOnceAtItsOwnLineAfterItsDelay) {
  OpenGameScene("{}");
  const auto prop =
      Spawn(R"(<Object name="Prop"><AnimateByDialogueObj dialogueGroup="7" dialogueIndex="2" isStart="true"
      delaySec=".5" triggerStr="Rock" _animator="@."/><Animator Clips="lobby/areas/story_props"/></Object>)");
  const auto animator = prop->GetComponent<Animator>();
  RunFrames();
  // Not a plain query: it reports a running Rock clip and then jumps the clip to its end, so the
  // next call is true only for a fresh start.
  const auto fired = [&] {
    const bool rocking = animator->IsInState("Rock") && animator->NormalizedTime() < 1;
    if (rocking) animator->Play("Rock", 1);
    return rocking;
  };
  // Each message differs from the prop's own line in one thing: the half, the index, the group.
  // The second that follows would outlast the 0.5 s delay had one been accepted.
  MessageBroker::Publish(DialoguePassed{7, 2, false});
  MessageBroker::Publish(DialoguePassed{7, 1, true});
  MessageBroker::Publish(DialoguePassed{8, 2, true});
  RunSeconds(1);
  EXPECT_FALSE(fired()) << "another line, or its own line passed";
  MessageBroker::Publish(DialoguePassed{7, 2, true});
  RunSeconds(0.4);
  EXPECT_FALSE(fired()) << "within the delay";
  RunSeconds(0.2);
  EXPECT_TRUE(fired());
  MessageBroker::Publish(DialoguePassed{7, 2, true});
  RunSeconds(1);
  EXPECT_FALSE(fired()) << "the line shown again";
}

// A scene cut short by leaving the lobby is finished at the next start once its task is done, and never undone.
TEST_F(StoryScenesTest, AStoryObjectFinishesAnInterruptedSceneWhenItsTaskIsDone) {
  struct Case {
    const char* component;
    const char* key;
    int quest, before;
    bool done;
    int after;
  };
  // A saved 2 stays 2, a quest not done changes nothing, and the reservoir ends at 2 from 0 as
  // well as from 1.
  const Case cases[] = {
      {"AnimateByDialogueMysteryObj", "ReceivedTimeCapsule", 23520, 0, true, 1},
      {"AnimateByDialogueMysteryObj", "ReceivedTimeCapsule", 23520, 2, true, 2},
      {"AnimateByDialogueMazeGardenObj", "MazeBluebirdFly", 2310, 0, true, 1},
      {"AnimateByDialogueMazeGardenObj", "MazeBluebirdFly", 2310, 0, false, 0},
      {"AnimateByDialogueReservoirObj", "ReservoirWaterFall", 62600, 1, true, 2},
      {"AnimateByDialogueReservoirObj", "ReservoirWaterFall", 62600, 1, false, 1},
      {"AnimateByDialogueReservoirObj", "ReservoirWaterFall", 62600, 0, true, 2},
  };
  OpenGameScene("{}");
  for (const Case& c : cases) {
    User().MapData->MapAdditionalData->SetValue(c.key, c.before);
    if (c.done) User().Quest->Completed.Add(c.quest);
    const auto scene = Spawn(Format(R"(<Object name="Scene"><{0}/></Object>)", c.component));
    RunFrames();
    EXPECT_EQ(Value(c.key), c.after) << c.component << " from " << c.before << (c.done ? ", done" : "");
    // Object and quest are removed after each case; otherwise quest 2310, done in one case, would
    // still count in the next, which needs it undone.
    scene->Destroy();
    User().Quest->Completed.Remove(c.quest);
    RunFrames();
  }
}

TEST_F(StoryScenesTest, TheReservoirMarksItsSceneAsPlayingAndASecondEndAdvancesOnce) {
  OpenGameScene("{}");
  const auto falls = Spawn(
      R"(<Object name="Falls"><AnimateByDialogueReservoirObj dialogueGroup="5" dialogueIndex="1" isStart="true"/></Object>)");
  RunFrames();
  MessageBroker::Publish(DialoguePassed{5, 1, true});
  EXPECT_EQ(Value("ReservoirWaterFall"), 1) << "playing";
  auto& scene = *falls->GetComponent<AnimateByDialogueReservoirObj>();
  // The ends come at 0 and 1.5 s. At 3 s the value is still 1, so the second end restarted the
  // wait; at 3.6 s it has moved one step to 2, not two steps.
  scene.OnAnimateEnd();
  RunSeconds(1.5);
  scene.OnAnimateEnd();
  RunSeconds(1.5);
  EXPECT_EQ(Value("ReservoirWaterFall"), 1) << "the second end put the first off";
  RunSeconds(0.6);
  EXPECT_EQ(Value("ReservoirWaterFall"), 2);
}

// The terrace's bluebird, as the area places it: on the swing once its task is done, off to the hedge in the swing's
// dialogue, then at home in its nest, where it bobs.
TEST_F(StoryScenesTest, TheTerracesBluebirdLeavesTheSwingForItsNestInTheSwingsDialogue) {
  OpenGameScene(R"({"Quest": {"Completed": [1010, 2300]}})");
  RunSeconds(2);
  const auto bird = Get("CH_Terrace/SwingBluebird");
  const auto nest = Get("CH_Terrace/BluebirdNest");
  const auto nestBird = Get<Animator>("BluebirdNest/NestBluebird");
  EXPECT_TRUE(bird->IsActiveSelf());
  EXPECT_FALSE(nest->IsActiveSelf());
  EXPECT_EQ(Value("MazeBluebirdFly"), 0);

  MessageBroker::Publish(DialoguePassed{23001, 3, true});
  RunSeconds(1.6);
  ASSERT_TRUE(bird->GetComponent<Animator>()->IsInState("Fly")) << "after the line's delay";
  // The clip runs 3 s and the saved value changes two seconds later: 4.8 s falls short and the
  // next 0.2 s reach it.
  RunSeconds(3 + 1.8);
  EXPECT_EQ(Value("MazeBluebirdFly"), 0) << "two seconds after the clip's end";
  RunSeconds(0.2);
  EXPECT_EQ(Value("MazeBluebirdFly"), 1);
  RunSeconds(1.2);
  EXPECT_FALSE(bird->IsActiveSelf()) << "the bird has left the swing";
  EXPECT_TRUE(nest->IsActiveSelf());
  EXPECT_TRUE(nestBird->IsInState("Sing"));

  // Without the flight the swing keeps its bird, even with its task done.
  User().MapData->MapAdditionalData->SetValue("MazeBluebirdFly", 0);
  // The test asks for no refresh; the objects follow the saved value by themselves within the 1.2
  // s allowed.
  RunSeconds(1.2);
  EXPECT_TRUE(bird->IsActiveSelf());
  EXPECT_FALSE(nest->IsActiveSelf());
  User().Quest->Completed.Remove(2300);
  RunSeconds(1.2);
  EXPECT_FALSE(bird->IsActiveSelf()) << "nor before the swing is there";
}

// A player past the task after the swing's, whose bird never flew, finds it in the nest.
TEST_F(StoryScenesTest, TheTerracesBluebirdIsPutInItsNestOnceTheTaskAfterTheSwingIsDone) {
  OpenGameScene(R"({"Quest": {"Completed": [1010, 2300, 2310]}})");
  RunSeconds(2);
  // No dialogue is played here; the done quest 2310 alone brings the value to 1, as in the table
  // of cases above.
  EXPECT_EQ(Value("MazeBluebirdFly"), 1);
  EXPECT_FALSE(Get("CH_Terrace/SwingBluebird")->IsActiveSelf());
  EXPECT_TRUE(Get("CH_Terrace/BluebirdNest")->IsActiveSelf());
}

struct ShakingDevice final : Device {
  void Vibrate(HapticStrength strength) override { felt.push_back(strength); }
  std::vector<HapticStrength> felt;
};

TEST_F(StoryScenesTest, TheClipsBuzzAsksForASuccessHapticOnlyWhileThePlayerAllowsIt) {
  OpenGameScene("{}");
  auto device = std::make_unique<ShakingDevice>();
  // The reference is taken before the move, since Install takes over the pointer and the test
  // still has to read the recorded strengths.
  ShakingDevice& shaking = *device;
  Device::Install(std::move(device));
  const auto scene = Spawn(R"(<Object name="Scene"><AnimateByDialogueMazeGardenObj/></Object>)");
  auto& bird = *scene->GetComponent<AnimateByDialogueMazeGardenObj>();
  bird.OnAnimateHaptic();
  User().Settings->OptionHaptic = false;
  bird.OnAnimateHaptic();
  EXPECT_THAT(shaking.felt, testing::ElementsAre(HapticStrength::Success));
}

}  // namespace
