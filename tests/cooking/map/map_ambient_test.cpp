#include "cooking/map/world/map_ambient.h"
#include "cooking/ui/animation/path_movers.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace {

using MapAmbientTest = EngineTest;

TEST_F(MapAmbientTest, AnOutAndBackWaitsItsDelayEachCycleAndSnapsHomeWhenHidden) {
  const auto mover = Spawn(R"(<Object at="100 0"><Animation_Local_Move Offset="-50 0 0" Duration="1.5" StartDelay="2"/>
    </Object>)");
  const auto x = [&] { return mover->GetTransform().AnchoredPosition().x; };
  RunSeconds(1.9);
  EXPECT_FLOAT_EQ(x(), 100) << "still through the delay";
  RunSeconds(0.1 + 0.675 + 0.03);
  EXPECT_NEAR(x(), 50, 1) << "out by the offset after 0.45 of the duration";
  RunSeconds(0.3);
  mover->SetActive(false);
  EXPECT_FLOAT_EQ(x(), 100) << "home again at once";
}

TEST_F(MapAmbientTest, OnlyOneVoiceInTheCrowdSpeaksAtATime) {
  const std::string voice =
      R"(<Object><Phrases_Crowd LocKey="MapUI.Phrases.Dog_" PhrasesCount="3" Bubble="@Bubble:CanvasGroup"
    Text="@Bubble/Text:Text"/><Object name="Bubble" active="false"><CanvasGroup/><Object name="Text" text=""/></Object></Object>)";
  const auto dog = Spawn(voice)->GetComponent<Phrases_Crowd>();
  const auto duck = Spawn(voice)->GetComponent<Phrases_Crowd>();
  dog->Show();
  RunSeconds(0.5);
  EXPECT_TRUE(dog->NowActive());
  EXPECT_FALSE(dog->Text->GetText().empty());
  duck->Show();
  RunSeconds(0.5);
  EXPECT_FALSE(dog->NowActive());
  EXPECT_FALSE(dog->Bubble->GetObject().IsActiveSelf());
  EXPECT_TRUE(duck->NowActive());
  RunSeconds(4.5);
  EXPECT_FALSE(duck->NowActive()) << "a phrase is said for a few seconds";
}

TEST_F(MapAmbientTest, APathGoesOutThroughItsPointsAndComesBack) {
  const auto root = Spawn(R"(<Object>
    <Object name="A" at="0 0"/><Object name="B" at="100 0"/><Object name="C" at="200 0"/>
    <Object name="Walker" at="0 0"><PathMover Path="@A @B @C" Duration="1" Looped="false" Local="true"/></Object>
    <Object name="Yoyo" at="0 0"><YoyoMover x="true" destinationPos="60 0 0" Duration="1"/></Object></Object>)");
  const auto walker = root->GetTransform().GetChild(3);
  const auto yoyo = root->GetTransform().GetChild(4);
  RunSeconds(1.02);
  EXPECT_NEAR(walker->LocalPosition().x, 200, 6);
  EXPECT_NEAR(yoyo->LocalPosition().x, 60, 6);
  RunSeconds(1.02);
  EXPECT_NEAR(walker->LocalPosition().x, 0, 6) << "and back";
  EXPECT_NEAR(yoyo->LocalPosition().x, 0, 6) << "and back, for ever";
}

}  // namespace
