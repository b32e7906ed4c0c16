/*
 * Exercises the small scene components of a kitchen: backdrops, the gold bubble's scaler,
 * one-action helpers, the reward board, the combo help and the blinking food pictures. Each test
 * spawns a few objects from markup, in which "@" values point to other objects or their
 * components, then calls the component or fires an event and reads the result from active flags,
 * sizes, sprites and alphas. Components that lack a reference are expected to report it, and the
 * tests collect those reports with TakeErrors. Upgrades, the debug flag and pauses are shared
 * state, so a test that changes one puts it back.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/scaler_happy_chef_bubble.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/scene/kitchen_backgrounds.h"
#include "cooking/kitchen/scene/nameplate_holder.h"
#include "cooking/kitchen/scene/scene_utilities.h"
#include "cooking/kitchen/taps/blinking_food_sprite.h"
#include "cooking/kitchen/ui/board_reward.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_pause.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/transform.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"
#include "ids/reward_info.h"
#include "support/kitchen_stations_test.h"

namespace {

using KitchenSceneUtilitiesTest = KitchenStationsTest;

TEST_F(KitchenSceneUtilitiesTest, AnEventLevelSwapsTheBackdropAndAnExtraContentLevelKeepsIt) {
  // One row for each level type, with the state expected of each part after SetupBack.
  const struct {
    LevelType type;
    // The last flag is compared with the sign's active state, so true means that the sign still
    // shows. For Diner the kitchen's own image is off, Extra is on, and Grind and Sign are off;
    // for Normal only the own image and the sign remain.
    bool ownSprite, extra, grind, hidden;
  } cases[] = {
      {LevelType::Diner, false, true, false, false},       {LevelType::FoodCourt, false, true, false, false},
      {LevelType::ExtraContent, true, false, false, true}, {LevelType::Normal, true, false, false, true},
      {LevelType::Grind, false, false, true, false},
  };
  for (const auto& c : cases) {
    // Spawned anew for each row, because SetupBack switches parts on and off and a row must not
    // start from what the one before it left.
    SpawnKitchen(R"(<Object name='Back'><Image/>
        <BackSetup GrindBack='@Grind' ExtraBacks='@Extra' HideIfCustomBg='@Sign'/>
        <Object name='Grind' active='false'/><Object name='Extra'/><Object name='Sign'/></Object>)");
    // Extra starts active and Grind inactive, so the rows check that SetupBack sets both ways and
    // does not merely turn things on.
    Get<BackSetup>("Back")->SetupBack(c.type);
    EXPECT_EQ(Get<Image>("Back")->IsEnabled(), c.ownSprite) << EnumName(c.type);
    EXPECT_EQ(Get("Extra")->IsActiveSelf(), c.extra) << EnumName(c.type);
    EXPECT_EQ(Get("Grind")->IsActiveSelf(), c.grind) << EnumName(c.type);
    EXPECT_EQ(Get("Sign")->IsActiveSelf(), c.hidden) << EnumName(c.type);
  }
}

TEST_F(KitchenSceneUtilitiesTest, AnEventBackdropMissingFromItsBundleIsNamedAndItsRootStaysHidden) {
  SpawnKitchen(R"(<Object name='Custom'>
      <Background_Extra_Kitchen_Custom><Roots><Item LevelType='Diner' Root='@Diner'/></Roots></Background_Extra_Kitchen_Custom>
      <Object name='Diner'/></Object>)");
  Get<Background_Extra_Kitchen_Custom>("Custom")->Setup(LevelType::FoodCourt);
  EXPECT_TRUE(Get("Diner")->IsActiveSelf()) << "no root for a food court: nothing happens";
  // Settles that the first call reported nothing, so the single error counted below belongs to the
  // Diner call.
  EXPECT_TRUE(TakeErrors().empty());

  // Diner does have a root in the list, but that root has no content, so it is switched off and
  // the problem is reported.
  Get<Background_Extra_Kitchen_Custom>("Custom")->Setup(LevelType::Diner);
  EXPECT_FALSE(Get("Diner")->IsActiveSelf());
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Extra background content is empty"), std::string::npos);
}

TEST_F(KitchenSceneUtilitiesTest, TheGoldBubbleWidensOnlyOnceItsFourPlacesShow) {
  SpawnKitchen(R"(<Object name='Gold'>
      <Bubble_Visitor OrderPlaces='@P1 @P2 @P3 @P4'/>
      <Scaler_Happy_Chef_Bubble Bubble='@.' RectTransform='@.' GoldEffect='@Glow' MaxEffectScale='1.5'/>
      <Object name='Glow'/>
      <Object name='P1'><Place_Visitor_Bubble/></Object><Object name='P2'><Place_Visitor_Bubble/></Object>
      <Object name='P3'><Place_Visitor_Bubble/></Object><Object name='P4' active='false'><Place_Visitor_Bubble/></Object>
    </Object>)");
  // A bubble without a customer hides once it has been laid out; this one is shown as a customer would have it.
  Get("Gold")->SetActive(true);
  // Gives all four places an order, including P4, which the markup starts switched off.
  for (const char* place : {"P1", "P2", "P3", "P4"}) {
    Get<Place_Visitor_Bubble>(place)->AssignOrder("Donut", *Cooking().CreateFoodByType("Donut"));
  }
  // P4 now has an order but does not show, which separates the two conditions the scaler depends
  // on.
  Get("P4")->SetActive(false);
  RunFrames(2);
  // A width of 0, neither the wide 557 nor the narrow 340, shows that the scaler has not set a
  // size at all yet.
  EXPECT_FLOAT_EQ(Get<Transform>("Gold")->Size().x, 0) << "four orders, three places shown: not yet";
  Get("P4")->SetActive(true);
  RunFrames(1);
  // With the fourth place showing, the bubble takes its wide size and the glow grows to the
  // MaxEffectScale given in the markup.
  EXPECT_FLOAT_EQ(Get<Transform>("Gold")->Size().x, 557);
  EXPECT_FLOAT_EQ(Get<Transform>("Glow")->LocalScale().x, 1.5f);

  // Back to three orders: the bubble narrows to 340 and the glow returns to scale 1, so the
  // widening is not a one-time step.
  Get<Place_Visitor_Bubble>("P4")->ClearOrder();
  RunFrames(1);
  EXPECT_FLOAT_EQ(Get<Transform>("Gold")->Size().x, 340);
  EXPECT_FLOAT_EQ(Get<Transform>("Glow")->LocalScale().x, 1);
}

TEST_F(KitchenSceneUtilitiesTest, ABackdropHolderOrAGoldBubbleScalerMissingItsPartsSaysSoAsItStarts) {
  // Holder and Scaler get none of their references, while Whole has both of its own, so a report
  // from Whole would raise the count to three.
  SpawnKitchen(R"(<Object name='Holder'><Holder_Extra_Back/></Object>
      <Object name='Scaler'><Scaler_Happy_Chef_Bubble/></Object>
      <Object name='Whole'><Holder_Extra_Back Content_Level='@.:Content_Extra_Level' KitchenCustomBackground='@.:Background_Extra_Kitchen_Custom'/>
        <Content_Extra_Level/><Background_Extra_Kitchen_Custom/></Object>)");
  // The components check their references as they start, so frames must run before the errors are
  // taken.
  RunFrames(2);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 2u) << "the whole holder says nothing";
  EXPECT_NE(errors[0].find("Holder_Extra_Back: Wrong description!"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Scaler_Happy_Chef_Bubble. Wrong description!"), std::string::npos) << errors[1];
}

TEST_F(KitchenSceneUtilitiesTest, TheOneLineHelpersDoTheirOneThing) {
  // Several unrelated helpers share one spawn. Switched and Flag both start inactive, so the first
  // activation of Switched is what fires its enable action.
  SpawnKitchen(R"(<Object name='Sign'><NameplateHolder guanbi_mingpai='@Closed'/><Object name='Closed'/></Object>
      <Object name='Mover'><Transform_Setup Transform='@.' TargetPosition='30 40' Local='true' InvokeOnStart='true'/></Object>
      <Object name='Sparks'><ParticleSystem Looping='true'/><Pause_Stop_Particles_On/></Object>
      <Object name='Switched' active='false'>
        <Enable_Action_On Action='@Flag.SetActive(true)'/><Disable_Action_On Action='@Flag.SetActive(false)'/></Object>
      <Object name='Flag' active='false'/>
      <Object name='Placer'><FoodPlacer/><Helper_Food_Placer FoodPlacer='@.'/></Object>)");
  EXPECT_FALSE(Get("Closed")->IsActiveSelf()) << "the closed sign waits for the kitchen to close";
  EXPECT_EQ(Get<Transform>("Mover")->AnchoredPosition(), Vector2(30, 40));

  const Ref<ParticleSystem> sparks = Get<ParticleSystem>("Sparks");
  // Played by hand first, so that the stop during the pause and the emitting after it are both
  // real changes.
  sparks->Play();
  Controller_Pause::Instance()->PauseBy(this);
  EXPECT_TRUE(sparks->IsStopped());
  Controller_Pause::Instance()->UnpauseBy(this);
  EXPECT_TRUE(sparks->IsEmitting());

  // Enabling and disabling Switched run its two actions at once, with no frame in between, and
  // Flag mirrors its state.
  Get("Switched")->SetActive(true);
  EXPECT_TRUE(Get("Flag")->IsActiveSelf());
  Get("Switched")->SetActive(false);
  EXPECT_FALSE(Get("Flag")->IsActiveSelf());

  // The helper only passes the value on; the flag is read from the FoodPlacer beside it.
  Get<Helper_Food_Placer>("Placer")->SetAutoPlace(true);
  EXPECT_TRUE(Get<FoodPlacer>("Placer")->AutoPlace);
}

TEST_F(KitchenSceneUtilitiesTest, ATimedRewardThatPaysPopsTheBoardUpForAMomentAndOneThatPaysNothingDoesNot) {
  SpawnKitchen(R"(<Object name='Board'><Board_Reward Effect='@Bonus'/>
      <Object name='Bonus' active='false'><CanvasGroup/></Object></Object>)");
  // A default RewardInfo carries no price, so the board has nothing to announce. The event holds a
  // pointer to this local, which outlives the call to Fire.
  RewardInfo nothing;
  EventManager::Fire(Kitchen_TimeReward{&nothing});
  RunFrames(1);
  EXPECT_FALSE(Get("Bonus")->IsActiveSelf());

  RewardInfo gold;
  gold.Price = PriceInfo::FromGold("Paris", 40);
  EventManager::Fire(Kitchen_TimeReward{&gold});
  RunFrames(1);
  EXPECT_TRUE(Get("Bonus")->IsActiveSelf());
  // Still within the first second, when the bonus is held. The next run brings the total to about
  // 1.9 seconds, by which time it has faded and switched itself off.
  RunSeconds(0.7f);
  EXPECT_TRUE(Get("Bonus")->IsActiveSelf()) << "it holds a second, fading in";
  RunSeconds(1.2f);
  EXPECT_FALSE(Get("Bonus")->IsActiveSelf()) << "then it grows, fades and goes";
}

TEST_F(KitchenSceneUtilitiesTest, TheComboHelpNumbersItsLinesFromThreeInTheirOrder) {
  // The scene lists Bottom, Top, Middle, but ComboText lists Top, Middle, Bottom. A line's number
  // is its place in that list plus 3, so Bottom, at index 2, reads 5; by scene order it would have
  // read 3.
  SpawnKitchen(R"(<Object name='Help'><Loader_Combo_Text_Locale ComboText='@Top:Text @Middle:Text @Bottom:Text'/>
      <Object name='Bottom'><Text/></Object><Object name='Top'><Text/></Object><Object name='Middle'><Text/></Object>
    </Object>)");
  RunFrames(1);
  EXPECT_EQ(Get<Text>("Top")->GetText(), "3 in a row: a bigger combo bonus");
  EXPECT_EQ(Get<Text>("Middle")->GetText(), "4 in a row: a bigger combo bonus");
  EXPECT_EQ(Get<Text>("Bottom")->GetText(), "5 in a row: a bigger combo bonus") << "by the list, not the scene";
}

TEST_F(KitchenSceneUtilitiesTest, TheRedBlinkIsMadeAfreshFromTheOwnPicture) {
  SpawnKitchen(R"(<Object name='Fries' size='80 60'><Image Sprite='icons/coin'/><Sprite_Food_Additional_Level/>
      <Object name='RedBlinking'/></Object>)");
  const Ref<Sprite_Food_Additional_Level> overlay = Get<Sprite_Food_Additional_Level>("Fries");
  // With the debug flag off the call does nothing, so TargetImage stays null.
  overlay->CreateChildRedBlink();
  RunFrames(1);
  EXPECT_FALSE(overlay->TargetImage) << "only behind the debug gate";
  // The flag lives in the shared configuration, so it is on for this one call and is cleared right
  // after it, before any check can fail and leave the test early.
  Configs::Current().EnableDebugGUI = true;
  overlay->CreateChildRedBlink();
  Configs::Current().EnableDebugGUI = false;
  RunFrames(1);
  const Ref<Transform> fries = Get<Transform>("Fries");
  // The markup already had a RedBlinking child. A count of 1 means that it was replaced and no
  // second one was put beside it.
  ASSERT_EQ(fries->ChildCount(), 1) << "the old one replaced";
  const Ref<Image> red = fries->GetChild(0)->GetObject().GetComponent<Image>();
  ASSERT_TRUE(red);
  // The overlay must point at the new image, since a later blink works through TargetImage.
  EXPECT_EQ(overlay->TargetImage.Get(), red.Get());
  EXPECT_EQ(red->GetSprite(), Get<Image>("Fries")->GetSprite());
  EXPECT_FLOAT_EQ(red->GetColor().r, 1);
  EXPECT_FLOAT_EQ(red->GetColor().g, 0);
  EXPECT_FLOAT_EQ(red->GetColor().a, 0.5f);
  const Ref<CanvasGroup> group = red->GetComponent<CanvasGroup>();
  ASSERT_TRUE(group);
  // The tint itself is half transparent, but the group's alpha of 0 keeps it unseen until a blink
  // raises it. The group also lets taps through to the food beneath.
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_FALSE(group->BlocksRaycasts());
  EXPECT_FALSE(group->Interactable());
}

}  // namespace

namespace {

// The extra blink shows the picture of the food's level on every image it is given, and blinks them all.
TEST_F(KitchenSceneUtilitiesTest, ALevelBlinkShowsTheFoodsLevelOnEachOfItsImagesAndBlinksThemTogether) {
  // Upgrade level 1 picks the second entry of LevelSprites, the Waiter picture; level 0 would pick
  // Cakes. It is set before Init, which chooses the picture, and put back to 0 at the end because
  // upgrades are shared.
  Upgrades().DebugSetUpgrade({"Paris", 0}, "Fryer", 1);
  SpawnKitchen(R"(<Object name='Fries'><Image Sprite='icons/coin'/><Food Type='Dough' LevelType='Fryer'/>
      <Sprite_Food_Additional_Level TargetImages='@A @B' LevelSprites='boosters/Cakes boosters/Waiter'/>
      <Object name='A'><Image/><CanvasGroup Alpha='0'/></Object><Object name='B'><Image/><CanvasGroup Alpha='0'/></Object>
    </Object>)");
  const Ref<Sprite_Food_Additional_Level> blink = Get<Sprite_Food_Additional_Level>("Fries");
  blink->Init(*Get<Food>("Fries"));
  for (const char* image : {"A", "B"})
    EXPECT_EQ(Get<Image>(image)->GetSprite(), Sprite::Get("boosters/Waiter")) << image;
  blink->SetState(true);
  RunSeconds(0.25f);
  // A quarter of a second is one full rise. The tolerance of 0.08 allows for the alpha moving in
  // steps from frame to frame.
  EXPECT_NEAR(Get<CanvasGroup>("A")->Alpha(), 1, 0.08f);
  EXPECT_NEAR(Get<CanvasGroup>("B")->Alpha(), 1, 0.08f);
  // Switching off clears the alpha at once, without waiting for a frame or for the fall to finish.
  blink->SetState(false);
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("B")->Alpha(), 0);
  Upgrades().DebugSetUpgrade({"Paris", 0}, "Fryer", 0);
}

TEST_F(KitchenSceneUtilitiesTest, AFoodsBlinkRisesAndFallsInAQuarterSecondEachWayAndHoldsStillWhilePaused) {
  SpawnKitchen(R"(<Object name='Fries'><Image Sprite='icons/coin'/><Food Type='Dough'/>
      <Blinking_Food_Sprite FoodImage='@.' TargetImage='@Blink'/>
      <Object name='Blink'><Image/><CanvasGroup Alpha='0'/></Object></Object>)");
  const Ref<Blinking_Food_Sprite> blink = Get<Blinking_Food_Sprite>("Fries");
  const Ref<CanvasGroup> group = Get<CanvasGroup>("Blink");
  blink->Init(*Get<Food>("Fries"));
  // Changed between two calls of Init to show that the second one does not take its step from
  // here. The rise to full alpha in a quarter of a second further down depends on that.
  blink->AlphaIncrement = 1;
  blink->Init(*Get<Food>("Fries"));
  EXPECT_EQ(Get<Image>("Blink")->GetSprite(), Get<Image>("Fries")->GetSprite()) << "a copy of the food's picture";

  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0) << "off the fryer it does not blink";
  blink->SetState(true);
  RunSeconds(0.25f);
  EXPECT_NEAR(group->Alpha(), 1, 0.08f) << "a second set-up keeps the first step";
  RunSeconds(0.25f);
  EXPECT_NEAR(group->Alpha(), 0, 0.08f);
  // A tenth of a second into the next rise leaves the alpha part way up, where a blink that ran on
  // through the pause would visibly move it.
  RunSeconds(0.1f);
  const float held = group->Alpha();
  Controller_Pause::Instance()->PauseBy(this);
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(group->Alpha(), held);
  Controller_Pause::Instance()->UnpauseBy(this);
  // The alpha drops to 0 from part way up, and the extra 0.2 seconds after it show that the blink
  // does not start again by itself.
  blink->SetState(false);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

// A blink set up without its pictures or its canvas group says which part is missing; the level pictures can be
// copied from the food, behind the debug gate.
TEST_F(KitchenSceneUtilitiesTest, ABlinkWithoutItsPartsSaysSoAndTheLevelPicturesComeFromTheFood) {
  // Bare has no TargetImage, Ungrouped has one without a CanvasGroup, and Aimless has no image to
  // blink at all. Fries is complete and serves the second half of the test.
  SpawnKitchen(
      R"(<Object name='Bare'><Image Sprite='icons/coin'/><Food Type='Dough'/><Blinking_Food_Sprite FoodImage='@.'/></Object>
    <Object name='Ungrouped'><Image Sprite='icons/coin'/><Food Type='Dough'/>
      <Blinking_Food_Sprite FoodImage='@.' TargetImage='@Loose'/><Object name='Loose'><Image/></Object></Object>
    <Object name='Aimless'><Food Type='Dough'/><Sprite_Food_Additional_Level/></Object>
    <Object name='Fries'><Food Type='Dough' LevelSprs='boosters/Cakes boosters/Waiter'/>
      <Sprite_Food_Additional_Level TargetImage='@LevelPicture'/><Object name='LevelPicture'><Image/><CanvasGroup/></Object></Object>)");
  // The errors are matched by position below, so these three calls must keep their order.
  Get<Blinking_Food_Sprite>("Bare")->Init(*Get<Food>("Bare"));
  Get<Blinking_Food_Sprite>("Ungrouped")->Init(*Get<Food>("Ungrouped"));
  Get<Sprite_Food_Additional_Level>("Aimless")->Init(*Get<Food>("Aimless"));
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("Blinking_Food_Sprite. Wrong description!"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Blinking_Food_Sprite. CanvasGroup Wrong description!"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("Sprite_Food_Additional_Level. Wrong description!"), std::string::npos) << errors[2];

  const Ref<Sprite_Food_Additional_Level> level = Get<Sprite_Food_Additional_Level>("Fries");
  Configs::Current().EnableDebugGUI = true;
  level->CopyLevelSprsFromFood();
  Configs::Current().EnableDebugGUI = false;
  // Copying fills the list and also shows its first entry in the target image, here Cakes, without
  // a call to Init.
  EXPECT_EQ(level->LevelSprites, Get<Food>("Fries")->LevelSprs);
  EXPECT_EQ(Get<Image>("LevelPicture")->GetSprite(), Sprite::Get("boosters/Cakes")) << "the first, at its own size";
}

}  // namespace
