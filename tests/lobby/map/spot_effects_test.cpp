#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/map_data_local.h"
#include "lobby/map/placeable_child_facade.h"
#include "lobby/map/placeable_obj_facade.h"
#include "support/lobby_test.h"

namespace {

// A spot of two parts whose first look is unveiled by stand-ins, 3.5 and 2 seconds long; "Hidden" starts off and
// "Plain" on, and the unveiling hides both.
constexpr const char* Spot = R"(
  <Object name="Spot">
    <ChangeablePressInteractionObj mapArea="CH_Hall" index="0" dataType="DecoPool_Flowers">
      <changeableChildDatas>
        <Item spriteRenderer="@A:SpriteRenderer"><imageDatas>
          <Item image="lobby_decor/planter_geraniums" goList="@Bloom">
            <appearFXData goList="@FxA" goListOff="@Hidden @Plain" appearTime="3.5"/></Item>
        </imageDatas></Item>
        <Item spriteRenderer="@B:SpriteRenderer"><imageDatas>
          <Item image="lobby_decor/planter_lavender"><appearFXData goList="@FxB" appearTime="2"/></Item>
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
  // Part B's 2 s are over and part A's 3.5 s are not; 3.6 s is past both. The task follows the
  // longest time, not the sum of 5.5 s.
  RunSeconds(3.4);
  EXPECT_FALSE(on.IsCompleted()) << "the longer part holds it, whichever comes first";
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

// Put away without having been shown, an unveiling leaves what it would have covered hidden.
TEST_F(SpotEffectsTest, AnUnveilingPutAwayBeforeItWasShownLeavesItsCoveredThingsHidden) {
  // Statue and Plain are on in the markup, so it is this call that turns them off. In the tests
  // above the same call gives them back, because there a show came first.
  Get<ChangeableShowAppearEffect>("Alone")->ShowAppearEffect(false).Forget();
  EXPECT_FALSE(Shown("Statue"));
  EXPECT_FALSE(Shown("Sparkles"));
  Get<ChangeablePressInteractionObj>("Spot")->ShowAppearEffect(0, false).Forget();
  EXPECT_FALSE(Shown("Plain"));
  EXPECT_FALSE(Shown("FxA"));
}

// Part 0 has three looks and part 1 two. Look 0 of part 0 hides four old things in turn and brings a bench that needs
// the stone cat as well, unless a forced type stands in for it.
constexpr const char* Parts = R"(
  <Object name="Parted">
    <ChangeablePressInteractionObj mapArea="CH_Hall" index="0" dataType="DecoPool_Flowers">
      <changeableChildDatas>
        <Item spriteRenderer="@A:SpriteRenderer"><imageDatas>
          <Item image="lobby_decor/planter_geraniums" goListOff="@Old/*">
            <additionalDatas><Item changeableType="DecoTerrarium_Statue" goList="@Bench"/></additionalDatas></Item>
          <Item image="lobby_decor/planter_lavender" goList="@New"/><Item image="lobby_decor/planter_sunflowers"/>
        </imageDatas></Item>
        <Item spriteRenderer="@B:SpriteRenderer"><imageDatas>
          <Item image="lobby_decor/menu_chalkboard"/><Item image="lobby_decor/menu_aboard"/>
        </imageDatas></Item>
      </changeableChildDatas>
    </ChangeablePressInteractionObj>
    <Object name="A"><SpriteRenderer/></Object><Object name="B"><SpriteRenderer/></Object>
    <Object name="Old"><Object name="O1"/><Object name="O2"/><Object name="O3"/><Object name="O4"/></Object>
    <Object name="Bench" active="false"/>
    <Object name="New" active="false"><SpriteRenderer/></Object>
  </Object>)";

class SpotSwitchTest : public LobbyTest {
 protected:
  SpotSwitchTest() {
    OpenLobby("{}", Parts);
    RunFrames(2);
  }
  // Inside this fixture Spot means this accessor and hides the markup constant of that name; the
  // scene is opened with Parts.
  static Ref<ChangeablePressInteractionObj> Spot() { return Get<ChangeablePressInteractionObj>("Parted"); }
  // Empty both for a renderer that is switched off and for one without a sprite, so an empty name
  // means that the part shows no picture.
  static std::string Look(std::string_view part) {
    const auto renderer = Get<SpriteRenderer>(part);
    return renderer->IsEnabled() && renderer->GetSprite() ? renderer->GetSprite().Name() : "";
  }
  static int OldShown() {
    int shown = 0;
    for (const char* name : {"Old/O1", "Old/O2", "Old/O3", "Old/O4"}) shown += Get(name)->IsActiveSelf();
    return shown;
  }
};

TEST_F(SpotSwitchTest, ALookThatAPartLacksStopsTheSwitchThereAndSaysSo) {
  // Part 0 has looks 0 to 2, part 1 only 0 and 1. Parts are switched in order, so A already has
  // its third picture when B fails, and A keeps it. In the message, 2 <= 2 sets the part's number
  // of looks against the index asked for.
  Spot()->TryChange(2, true);
  EXPECT_EQ(Look("A"), "lobby_decor/planter_sunflowers");
  EXPECT_EQ(Look("B"), "") << "left off";
  EXPECT_EQ(TakeErrors(),
            std::vector<std::string>{"ChangeablePressInteractionObj ChildImageDatas TryChange Failed 2 <= 2"});
}

TEST_F(SpotSwitchTest, OnlyASwitchAfterTheMapsStartMakesItsNewThingsHop) {
  const auto height = [] { return Get("New")->GetTransform().LocalPosition().y; };
  Spot()->TryChange(1, true);
  RunSeconds(0.15f);
  EXPECT_TRUE(Get("New")->IsActiveSelf());
  EXPECT_FLOAT_EQ(height(), 0) << "the map's start sets its looks quietly";
  // The spot is on look 1 already, yet asking for it again with the map-start flag off plays the
  // hop. The check at 0.15 s falls within it.
  Spot()->TryChange(1, false);
  RunSeconds(0.15f);
  EXPECT_GT(height(), 0.1f);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(height(), 0) << "and lands where it stood";
}

// A hop whose piece is taken away midway just ends; a look switched as part of another part's list says so.
TEST_F(SpotSwitchTest, AHopWhosePieceGoesEndsQuietlyAndALookOfAnotherPartIsReported) {
  // The first call only puts the spot on the look; the second starts the hop, which is under way
  // at 0.15 s when its object is destroyed. The further second outlasts the hop, so an error from
  // touching the lost object would have been logged.
  Spot()->TryChange(1, true);
  Spot()->TryChange(1, false);
  RunSeconds(0.15f);
  Get("New")->Destroy();
  RunSeconds(1);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());

  ChangeableChildData& a = Spot()->changeableChildDatas[0];
  ChangeableChildData& b = Spot()->changeableChildDatas[1];
  // A copy of part A's third look is handed to part B. With _index at -1 the look's place has to
  // be found among B's own looks, and it is not one of them, hence the error.
  ChangeableChildImageData stray = a.imageDatas[2];
  stray._index = -1;
  stray.ObjectOnOff(b, true, true);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"index not found!"});
}

TEST_F(SpotSwitchTest, AnExtraGroupShowsForItsDecorationsOrWhenItsTypeIsForced) {
  Spot()->TryChange(0, true);
  EXPECT_FALSE(Get("Bench")->IsActiveSelf()) << "the stone cat is not owned";
  Spot()->TryChange(0, true, ChangeableType::DecoTerrarium_Statue);
  EXPECT_TRUE(Get("Bench")->IsActiveSelf());
  // Flowers_0 is not the group's type, so this time the bench depends on the decoration key in the
  // last argument, which stands in for owning the cat.
  Spot()->TryChange(0, true, ChangeableType::Flowers_0, false, "Deco_Terrace_Statue_Cat");
  EXPECT_TRUE(Get("Bench")->IsActiveSelf()) << "a preview counts its decoration as owned";
  // The forced type matches again, but the group belongs to look 0, so look 1 switches it off.
  Spot()->TryChange(1, true, ChangeableType::DecoTerrarium_Statue);
  EXPECT_FALSE(Get("Bench")->IsActiveSelf()) << "only with its own look";
}

TEST_F(SpotSwitchTest, TheAnimatedSwitchStaggersItsObjectsAndShowsThePictureAfterThem) {
  // Four objects wait the longest delay less a quarter of the range each: 0.1925 s with the map's own timings.
  EXPECT_EQ(OldShown(), 4);
  // The first object goes within the call, the others after a wait each: at 0.2 s one wait of
  // 0.1925 s has passed, so two are left. Four waits make 0.77 s, after which the picture is set;
  // the check at 0.8 s falls just behind that. Until then the renderer shows nothing.
  Spot()->TryChange(0, false, ChangeableType::Flowers_0, true);
  EXPECT_EQ(OldShown(), 3);
  EXPECT_EQ(Look("A"), "");
  RunSeconds(0.2);
  EXPECT_EQ(OldShown(), 2);
  RunSeconds(0.6);
  EXPECT_EQ(OldShown(), 0);
  EXPECT_EQ(Look("A"), "lobby_decor/planter_geraniums") << "after the last wait";
  EXPECT_EQ(Look("B"), "lobby_decor/menu_chalkboard");

  // A saved choice applied with its effect staggers the same way; without it, it lands at once.
  Spot()->Rollback(true);
  // Three can be showing after this call only because Rollback brought all four old objects back.
  Spot()->TryChange(ChangeableObjData("DecoPool_Flowers", 0), true);
  EXPECT_EQ(OldShown(), 3);
  RunSeconds(0.8);
  EXPECT_EQ(OldShown(), 0);
  Spot()->Rollback(true);
  Spot()->TryChange(ChangeableObjData("DecoPool_Flowers", 0), false);
  EXPECT_EQ(OldShown(), 0);
}

// A look that hides a decoration's pieces gives them back as the decoration itself stands: a decoration that is off
// stays hidden.
TEST_F(SpotSwitchTest, ALookTurnedOffGivesAHiddenDecorationBackAsItStands) {
  Spawn(R"(<Object name="Covered">
      <ChangeablePressInteractionObj mapArea="CH_Hall" index="1" dataType="DecoPool_Flowers">
        <changeableChildDatas><Item spriteRenderer="@P:SpriteRenderer"><imageDatas>
          <Item image="lobby_decor/planter_geraniums" placeableListOff="@Sign"/><Item image="lobby_decor/planter_lavender"/>
        </imageDatas></Item></changeableChildDatas>
      </ChangeablePressInteractionObj>
      <Object name="P"><SpriteRenderer/></Object>
      <Object name="Sign"><PlaceableObjFacade/><Object name="Board"><PlaceableChildFacade/></Object></Object>
    </Object>)");
  RunFrames(2);
  const auto spot = Get<ChangeablePressInteractionObj>("Covered");
  const auto sign = Get<PlaceableObjFacade>("Covered/Sign");
  for (const bool standing : {true, false}) {
    // The flag is set by hand on the decoration before it is covered. Covering hides the board
    // either way; uncovering goes by the flag, so with false the board stays off although the look
    // no longer hides it.
    sign->currentOnOff = standing;
    spot->TryChange(0, true);
    EXPECT_FALSE(Get("Covered/Sign/Board")->IsActiveSelf()) << standing;
    spot->TryChange(1, true);
    EXPECT_EQ(Get("Covered/Sign/Board")->IsActiveSelf(), standing);
  }
}

// Animated, a look first hides what it covers, one after another, then brings its own things; a thing that has an
// appear of its own plays it, and the pieces of a decoration it covers leave with their own disappear.
TEST_F(SpotSwitchTest, TheAnimatedSwitchHidesBeforeItBringsAndLetsThingsAppearTheirOwnWay) {
  Spawn(R"(<Object name="Staged">
      <ChangeablePressInteractionObj mapArea="CH_Hall" index="2" dataType="DecoPool_Flowers">
        <changeableChildDatas><Item spriteRenderer="@P:SpriteRenderer"><imageDatas>
          <Item image="lobby_decor/planter_geraniums" goListOff="@Weeds" goList="@Lamp" placeableListOff="@Sign"/>
        </imageDatas></Item></changeableChildDatas>
      </ChangeablePressInteractionObj>
      <Object name="P"><SpriteRenderer/></Object>
      <Object name="Weeds"/>
      <Object name="Lamp" active="false"><SpriteRenderer Sprite="lobby_decor/mark"/><MapObjEffectFacade/></Object>
      <Object name="Sign"><PlaceableObjFacade/>
        <Object name="Board"><SpriteRenderer Sprite="lobby_decor/mark"/><PlaceableChildFacade/></Object></Object>
    </Object>)");
  RunFrames(2);
  Get<PlaceableObjFacade>("Staged/Sign")->currentOnOff = true;
  // The height is taken while the lamp is still off, before its appear moves it; the last check
  // wants exactly this value back.
  const float rest = Get("Staged/Lamp")->GetTransform().LocalPosition().y;
  Get<ChangeablePressInteractionObj>("Staged")->TryChange(0, true, ChangeableType::Flowers_0, true);
  EXPECT_FALSE(Get("Staged/Weeds")->IsActiveSelf());
  EXPECT_FALSE(Get("Staged/Lamp")->IsActiveSelf()) << "not before the covered things have gone";
  // The lamp waits for the weeds but not for the board: it is on at 0.3 s, while the board is
  // still active at 0.55 s.
  RunSeconds(0.3);
  EXPECT_TRUE(Get("Staged/Lamp")->IsActiveSelf());
  EXPECT_NE(Get("Staged/Lamp")->GetTransform().LocalPosition().y, rest) << "it comes down into its place";
  RunSeconds(0.25);
  EXPECT_TRUE(Get("Staged/Sign/Board")->IsActiveSelf()) << "the board is still leaving";
  RunSeconds(3);
  EXPECT_FALSE(Get("Staged/Sign/Board")->IsActiveSelf());
  EXPECT_EQ(Get("Staged/Lamp")->GetTransform().LocalPosition().y, rest);
}

// An extra group that covers a decoration's piece gives it back as the piece itself stands, whatever its decoration.
TEST_F(SpotSwitchTest, AnExtraGroupTurnedOffGivesACoveredPieceBackAsThePieceStands) {
  Spawn(R"(<Object name="Grouped">
      <ChangeablePressInteractionObj mapArea="CH_Hall" index="3" dataType="DecoPool_Flowers">
        <changeableChildDatas><Item spriteRenderer="@P:SpriteRenderer"><imageDatas>
          <Item image="lobby_decor/planter_geraniums">
            <additionalDatas><Item changeableType="DecoTerrarium_Statue" placeableListOff="@Sign"/></additionalDatas></Item>
          <Item image="lobby_decor/planter_lavender"/>
        </imageDatas></Item></changeableChildDatas>
      </ChangeablePressInteractionObj>
      <Object name="P"><SpriteRenderer/></Object>
      <Object name="Sign"><PlaceableObjFacade/><Object name="Board"><PlaceableChildFacade/></Object></Object>
    </Object>)");
  RunFrames(2);
  const auto spot = Get<ChangeablePressInteractionObj>("Grouped");
  for (const bool standing : {true, false}) {
    // Sign and board get opposite flags so that the result shows which one counts. With standing
    // true the sign is off and the board on, and the board comes back; with false it stays hidden
    // although the sign stands.
    Get<PlaceableObjFacade>("Grouped/Sign")->currentOnOff = !standing;
    Get<PlaceableChildFacade>("Grouped/Sign/Board")->currentOnOff = standing;
    // The cat is not owned here, so the type has to be forced for the group to apply and cover the
    // sign.
    spot->TryChange(0, true, ChangeableType::DecoTerrarium_Statue);
    EXPECT_FALSE(Get("Grouped/Sign/Board")->IsActiveSelf()) << standing;
    spot->TryChange(1, true);
    EXPECT_EQ(Get("Grouped/Sign/Board")->IsActiveSelf(), standing);
  }
}

}  // namespace
