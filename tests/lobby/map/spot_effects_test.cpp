#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "support/lobby_test.h"

namespace {

// A spot of two parts whose first look is unveiled by stand-ins, 2 and 3.5 seconds long; "Hidden" starts off and
// "Plain" on, and the unveiling hides both.
constexpr const char* Spot = R"(
  <Object name="Spot">
    <ChangeablePressInteractionObj mapArea="CH_Hall" index="0" dataType="DecoPool_Flowers">
      <changeableChildDatas>
        <Item spriteRenderer="@A:SpriteRenderer"><imageDatas>
          <Item image="lobby_decor/planter_geraniums" goList="@Bloom">
            <appearFXData goList="@FxA" goListOff="@Hidden @Plain" appearTime="2"/></Item>
        </imageDatas></Item>
        <Item spriteRenderer="@B:SpriteRenderer"><imageDatas>
          <Item image="lobby_decor/planter_lavender"><appearFXData goList="@FxB" appearTime="3.5"/></Item>
        </imageDatas></Item>
      </changeableChildDatas>
    </ChangeablePressInteractionObj>
    <Object name="A"><SpriteRenderer/></Object><Object name="B"><SpriteRenderer/></Object>
    <Object name="Bloom" active="false"/>
    <Object name="FxA"/><Object name="FxB"/>
    <Object name="Hidden" active="false"/><Object name="Plain"/>
  </Object>
  <Object name="Alone"><ChangeableShowAppearEffect>
    <appearFXData goList="@Sparkles" goListOff="@Statue" appearTime="-1"/></ChangeableShowAppearEffect>
    <Object name="Sparkles" active="false"/><Object name="Statue"/>
  </Object>)";

class SpotEffectsTest : public LobbyTest {
 protected:
  SpotEffectsTest() {
    OpenLobby("{}", Spot);
    RunFrames(2);
  }
  static bool Shown(std::string_view path) { return Get(path)->IsActiveSelf(); }
};

TEST_F(SpotEffectsTest, AnUnveilingLastsAsLongAsItsLongestPartAndEndsOnTheLook) {
  const auto spot = Get<ChangeablePressInteractionObj>("Spot");
  EXPECT_FALSE(Shown("FxA")) << "stand-ins wait for their unveiling";
  EXPECT_TRUE(spot->HaveAppearEffect(0));
  EXPECT_FALSE(spot->HaveAppearEffect(1));

  const Task<> on = spot->ShowAppearEffect(0, true);
  EXPECT_TRUE(Shown("FxA") && Shown("FxB"));
  EXPECT_FALSE(Shown("Plain"));
  RunSeconds(3.4);
  EXPECT_FALSE(on.IsCompleted()) << "the longer part holds it";
  RunSeconds(0.2);
  EXPECT_TRUE(on.IsCompleted());
  EXPECT_TRUE(Shown("FxA")) << "the stand-ins stay until told";

  spot->ShowAppearEffect(0, false).Forget();
  EXPECT_FALSE(Shown("FxA") || Shown("FxB"));
  EXPECT_FALSE(Shown("Hidden")) << "back to how it was before";
  EXPECT_TRUE(Shown("Plain"));
  EXPECT_TRUE(Shown("Bloom")) << "and the look itself is on";
  EXPECT_EQ(spot->currentIndex, 0);
}

TEST_F(SpotEffectsTest, AStandAloneUnveilingRemembersThatItIsOn) {
  const auto alone = Get<ChangeableShowAppearEffect>("Alone");
  const Task<> on = alone->ShowAppearEffect(true);
  EXPECT_TRUE(alone->IsEffectOn());
  EXPECT_TRUE(Shown("Sparkles"));
  EXPECT_FALSE(Shown("Statue"));
  RunFrames(2);
  EXPECT_TRUE(on.IsCompleted()) << "a negative time waits for nothing";

  alone->ShowAppearEffect(false).Forget();
  EXPECT_FALSE(alone->IsEffectOn());
  EXPECT_FALSE(Shown("Sparkles"));
  EXPECT_TRUE(Shown("Statue"));
}

}  // namespace
