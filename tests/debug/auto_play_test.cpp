#include "debug/autoplay/auto_play.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/economy/controller_balance.h"
#include "engine/scene/scene_object.h"
#include "support/cooking_test.h"

namespace {

class AutoPlayTest : public CookingTest {
 protected:
  ~AutoPlayTest() override { Configs::Current().EnableDebugGUI = false; }
  void Play(bool gate) {
    Configs::Current().EnableDebugGUI = gate;
    StartCooking(R"({"Jewel":10})");
    OpenScene("<Scene><Object name='[AutoPlay]'><AutoPlay/></Object></Scene>");
    RunFrames(3);
  }
};

TEST_F(AutoPlayTest, WithoutTheGateItDoesNothing) {
  Play(false);
  const int spoons = Controller_Balance::Instance()->GetReal();
  RunFrames(10);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), spoons);
  EXPECT_TRUE(Controller_Settings::Instance()->IsTutorialsEnabled());
}

// Its first state gives plenty of spoons, switches the lessons off and waits for the start screen's button.
TEST_F(AutoPlayTest, ItsFirstStateReadiesThePlayerAndWaitsForTheStartButton) {
  Play(true);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), 1073741823);
  EXPECT_FALSE(Controller_Settings::Instance()->IsTutorialsEnabled());
  EXPECT_EQ(AutoPlay::LevelCount(), 0);
}

}  // namespace
