/*
 * Plays one shared clip set through ClipPlayer, Animator, VectorClip and Skeleton and checks where
 * objects end up and which events fire. The fixture writes the clips to a test file, Make spawns
 * an object with the wanted player beside a ClipEventNotes, and clip events call its Note by name.
 * TakeNotes hands over the calls made since the last look, so the checks within a test depend on
 * their order. Idle motion and faulty clip files are tested with content of their own.
 */
#include <gmock/gmock.h>

#include "base/exception.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/image.h"
#include "support/engine_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class ClipEventNotes final : public Component {
 public:
  // The name given here is the one that clip text uses, as in call="Note(begin)"; the word in
  // brackets arrives as the argument.
  void DescribeOperations(Operations& op) override { op("Note", &ClipEventNotes::Note); }
  void Note(std::string text) { Notes.push_back(std::move(text)); }

  std::vector<std::string> Notes;
};

REGISTER_COMPONENT(ClipEventNotes);

class AnimationTest : public EngineTest {
 protected:
  AnimationTest() {
    // At 10 frames a second the one-second clip has 10 frames. An event without a time fires at
    // the end of its clip. The single move value of idle is an offset held for the whole clip.
    AddFile("test.clips.xml", R"xml(<Clips rate="10">
      <Clip name="show" length="1" next="idle">
        <Track of="Arm" ease="Linear" at="0 0; 100 0" active="0: false; .25: true" Image.FillAmount="0; 1"/>
        <Event at="0" call="Note(begin)"/><Event at=".9" call="Note(late)"/><Event call="Note(end)"/>
      </Clip>
      <Clip name="idle" length=".5" loop="true"><Track move="0 10"/><Event at=".1" call="Note(lap)"/></Clip>
      <Clip name="hide" length=".2"><Track alpha="1; 0"/></Clip>
      <Transition from="idle" to="hide" when="Done" atEnd="true"/>
    </Clips>)xml");
  }

  // The string is pasted into a tag, so attributes may follow the component's name. The root
  // stands at (5, 5), which shows that a move adds to the place instead of replacing it. TakeNotes
  // reads _root and so needs a call of this first.
  template <class T>
  Ref<T> Make(const std::string& component) {
    _root = Spawn("<Object at='5 5'><ClipEventNotes/><" + component +
                  " Clips='test'/><Object name='Arm'><Image/></Object></Object>");
    return _root->GetComponent<T>();
  }
  std::vector<std::string> TakeNotes() { return std::exchange(_root->GetComponent<ClipEventNotes>()->Notes, {}); }

  Ref<SceneObject> _root;
};

TEST_F(AnimationTest, ClipDrivesItsTracksAndFiresEachEventOnce) {
  const Ref<ClipPlayer> player = Make<ClipPlayer>("ClipPlayer OnFinished='Note(finished)'");
  EXPECT_FALSE(Get("Arm")->IsActiveSelf());
  RunSeconds(0.5);
  EXPECT_TRUE(Get("Arm")->IsActiveSelf());
  // Halfway through, the linear track stands at 50 of 100, and Arm has been active since .25.
  EXPECT_NEAR(Get<Transform>("Arm")->AnchoredPosition().x, 50, 0.01);
  EXPECT_NEAR(Get<Image>("Arm")->FillAmount(), 0.5, 0.001);
  RunSeconds(0.5);
  EXPECT_THAT(TakeNotes(), ElementsAre("begin", "late", "end", "finished"));

  // The clip now lasts about a millisecond, yet no event may be lost or doubled.
  player->SetSpeed(1000);
  const Task<> played = player->PlayToEnd();
  RunFrames(3);
  EXPECT_THAT(TakeNotes(), ElementsAre("begin", "late", "end", "finished"));
  EXPECT_TRUE(played.IsCompleted());
}

TEST_F(AnimationTest, AnimatorFollowsItsTransitionsAndTriggers) {
  const Ref<Animator> animator = Make<Animator>("Animator");
  // One second of show leads on to idle, whose event at .1 then fires at 1.1 and 1.6 seconds. The
  // height is 5 + 10 = 15.
  RunSeconds(1.75);
  EXPECT_TRUE(animator->IsInState("idle"));
  EXPECT_EQ(_root->GetTransform().AnchoredPosition(), Vector2(5, 15));
  animator->SetBool("Done", true);
  // At 1.95 seconds the second lap of idle is still running. The transition waits for its end at
  // 2.0, so the next 0.1 seconds reach hide, and leaving idle takes its move back.
  RunSeconds(0.2);
  EXPECT_TRUE(animator->IsInState("idle"));
  RunSeconds(0.1);
  EXPECT_TRUE(animator->IsInState("hide"));
  EXPECT_EQ(_root->GetTransform().AnchoredPosition(), Vector2(5, 5));
  EXPECT_THAT(TakeNotes(), ElementsAre("begin", "late", "end", "lap", "lap"));

  // No transition in the clip file mentions this trigger; it bears the name of the clip it is to
  // start.
  animator->SetTrigger("show");
  RunFrames();
  animator->Play("show", 1);
  EXPECT_EQ(animator->NormalizedTime(), 1);
  RunFrames();
  EXPECT_THAT(TakeNotes(), ElementsAre("begin", "late", "end"));
}

TEST_F(AnimationTest, AnimatorKeepsAStateChosenWhileDisabled) {
  const Ref<Animator> animator = Make<Animator>("Animator enabled='false'");
  // A choice made while disabled outlives enabling, but switching the object off and on starts
  // again with the file's first clip, show.
  animator->Play("hide");
  animator->SetEnabled(true);
  EXPECT_TRUE(animator->IsInState("hide"));
  _root->SetActive(false);
  _root->SetActive(true);
  EXPECT_TRUE(animator->IsInState("show"));
}

TEST_F(AnimationTest, VectorClipCountsFramesAndTellsWhenItStops) {
  const Ref<VectorClip> clip = Make<VectorClip>("VectorClip AutoPlay='false' Group='Kitchen'");
  std::vector<std::string> stopped;
  clip->Stopped.Add([&](VectorClip& which) {
    stopped.push_back(which.Sequence());
    // Starts another sequence from within the notification. Without the size check hide would
    // restart itself whenever it stopped.
    if (stopped.size() == 1) which.PlaySequence("hide");
  });
  // Starting at frame 3 passes over the event at 0, so "begin" is missing from the notes below.
  clip->GoToAndPlay(3);
  EXPECT_EQ(clip->FrameCount(), 10);
  VectorClip::SetGroupPaused("Kitchen", true);
  RunSeconds(1);
  EXPECT_EQ(clip->CurrentFrame(), 3);
  VectorClip::SetGroupPaused("Kitchen", false);
  VectorClip::SetGroupRateScale("Kitchen", 2);
  // Ten frames a second, doubled, for 0.25 seconds make 5 frames: 3 + 5 = 8.
  RunSeconds(0.25);
  EXPECT_EQ(clip->CurrentFrame(), 8);
  RunSeconds(1);
  // Show is reported as stopped instead of going on to its next, idle; hide comes from the handler
  // above.
  EXPECT_THAT(stopped, ElementsAre("show", "hide"));
  EXPECT_THAT(TakeNotes(), ElementsAre("late", "end"));

  clip->SetPlayMode(VectorClip::PlayModes::Backward);
  clip->PlaySequence("show");
  RunSeconds(1);
  EXPECT_THAT(TakeNotes(), ElementsAre("end", "late", "begin"));
}

TEST_F(AnimationTest, AMissingSequenceIsLoggedAndStillEnds) {
  const Ref<VectorClip> clip = Make<VectorClip>("VectorClip OnStopped='Note(stopped)'");
  // The stop must be reported even though nothing could play, or a listener waiting for the end
  // would wait for good.
  clip->PlaySequence("dance");
  RunFrames();
  EXPECT_THAT(TakeNotes(), ElementsAre("stopped"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("dance")));
}

TEST_F(AnimationTest, SkeletonCompletesEachTrackOnItsOwn) {
  const Ref<Skeleton> skeleton = Make<Skeleton>("Skeleton Animation='show' Loop='false'");
  skeleton->SetAnimation(1, "idle", true);
  // Idle loops, yet counts as complete after its first lap at 0.5 seconds, while show needs its
  // full second. Clearing track 1 also takes back the move of idle.
  RunSeconds(0.75);
  EXPECT_FALSE(skeleton->IsComplete(0));
  EXPECT_TRUE(skeleton->IsComplete(1));
  skeleton->ClearTrack(1);
  RunSeconds(0.25);
  EXPECT_TRUE(skeleton->IsComplete(0));
  EXPECT_EQ(_root->GetTransform().AnchoredPosition(), Vector2(5, 5));
}

TEST_F(AnimationTest, IdleMotionFollowsAnObjectThatIsMoved) {
  const Ref<SceneObject> object = Spawn(R"(<Object at="0 100"><IdleMotion Bob="0 10" Period="1" Phase="0"/></Object>)");
  Transform& transform = object->GetTransform();
  for (int frame = 1; frame <= 75; ++frame) {
    // The height written back already contains the bob. The motion must not take it for a new
    // resting place, or the object would drift away from 100.
    transform.SetAnchoredPosition({static_cast<float>(frame), transform.AnchoredPosition().y});
    RunFrames();
  }
  EXPECT_NEAR(transform.AnchoredPosition().y, 110, 0.01);
  // Switching off removes the bob but keeps the sideways movement made meanwhile.
  object->SetActive(false);
  EXPECT_EQ(transform.AnchoredPosition(), Vector2(75, 100));
}

TEST_F(AnimationTest, FaultsNameTheirLine) {
  const std::string faulty[] = {"<Track wobble='1'/>",           "<Track alpha='0: 1; 2: 0'/>",
                                "<Track alpha='.5: 1; .2: 0'/>", "<Track alpha='0: 1; 0'/>",
                                "<Track sprite='none'/>",        "<Track Image.Nope='1'/>",
                                "<Track Image.Type='Round'/>",   "<Event sound='none'/>",
                                "<Event at='2' call='A'/>",      "</Clip><Clip name='b' length='1' next='c'>"};
  for (int i = 0; const std::string& line : faulty) {
    const std::string path = "bad" + std::to_string(i++);
    AddFile(path + ".clips.xml", "<Clips><Clip name='a' length='1'>\n" + line + "</Clip></Clips>");
    EXPECT_THAT([&] { ClipSet::Load(path); }, testing::ThrowsMessage<ContentError>(HasSubstr(".clips.xml:2:"))) << line;
  }
  // The clips themselves are valid here, but the object has no child called Arm for their track to
  // drive.
  EXPECT_THAT([&] { Spawn("<Object><Animator Clips='test'/></Object>"); },
              testing::ThrowsMessage<ContentError>(HasSubstr("Arm")));
}

}  // namespace
