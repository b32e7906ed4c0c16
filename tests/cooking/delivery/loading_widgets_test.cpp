/*
 * Spawns small loading widgets from markup, lets game time pass and reads what they show. The
 * advice test samples the text once in each period and collects the samples in a set, where a
 * failed insertion means a repeat; the spinner tests watch a warning object that must stay hidden
 * until its delay has passed.
 */
#include <set>

#include "cooking/state/core/controller_locale.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/cooking_test.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

class LoadingWidgetsTest : public CookingTest {
 protected:
  // Tries the keys from 0 upwards and stops at the first one without a translation, so the keys
  // must be numbered without a gap: with Advice0 to Advice2 present and Advice3 absent the count
  // is 3.
  static int AdviceCount() {
    int count = 0;
    while (Controller_Locale::Instance()->CanTrans(Format("Common.LoadingAdvice.Advice{0}", count))) ++count;
    return count;
  }
};

// Each piece of advice shows for the defs' period, and a round shows every one of them once before any comes again.
TEST_F(LoadingWidgetsTest, AdviceGoesRoundEveryPieceBeforeRepeating) {
  StartCooking();
  const int count = AdviceCount();
  ASSERT_GE(count, 3);
  const Ref<Text> text =
      Spawn(R"(<Object><Advice_Showing AdviceText="@Text"/><Object name="Text" text="old"><Text/></Object></Object>)")
          ->GetComponentInChildren<Text>();
  RunFrames(1);
  std::set<std::string> round{text->GetText()};
  EXPECT_NE(text->GetText(), "old");
  // One frame and 4.9 seconds end just short of the first change. Each later step of 5 seconds
  // then lands near the end of the next piece's period: for three pieces at about 4.9, 9.9 and
  // 14.9 seconds, and the sample at 19.9 belongs to the second round.
  RunSeconds(4.9);
  EXPECT_EQ(round.count(text->GetText()), 1u) << "it stays for five seconds";
  for (int i = 1; i < count; ++i) {
    RunSeconds(5);
    EXPECT_TRUE(round.insert(text->GetText()).second) << text->GetText() << " came twice in one round";
  }
  RunSeconds(5);
  EXPECT_EQ(round.count(text->GetText()), 1u);
}

// The spinner turns by a step each frame and warns once the wait has been long; shown anew, it waits again.
TEST_F(LoadingWidgetsTest, TheSpinnerWarnsAfterItsDelayAndAgainAfterEachShowing) {
  const Ref<SceneObject> root = Spawn(R"(<Object>
    <Anim_Loading RotateImage="@Spin:Image" WarningObject="@Warning" WarningDelay="1"/>
    <Object name="Spin"><Image/></Object><Object name="Warning"/></Object>)");
  const Ref<SceneObject> warning = Get("Warning");
  RunFrames(10);
  EXPECT_FALSE(warning->IsActiveSelf());
  // Ten frames give about -30 degrees, or 3 a frame, and the tolerance of 3.1 allows for one frame
  // more or less.
  EXPECT_NEAR(Get("Spin")->GetTransform().LocalAngle(), -30, 3.1);
  RunSeconds(1);
  EXPECT_TRUE(warning->IsActiveSelf());

  root->SetActive(false);
  root->SetActive(true);
  RunFrames(1);
  EXPECT_FALSE(warning->IsActiveSelf());
  RunSeconds(1.1);
  EXPECT_TRUE(warning->IsActiveSelf());
}

TEST_F(LoadingWidgetsTest, ASpinnerWithoutItsPictureSaysSoAndStillWarns) {
  Spawn(R"(<Object><Anim_Loading WarningObject="@Warning" WarningDelay="0.5"/><Object name="Warning"/></Object>)");
  RunSeconds(0.6);
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Anim_Loading. Wrong description!")));
  EXPECT_TRUE(Get("Warning")->IsActiveSelf());
}

}  // namespace
