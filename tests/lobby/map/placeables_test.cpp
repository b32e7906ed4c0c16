/*
 * Checks how a lobby area switches its renovations on and off, and how the parts, standing places,
 * effects and advert slots under it behave. Most tests spawn a scene from an XML template, let
 * frames run so that its components start, call one component, then step time and read the scene
 * objects back. A switch goes from the area to one placeable object and from there to its parts,
 * either at once or part by part with a wait between them. Get finds an object by the tail of its
 * path, so Lamps/C need not name the area above it. TakeErrors empties the list of reported errors
 * as it returns it, so each check sees only what was reported since the last one.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "cooking/state/core/configs.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/transform.h"
#include "lobby/characters/map_character_pos.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/map_area_authoring.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/placeable_child_facade.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/map/reward_ads_interaction_obj.h"
#include "support/engine_test.h"

namespace {

// Four renovations: a ruin that is on, and three new things, the last in three parts.
constexpr const char* Area = R"(
<Object name="Cove">
  <MapAreaFacade placeableObjList="@Placeables/*" mapCharacterPosList="@Positions/*">
    <mapAreaContainer name="CH_Cove" localPos="0 2 0"/>
  </MapAreaFacade>
  <Object name="Placeables">
    <Object name="Ruin"><PlaceableObjFacade currentOnOff="true"/>
      <Object name="Part" at="1 1"><SpriteRenderer Sprite="lobby_map/props/star"/><PlaceableChildFacade/></Object>
    </Object>
    <Object name="Deck"><PlaceableObjFacade/>
      <Object name="Part" active="false"><SpriteRenderer Sprite="lobby_map/props/star"/><PlaceableChildFacade/></Object>
    </Object>
    <Object name="Sign"><PlaceableObjFacade/>
      <Object name="Part" active="false"><SpriteRenderer Sprite="lobby_map/props/star"/><PlaceableChildFacade/></Object>
    </Object>
    <Object name="Lamps"><PlaceableObjFacade/>
      <Object name="A" at="0 1" active="false"><SpriteRenderer Sprite="lobby_map/props/star"/>
        <PlaceableChildFacade><placeableChildContainer placeableAppearType="UpToDown" placeableItemType="Light"/></PlaceableChildFacade>
      </Object>
      <Object name="B" at="1 1" active="false"><SpriteRenderer Sprite="lobby_map/props/star"/>
        <PlaceableChildFacade><placeableChildContainer placeableAppearType="Scale"/></PlaceableChildFacade>
      </Object>
      <Object name="C" at="2 1" active="false"><SpriteRenderer Sprite="lobby_map/props/star"/>
        <PlaceableChildFacade><placeableChildContainer placeableAppearType="Fade"/></PlaceableChildFacade>
      </Object>
    </Object>
  </Object>
  <Object name="Positions">
    <Object name="Door" at="0 -1"><MapCharacterPos/></Object>
    <Object name="Bench" at="3 -1"><MapCharacterPos targetCharacterList="Brown"/></Object>
  </Object>
</Object>)";

using PlaceablesTest = EngineTest;

// The template has four renovations, indexes 0 to 3, so a request for 10 lands on 3, Lamps. No
// time is stepped after either switch, so the checks show that the instant form finishes inside
// the call.
TEST_F(PlaceablesTest, AnIndexPastTheEndSwitchesTheLastObjectAndAnInstantSwitchHidesItsParts) {
  const auto area = Spawn(Area)->GetComponent<MapAreaFacade>();
  RunFrames();
  area->SetPlaceableItem(true, 10);
  EXPECT_TRUE(area->GetPlaceableItem(3)->CheckOnOff());
  EXPECT_TRUE(Get("Lamps/C")->IsActiveSelf());
  area->SetPlaceableItem(false, 0);
  EXPECT_FALSE(Get("Ruin/Part")->IsActiveSelf());
  EXPECT_FALSE(Get<SpriteRenderer>("Ruin/Part")->IsEnabled());
  // The index that switched the last object above finds no data here: this look-up answers null,
  // so callers must check for it.
  EXPECT_EQ(area->GetPlaceableItemData(10), nullptr);
  EXPECT_EQ(area->GetName(), "CH_Cove");
}

// A decoration spot past the end is the last one, as a renovation's is; an area without spots has none to give.
TEST_F(PlaceablesTest, ASpotPastTheEndIsTheLastAndAnAreaWithoutSpotsHasNone) {
  // The list takes the children of Spots in their order, A as 0 and B as 1, so index 5 is drawn
  // back to 1.
  const auto area = Spawn(R"(<Object name="Yard"><MapAreaFacade changeableObjList="@Spots/*">
      <mapAreaContainer name="CH_Yard"/></MapAreaFacade>
      <Object name="Spots"><Object name="A"><ChangeablePressInteractionObj/></Object>
        <Object name="B"><ChangeablePressInteractionObj/></Object></Object></Object>)")
                        ->GetComponent<MapAreaFacade>();
  RunFrames();
  EXPECT_EQ(area->GetChangeableItem(0)->GetObject().Name(), "A");
  EXPECT_EQ(area->GetChangeableItem(5)->GetObject().Name(), "B");
  // The shared template sets no changeableObjList, so even index 0 has nothing to fall back on and
  // the answer is null.
  EXPECT_EQ(Spawn(Area)->GetComponent<MapAreaFacade>()->GetChangeableItem(0), nullptr);
}

// The opening object is never animated here; an index past the end is reported and plays the last.
TEST_F(PlaceablesTest, AnAnimatedSwitchPastTheEndPlaysTheLastAndTheOpeningObjectNone) {
  const auto area = Spawn(Area)->GetComponent<MapAreaFacade>();
  RunFrames();
  // An index of -1 starts no animation and reports nothing, unlike one past the end.
  area->StartPlaceableItemAsync(true, -1, 1).Forget();
  RunSeconds(2);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  // Ruin is left out because the template starts it switched on, so its state could not show
  // whether this call had touched it.
  for (const char* placeable : {"Deck", "Sign", "Lamps"})
    EXPECT_FALSE(Get<PlaceableObjFacade>(placeable)->CheckOnOff()) << placeable;
  area->StartPlaceableItemAsync(true, 9, 1).Forget();
  // The error is read before any frame has run, so it is reported inside the call. It names the
  // count and the index asked for, 4 and 9; the switch then goes on with index 3.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("StartPlaceableItemAsync 索引很大 4<=9")));
  RunSeconds(2);
  EXPECT_TRUE(area->GetPlaceableItem(3)->CheckOnOff());
  EXPECT_TRUE(Get("Lamps/C")->IsActiveSelf());
}

// What the area's author marks as always there comes on with the area, even if saved off in the template.
TEST_F(PlaceablesTest, AnAreaSwitchesOnWhatMustAlwaysBeThere) {
  // Crane and Boat are both saved inactive and only Crane is named in objAlwaysEnable, so Boat
  // shows that the area does not simply switch on all its children.
  Spawn(R"(<Object name="Dock"><MapAreaFacade objAlwaysEnable="@Crane"/><Object name="Crane" active="false"/>
      <Object name="Boat" active="false"/></Object>)");
  RunFrames();
  EXPECT_TRUE(Get("Dock/Crane")->IsActiveSelf());
  EXPECT_FALSE(Get("Dock/Boat")->IsActiveSelf());
}

// The task follows the waits between parts, so it can be used to time a whole switch; the poses
// are checked later, when the movements have had time to end.
TEST_F(PlaceablesTest, AnAnimatedSwitchWaitsBetweenPartsAndEndsWithEachInItsRestPose) {
  const auto area = Spawn(Area)->GetComponent<MapAreaFacade>();
  RunFrames();
  const Task<> switching = area->StartPlaceableItemAsync(true, 3, 1);
  // Three parts wait 0.22125 s after each: done after about 0.66 s.
  RunSeconds(0.6);
  // At 0.6 s two waits are over (0.4425 s) and the third still runs; the next step reaches 0.8 s,
  // past the 0.66375 s that all three take.
  EXPECT_FALSE(switching.IsCompleted());
  EXPECT_TRUE(Get("Lamps/A")->IsActiveSelf());
  RunSeconds(0.2);
  EXPECT_TRUE(switching.IsCompleted());
  // Drops, scalings and fades have their own durations, so two more seconds pass before the poses
  // are read.
  RunSeconds(2);
  for (const char* part : {"Lamps/A", "Lamps/B", "Lamps/C"}) {
    const auto child = Get<PlaceableChildFacade>(part);
    // Each of the three parts appears in a different way, by moving, scaling or fading, yet all
    // must end at the position kept in initLocalPos, at full scale and fully opaque. Otherwise a
    // later switch would start from a drifted pose.
    EXPECT_EQ(child->GetTransform().LocalPosition(), child->initLocalPos) << part;
    EXPECT_EQ(child->GetTransform().LocalScale(), Vector3(1, 1, 1)) << part;
    EXPECT_FLOAT_EQ(Get<SpriteRenderer>(part)->Alpha(), 1) << part;
  }
}

// A quest that switches more than four objects at once hurries each through its parts.
TEST_F(PlaceablesTest, AnObjectSwitchedWithMoreThanFourOthersTakesTheForcedWait) {
  const auto area = Spawn(Area)->GetComponent<MapAreaFacade>();
  RunFrames();
  // The limit lies between the two cases: with 4 the three parts keep their normal wait, about
  // 0.66 s in all, and with 5 the forced wait of 0.01 s each, so 0.1 s is enough to tell them
  // apart.
  for (const auto& [together, hurried] : {std::pair{4, false}, {5, true}}) {
    const Task<> switching = area->StartPlaceableItemAsync(true, 3, together);
    RunSeconds(0.1);
    EXPECT_EQ(switching.IsCompleted(), hurried) << together;
    // The slower switch must end before the next round starts on the same object, or two switches
    // would overlap on Lamps.
    RunSeconds(1);
  }
}

// A rock drops faster than anything else: two thirds of the move's time.
TEST_F(PlaceablesTest, ARockLandsInTwoThirdsOfTheMoveAndAStoneInTheWholeOfIt) {
  // Both parts rest at y = 1. At 0.4 s only the rock may be there, and by 0.9 s both must be, so
  // the first check catches a wrong speed and the second a wrong landing place.
  for (const auto& [item, landed] : {std::pair{"Rock", true}, {"Stone", false}}) {
    const auto part = Spawn(Format(R"(<Object name="Boulder" at="0 1" active="false">
        <SpriteRenderer Sprite="lobby_map/props/star"/>
        <PlaceableChildFacade><placeableChildContainer placeableAppearType="UpToDown" placeableItemType="{0}"/>
        </PlaceableChildFacade></Object>)",
                                   item))
                          ->GetComponent<PlaceableChildFacade>();
    RunFrames();
    // The empty callback is allowed: a caller that does not need to hear of the end may pass none.
    part->StartAppear(true, {});
    RunSeconds(0.4);
    EXPECT_EQ(std::abs(part->GetTransform().LocalPosition().y - 1) < 0.01f, landed) << item;
    RunSeconds(0.5);
    EXPECT_NEAR(part->GetTransform().LocalPosition().y, 1, 0.01f) << item;
    part->GetObject().Destroy();
  }
}

// The state and the picture change at different times: CheckOnOff answers false as soon as the
// switch is called, while the part is only sure to be hidden once its animation has run.
TEST_F(PlaceablesTest, ADisappearLeavesThePartHidden) {
  const auto area = Spawn(Area)->GetComponent<MapAreaFacade>();
  RunFrames();
  area->StartPlaceableItemAsync(false, 0, 1).Forget();
  EXPECT_FALSE(area->GetPlaceableItem(0)->CheckOnOff());
  RunSeconds(2);
  EXPECT_FALSE(Get("Ruin/Part")->IsActiveSelf());
}

// A part shrinks, then grows as it fades and drifts away on the side its kind names; a rock only rises.
// A part on its decoration's own object keeps that object active and switches the pictures shown under it.
TEST_F(PlaceablesTest, APartOnItsDecorationsObjectSwitchesOnlyThePicturesShownUnderIt) {
  const auto deck = Spawn(R"(
    <Object name="Deck"><SpriteRenderer Sprite="lobby_map/props/star"/><PlaceableObjFacade/><PlaceableChildFacade/>
      <Object name="Rail"><SpriteRenderer Sprite="lobby_map/props/star"/></Object>
      <Object name="Spare" active="false"><SpriteRenderer Sprite="lobby_map/props/star"/></Object>
    </Object>)");
  RunFrames();
  const auto part = deck->GetComponent<PlaceableChildFacade>();
  part->SetAppear(false);
  // Deck carries both the part and the decoration's own facade, so making it inactive would switch
  // the decoration off with it. Here only the renderers go dark, and CheckOnOff must still say off
  // while the object is active.
  EXPECT_TRUE(deck->IsActiveSelf());
  EXPECT_FALSE(part->CheckOnOff());
  EXPECT_FALSE(Get<SpriteRenderer>("Deck")->IsEnabled());
  EXPECT_FALSE(Get<SpriteRenderer>("Deck/Rail")->IsEnabled());
  // Spare was inactive while the part was switched off, so its renderer was never disabled and
  // shows as soon as the object becomes active.
  Get("Deck/Spare")->SetActive(true);
  EXPECT_TRUE(Get<SpriteRenderer>("Deck/Spare")->IsEnabled()) << "an inactive one was not searched";
  part->SetAppear(true);
  EXPECT_TRUE(Get<SpriteRenderer>("Deck/Rail")->IsEnabled());
}

// The end pose depends on both the kind of movement and the item, so the cases pair them: a rising
// rock keeps its scale of 1, while a rock that disappears by Scale still grows to 1.5.
TEST_F(PlaceablesTest, ADisappearEndsHiddenWhereItsKindTakesIt) {
  struct Case {
    const char* type;
    const char* item;
    // The rise is added to the starting height of 1, so UpToDown with -1.5 must end at y = -0.5;
    // the scale is the final x value, not a change.
    float rise, scale;
  };
  const Case cases[] = {{"UpToDown", "Grass", -1.5f, 1.5f},
                        {"DownToUp", "Grass", 1.5f, 1.5f},
                        {"DownToUp", "Rock", 1.5f, 1},
                        {"Scale", "Rock", 0, 1.5f}};
  for (const Case& c : cases) {
    const auto part = Spawn(Format(R"(<Object name="Crate" at="0 1"><SpriteRenderer Sprite="lobby_map/props/star"/>
        <PlaceableChildFacade><placeableChildContainer placeableDisappearType="{0}" placeableItemType="{1}"/>
        </PlaceableChildFacade></Object>)",
                                   c.type, c.item))
                          ->GetComponent<PlaceableChildFacade>();
    RunFrames();
    int ends = 0;
    part->StartAppear(false, [&ends] { ++ends; });
    RunSeconds(0.3);
    // The part must still be active at 0.3 s, so that the movement can be seen before the object
    // is switched off.
    EXPECT_TRUE(part->IsActiveSelf()) << c.type << " " << c.item;
    RunSeconds(1.5);
    // A count rather than a flag, so that a callback sent twice fails as well as one never sent.
    EXPECT_EQ(ends, 1) << c.type << " " << c.item;
    EXPECT_FALSE(part->IsActiveSelf()) << c.type << " " << c.item;
    EXPECT_NEAR(part->GetTransform().LocalPosition().y, 1 + c.rise, 0.01f) << c.type << " " << c.item;
    EXPECT_NEAR(part->GetTransform().LocalScale().x, c.scale, 0.01f) << c.type << " " << c.item;
    part->GetObject().Destroy();
  }
}

// The facade sits on the object it moves, so hiding it makes that object inactive and StartAppear
// has to make it active again before anything can be seen.
TEST_F(PlaceablesTest, AMapObjectAppearsWithItsOwnTimingsAndAlwaysRestoresItsOrder) {
  const auto object = Spawn(R"(
    <Object name="Gull" at="1 2"><SpriteRenderer Sprite="lobby_map/props/star" SortingOrder="4"/>
      <MapObjEffectFacade appearMoveTime="2">
        <placeableChildContainer placeableAppearType="DownToUp" orderCustom="true"/>
      </MapObjEffectFacade>
    </Object>)");
  const auto gull = object->GetComponent<MapObjEffectFacade>();
  RunFrames();
  gull->SetAppear(false);
  // The order is moved from the template's 4 to 9 before the appear, so the 4 found afterwards can
  // only come from the order remembered earlier, not from what the renderer held when the movement
  // began.
  Get<SpriteRenderer>("Gull")->SetSortingOrder(9);
  gull->StartAppear(true);
  EXPECT_TRUE(object->IsActiveSelf());
  EXPECT_TRUE(Get<SpriteRenderer>("Gull")->IsEnabled());
  RunSeconds(1);
  // The template's appearMoveTime of 2 is in force: after one second the gull is still below its
  // resting height of 2, and after 2.2 seconds it is exactly there.
  EXPECT_LT(object->GetTransform().LocalPosition().y, 2) << "still rising after a second of two";
  RunSeconds(1.2);
  EXPECT_EQ(object->GetTransform().LocalPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(Get<SpriteRenderer>("Gull")->SortingOrder(), 4);
  gull->SetAppear(false);
  EXPECT_FALSE(object->IsActiveSelf());
  EXPECT_FALSE(Get<SpriteRenderer>("Gull")->IsEnabled());

  // The distances, scales and fades are the map's own: a template that sets one is told so, not obeyed in silence.
  for (const char* fixed : {"appearOrderY", "appearOrderY_Repeat", "appearFadeTime", "disappearOrderY",
                            "disappearScaleValue_Smaller", "disappearScaleValue_Larger", "disappearFadeTime"}) {
    EXPECT_ANY_THROW(Spawn(Format("<Object><MapObjEffectFacade {0}='3'/></Object>", fixed))) << fixed;
  }
  // Durations, unlike the distances and scales above, stay open to a template, so setting them
  // must not throw.
  EXPECT_NO_THROW(Spawn("<Object><MapObjEffectFacade appearScaleTime='3' disappearCutOffTime='3'/></Object>"));
}

// A caller that waits for the end callback would wait for ever with some kinds. The table sets
// down which kinds send it, separately for appearing and disappearing: Fade, for instance, reports
// its appear but not its disappear.
TEST_F(PlaceablesTest, OnlyTheMovingKindsReportTheirEndAndAPartThatFadesOrVanishesKeepsItsPictureOn) {
  using enum PlaceableSetterType;
  struct Case {
    PlaceableSetterType type;
    bool appearEnds, disappearEnds;
  };
  const Case cases[] = {{UpToDown, true, true},    {Scale, true, true},     {ScaleUp, true, true},
                        {DownToUp, true, true},    {ScaleYoyo, true, true}, {Fade, true, false},
                        {Animation, false, false}, {Effect, false, false},  {Immediate, false, false}};
  for (const Case& c : cases) {
    // The enum's own name is written into the template, so the attribute and the expected values
    // come from the same case.
    const std::string name(EnumName(c.type));
    const auto deck = Spawn(Format(R"(
      <Object name="Deck"><PlaceableObjFacade/>
        <Object name="Part" at="1 1"><SpriteRenderer Sprite="lobby_map/props/star"/>
          <PlaceableChildFacade><placeableChildContainer placeableAppearType="{0}" placeableDisappearType="{0}"/></PlaceableChildFacade>
        </Object>
      </Object>)",
                                   name));
    RunFrames();
    const auto part = deck->GetComponentInChildren<PlaceableChildFacade>();
    int ends = 0;
    const Action<> ended = [&ends] { ++ends; };
    part->StartAppear(true, ended);
    RunSeconds(3);
    EXPECT_EQ(ends, c.appearEnds) << name;
    EXPECT_TRUE(part->IsActiveSelf()) << name;
    part->StartAppear(false, ended);
    RunSeconds(3);
    // The counter runs on from the appear, and the two flags add up as numbers: Scale must reach 1
    // + 1 = 2, Fade 1 + 0 = 1 and Effect 0.
    EXPECT_EQ(ends, c.appearEnds + c.disappearEnds) << name;
    // Without an animator the animated kind stays as it was; every other kind is hidden.
    EXPECT_EQ(part->IsActiveSelf(), c.type == Animation) << name;
    // Only a finished disappear switches the picture off; a fade or a vanish leaves it on for the next appear.
    EXPECT_EQ(part->GetSpriteRenderer()->IsEnabled(), !c.disappearEnds) << name;
    deck->Destroy();
    RunFrames();
  }
}

// Up to two parts the wait is 0.25 s, then each further part takes off 0.02875 s: six parts give
// 0.25 - 4 x 0.02875 = 0.135. From ten parts on it stays at 0.02, so a large object never reaches
// a wait of zero or less.
TEST_F(PlaceablesTest, TheWaitBetweenPartsFallsWithTheirNumber) {
  const std::pair<int, float> cases[] = {{0, 0.25f},    {2, 0.25f},  {3, 0.22125f}, {6, 0.135f},
                                         {9, 0.04875f}, {10, 0.02f}, {30, 0.02f}};
  for (const auto& [count, seconds] : cases)
    EXPECT_FLOAT_EQ(PlaceableObjFacade::GetDelay(false, count), seconds) << count;
  // The forced wait replaces the scale: three parts would otherwise get 0.22125 s.
  EXPECT_FLOAT_EQ(PlaceableObjFacade::GetDelay(true, 3), 0.01f);
}

// With false a leading index is dropped as well as the ending; with true the name is taken to
// start at once, so only Before or After goes.
TEST_F(PlaceablesTest, NamesLoseTheirIndexAndTheirBeforeOrAfter) {
  EXPECT_EQ(PlaceableObjFacade::RemoveNameAdditional("3_Tree_Big_After", false), "Tree_Big");
  EXPECT_EQ(PlaceableObjFacade::RemoveNameAdditional("Tree_Big_Before", true), "Tree_Big");
  EXPECT_EQ(PlaceableObjFacade::RemoveNameAdditional("Tree_After", true), "Tree");
  // Once the index is gone a single piece is left, and it is kept even though it reads After, so
  // the name does not end up empty.
  EXPECT_EQ(PlaceableObjFacade::RemoveNameAdditional("3_After", false), "After");
  // False does not cost a name its first word when there is no number in front: Tree stays and
  // only the ending goes.
  EXPECT_EQ(PlaceableObjFacade::RemoveNameAdditional("Tree_After", false), "Tree");
  // The five calls together report one error, so the ordinary names must pass in silence.
  EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
}

// A place without a targetCharacterList is open to anyone: Maggie gets one place, while Brown gets
// both Door and the Bench that names him. The index look-up ignores characters and draws 7 back to
// the last place, Bench.
TEST_F(PlaceablesTest, StandingPlacesAreChosenByCharacterAndClampedByIndex) {
  const auto area = Spawn(Area)->GetComponent<MapAreaFacade>();
  RunFrames();
  EXPECT_THAT(area->GetAllCharacterPos("Maggie"), testing::SizeIs(1));
  EXPECT_THAT(area->GetAllCharacterPos("Brown"), testing::SizeIs(2));
  EXPECT_EQ(area->GetCharacterPos(7)->Name(), "Bench");
  // Clamping needs at least one entry. With the list emptied the look-up must answer null and
  // report it, not reach for a last place.
  area->mapCharacterPosList.clear();
  EXPECT_EQ(area->GetCharacterPos(0), nullptr);
  EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
}

TEST_F(PlaceablesTest, AnEmptyPartIsReportedAndSkipped) {
  const auto area = Spawn(Area)->GetComponent<MapAreaFacade>();
  RunFrames();
  const auto lamps = area->GetPlaceableItem(3);
  // The null goes in front of the three real parts, so a loop that stopped at it would leave
  // Lamps/C off.
  lamps->placeableChildList.insert(lamps->placeableChildList.begin(), nullptr);
  lamps->SetPlaceable(*area, true);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("区域 / 0烧录对象中有一个空项目")));
  EXPECT_TRUE(Get("Lamps/C")->IsActiveSelf());
}

// A path is listed from the place back to where the walk starts.
TEST_F(PlaceablesTest, APathIsWalkedFromItsLastPointAndAnIndexPastItsEndStartsAgain) {
  const auto place = Spawn(R"(
    <Object name="Place" at="5 0"><MapCharacterPos fromPositionList="@P1 @P2"/>
      <Object name="P1" at="1 0"/><Object name="P2" at="2 0"/>
    </Object>)")
                         ->GetComponent<MapCharacterPos>();
  // The place itself is the last step, so two listed points make three. Their positions are
  // relative to it: P2 stands at 5 + 2 = 7 and starts the walk, P1 at 6 follows, and the place at
  // 5 ends it.
  EXPECT_EQ(place->GetTotalCount(), 3);
  EXPECT_EQ(place->GetPosition(0).x, 7);
  EXPECT_EQ(place->GetPosition(1).x, 6);
  EXPECT_EQ(place->GetPosition(2).x, 5);
  // The list is checked while still empty, so the error found next belongs to index 3 alone.
  EXPECT_TRUE(TakeErrors().empty());
  EXPECT_EQ(place->GetPosition(3).x, 7);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("fromPositionList Count 翻倒")));
}

// An effect ends when every spark under it has: a puff that dies first must not take the later sparks with it.
TEST_F(PlaceablesTest, AnEffectEndsWithTheLastOfItsSystems) {
  // The outer system's particles live 0.2 s and the inner ones 1 s, so at 0.6 s only the child
  // still has any, and at 1.2 s neither has.
  const auto effect = Spawn(R"(
    <Object name="Puff">
      <ParticleSystem Bursts="3" Duration=".1" Life=".2 .2"/><DespawnEffect/>
      <Object name="Sparks"><ParticleSystem Bursts="3" Duration=".1" Life="1 1"/></Object>
    </Object>)");
  RunSeconds(0.6);
  EXPECT_TRUE(effect->IsActiveSelf()) << "the sparks still fly";
  RunSeconds(0.6);
  EXPECT_FALSE(effect->IsActiveSelf());
}

// An effect with an animation goes once that animation has played to its end, though it does not loop.
TEST_F(PlaceablesTest, AnAnimatedEffectEndsWithItsAnimation) {
  AddFile("shine.clips.xml", R"xml(<Clips start=""><Clip name="shine" length=".5"/></Clips>)xml");
  const auto effect = Spawn(R"(<Object name="Shine"><Animator Clips="shine"/><DespawnEffect/></Object>)");
  const Ref<Animator> animator = effect->GetComponent<Animator>();
  animator->Play("shine");
  float playedAtTheEnd = 0;
  // The limit of 600 frames turns an effect that never goes away into a failed check instead of an
  // endless loop.
  for (int frame = 0; frame < 600 && effect->IsActiveSelf(); ++frame) {
    // The time is read before the frame is stepped, so the value kept is the one just before the
    // frame that put the effect away.
    playedAtTheEnd = animator->NormalizedTime();
    RunFrames();
  }
  EXPECT_FALSE(effect->IsActiveSelf());
  EXPECT_GE(playedAtTheEnd, 1.f) << "not before its end";
}

// An effect that plays again within its five quiet frames stays; one that the object pool made goes back there.
TEST_F(PlaceablesTest, AnEffectThatPlaysAgainSoonStaysAndOneFromTheObjectPoolGoesBackThere) {
  const auto spark = Spawn(R"(<Object name="Spark">
      <ParticleSystem Bursts="3" Duration=".1" Life=".1 .1" PlayOnEnable="false"/><DespawnEffect/></Object>)");
  // Three quiet frames stay below the limit of five. If playing did not start the count afresh,
  // the five frames after it would carry it past the limit and the effect would be gone.
  RunFrames(3);
  spark->GetComponent<ParticleSystem>()->Play();
  RunFrames(5);
  EXPECT_TRUE(spark->IsActiveSelf());
  RunSeconds(1);
  EXPECT_FALSE(spark->IsActiveSelf());

  const auto puff = Spawn(R"(<Object name="Puff" active="false">
      <ParticleSystem Bursts="3" Duration=".1" Life=".1 .1"/><DespawnEffect fromObjectPool="true"/></Object>)");
  // The copy is kept so that the next spawn can be compared with it: being inactive alone would
  // not show whether it had been handed back for use again.
  const Ref<SceneObject> copy = ObjectPool::Spawn(*puff);
  RunSeconds(1);
  EXPECT_FALSE(copy->IsActiveSelf());
  EXPECT_EQ(ObjectPool::Spawn(*puff), copy) << "it went back to the pool";
}

// The order reaches the effect's systems and those of its active children, as they were at the first call: a child
// that is switched on or added later keeps its own order.
TEST_F(PlaceablesTest, AnEffectsOrderReachesTheSystemsItHadActiveAtTheFirstCall) {
  // The systems loop so that none of them ends, which would put the effect away in the middle of
  // the test.
  const auto effect = Spawn(R"(
    <Object name="Puff"><ParticleSystem Looping="true"/><DespawnEffect/>
      <Object name="On"><ParticleSystem Looping="true"/></Object>
      <Object name="Off" active="false"><ParticleSystem Looping="true"/></Object>
    </Object>)");
  RunFrames();
  const auto order = [](const char* path) { return Get<ParticleSystem>(path)->SortingOrder(); };
  const Ref<DespawnEffect> despawn = effect->GetComponent<DespawnEffect>();
  despawn->SetOrder(7);
  EXPECT_EQ(order("Puff"), 7);
  EXPECT_EQ(order("Puff/On"), 7);
  EXPECT_EQ(order("Puff/Off"), 0);
  Get("Puff/Off")->SetActive(true);
  // Both changes fall between the two calls to SetOrder, so a fresh search at the second call
  // would find Off and Late and give them 9.
  Spawn(R"(<Object name="Late"><ParticleSystem Looping="true"/></Object>)", &effect->GetTransform());
  despawn->SetOrder(9);
  EXPECT_EQ(order("Puff"), 9);
  EXPECT_EQ(order("Puff/On"), 9);
  EXPECT_EQ(order("Puff/Off"), 0);
  EXPECT_EQ(order("Puff/Late"), 0);
}

// Disabling the effect alone ends its watch, so it is not put away later, unless it is set to put itself away then.
// One with nothing to wait for never goes by itself.
TEST_F(PlaceablesTest, ADisabledEffectStopsWatchingAndGoesOnlyWhenSetTo) {
  const auto kept = Spawn(R"(<Object name="Kept">
      <ParticleSystem Bursts="3" Duration=".1" Life=".1 .1"/><DespawnEffect/></Object>)");
  const auto gone = Spawn(R"(<Object name="Gone">
      <ParticleSystem Bursts="3" Duration=".1" Life=".1 .1"/><DespawnEffect onDisableDespawn="true"/></Object>)");
  // Idle has neither particles nor an animator, so there is no end for its effect to notice.
  const auto idle = Spawn(R"(<Object name="Idle"><Object name="Plain"/><DespawnEffect/></Object>)");
  RunFrames();
  kept->GetComponent<DespawnEffect>()->SetEnabled(false);
  gone->GetComponent<DespawnEffect>()->SetEnabled(false);
  EXPECT_TRUE(kept->IsActiveSelf());
  EXPECT_FALSE(gone->IsActiveSelf());
  // One second is well past the 0.1 s burst and 0.1 s life, so a watch that was still running
  // would have put Kept away by now.
  RunSeconds(1);
  EXPECT_TRUE(kept->IsActiveSelf()) << "its watch ended when it was disabled";
  EXPECT_TRUE(idle->IsActiveSelf());
}

// The same call is made with EnableDebugGUI off and on, so the changes are tied to that setting
// and not to the call alone.
TEST_F(PlaceablesTest, TheAuthoringToolsFillAPartInOnlyBehindTheGate) {
  Spawn(R"(
    <Object name="Deck"><PlaceableObjFacade/>
      <Object name="Plank_After" at="1 2"><SpriteRenderer Sprite="lobby_map/props/star" SortingOrder="24"/>
        <PlaceableChildFacade/>
      </Object>
    </Object>)");
  const auto part = Get<PlaceableChildFacade>("Deck/Plank_After");
  const auto deck = Get<PlaceableObjFacade>("Deck");
  part->Init_Prefab(deck);
  EXPECT_EQ(part->GetObject().Name(), "Plank_After") << "the gate is shut";
  Configs::Current().EnableDebugGUI = true;
  part->Init_Prefab(deck);
  part->Test_SetObjFacade("Rail");
  // The setting belongs to the current configuration, not to the spawned scene, so the test
  // switches it back itself.
  Configs::Current().EnableDebugGUI = false;
  EXPECT_EQ(part->GetObject().Name(), "Plank");
  EXPECT_EQ(part->GetInitOrder(), 24);
  EXPECT_TRUE(part->CheckOnOff());
  EXPECT_EQ(part->initLocalPos, Vector3(1, 2, 0));
  // An order above 20 is reported but still taken over, as the 24 read above shows. The message
  // already uses the shortened name, so the renaming comes before this check.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Plank 层级 > 20")));
  EXPECT_EQ(Get("Deck/Rail")->GetTransform().SiblingIndex(), 0);
  EXPECT_TRUE(Get<PlaceableObjFacade>("Deck/Rail"));
}

// Both areas share the container name CH_Cove, and the look-up answers with the one added first.
// Remove is given Cove, the scene object's name, and takes out both.
TEST_F(PlaceablesTest, TheRegistryFindsTheFirstAreaOfAKey) {
  const auto first = Spawn(Area)->GetComponent<MapAreaFacade>();
  const auto second = Spawn(Area)->GetComponent<MapAreaFacade>();
  MapAreaList list;
  list.Add(first);
  list.Add(second);
  EXPECT_EQ(list["CH_Cove"], first);
  EXPECT_FALSE(list.Contains("CH_Hall"));
  EXPECT_TRUE(list.Remove(std::string("Cove")));
  EXPECT_EQ(list.Count(), 0);
}

// With three slots the choice must differ from the last one each turn; with one slot it has to
// repeat, and that is reported instead.
TEST_F(PlaceablesTest, AnAreaOffersAnotherAdvertGiftEachTimeOrNoneWhenItHasOnlyTheOne) {
  // A gift that pops up where the last one stood reads as the same gift never leaving.
  for (const int slots : {1, 3}) {
    std::string xml = R"(<Object name="Gifts"><MapAreaFacade adsInteractionObjList="@Slots/*">
        <mapAreaContainer name="CH_Gifts"/></MapAreaFacade><Object name="Slots">)";
    for (int i = 0; i < slots; ++i) xml += Format("<Object name='S{0}'><RewardAdsInteractionObj/></Object>", i);
    const auto area = Spawn(xml + "</Object></Object>")->GetComponent<MapAreaFacade>();
    RunFrames();
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(7);
    area->StartShowAdsObj(random);
    EXPECT_TRUE(area->adsInteractionObjList[static_cast<size_t>(area->randomAdsObj)]->IsOnOff()) << slots;
    for (int turn = 0; turn < 12; ++turn) {
      const int before = area->randomAdsObj;
      area->StartShowAdsObj(random);
      if (slots == 1) {
        EXPECT_EQ(area->randomAdsObj, 0);
        // Exactly one error per turn, also on the first: the opening call before the loop had no
        // earlier gift to avoid and so reported nothing.
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("CH_Gifts 区域只有 1 个广告位置")));
      } else {
        EXPECT_NE(area->randomAdsObj, before) << turn;
      }
    }
    // With three slots nothing was taken inside the loop, so this check covers all twelve turns at
    // once.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << slots;
    area->GetObject().Destroy();
  }
}

// A slot left empty in the area's list is reported when its turn comes, and nothing shows.
TEST_F(PlaceablesTest, AnEmptyAdvertSlotIsReportedAndShowsNothing) {
  const auto area = Spawn(R"(<Object name="Gifts"><MapAreaFacade adsInteractionObjList="@Slots/*">
      <mapAreaContainer name="CH_Gifts"/></MapAreaFacade><Object name="Slots"><Object name="S0"><RewardAdsInteractionObj/>
      </Object></Object></Object>)")
                        ->GetComponent<MapAreaFacade>();
  RunFrames();
  // The null becomes index 1 behind S0. It still counts as a slot that can be chosen, which is how
  // the error comes about.
  area->adsInteractionObjList.push_back(nullptr);
  EXPECT_EQ(area->randomAdsObj, -1) << "none shown yet";
  std::mt19937 random(3);
  for (int turn = 0; turn < 8; ++turn) {
    area->StartShowAdsObj(random);
    const std::vector<std::string> errors = TakeErrors();
    // The chosen index moves to the empty slot even though nothing can be shown there, so the next
    // turn chooses against 1 and can come back to S0.
    if (area->randomAdsObj == 1) {
      EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr("数过 2 1"))) << turn;
    } else {
      EXPECT_THAT(errors, testing::IsEmpty()) << turn;
      EXPECT_TRUE(area->adsInteractionObjList[0]->IsOnOff()) << turn;
    }
  }
}

// Distances from Start are Near 1, Left and Right 2, Hidden 4 and Far 5. Inactive objects are
// numbered too, as Hidden shows.
TEST_F(PlaceablesTest, TheAuthorsToolNumbersRenovationsByDistanceFromTheStartKeepingTiesInTheirOrder) {
  Spawn(R"(
    <Object name="Yard"><MapAreaFacadePart startPos="@Yard/Start"/>
      <Object name="Start" at="0 0"/>
      <Object name="Far" at="5 0"><PlaceableObjFacade/></Object>
      <Object name="Left" at="-2 0"><PlaceableObjFacade/></Object>
      <Object name="Shed">
        <Object name="Hidden" at="0 4" active="false"><PlaceableObjFacade/></Object>
        <Object name="Near" at="0 1"><PlaceableObjFacade/></Object>
      </Object>
      <Object name="Right" at="2 0"><PlaceableObjFacade/></Object>
    </Object>)");
  const auto order = [](std::string_view parent) {
    std::vector<std::string> names;
    for (const auto& child : Get<Transform>(parent)->Children()) names.push_back(child->GetObject().Name());
    return names;
  };
  const auto tool = Get<MapAreaFacadePart>("Yard");
  tool->Test_InitIndexes();
  EXPECT_THAT(order("Yard"), testing::ElementsAre("Start", "Far", "Left", "Shed", "Right")) << "the gate is shut";
  Configs::Current().EnableDebugGUI = true;
  tool->Test_InitIndexes();
  Configs::Current().EnableDebugGUI = false;
  // Shed moves ahead of Left because Near inside it is the closest, though Hidden in the same
  // parent is farther away than both Left and Right. Left and Right tie at 2 and keep the
  // template's order, and Start, which is no renovation, stays in front.
  EXPECT_THAT(order("Yard"), testing::ElementsAre("Start", "Shed", "Left", "Right", "Far"));
  EXPECT_THAT(order("Yard/Shed"), testing::ElementsAre("Near", "Hidden"));
}

}  // namespace
