/*
 * Drives the chef card's dish area inside a started campaign that holds one soup card with two
 * ingredients, then checks what its pictures, buttons and effects show. Controller state is set
 * first, then the card window is opened or a bare view spawned, time is run on, and sprites,
 * active flags and callback counts are read. The laying of parts and the start of an add travel as
 * events, which the effects and the tests both hear. Waits within a test add up, so later
 * expectations depend on the earlier ones.
 */
#include <gtest/gtest.h>

#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/ui/chef_card/chef_card_dish_views.h"
#include "cooking/ui/chef_card/holder_chef_card_ingredients.h"
#include "cooking/ui/live_ops/chef_card_windows.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/chef_card_events.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"

namespace {

/// The shipped pumpkin soup, with two of its ingredients: its cheese goes in only after its onion.
constexpr const char* Cards = R"xml(<root cfg_ver="2">
  <common unlock_level="(Paris,0,0)"/>
  <cards><card cfg_ver="2" name="Soup" start="2027-01-03 10-00" duration="72" dish="PumpkinSoup">
    <ingredient_reward index="3" real="2"/><ingredient_reward index="4" real="3"/>
  </card></cards>
  <dishes><dish cfg_ver="2" name="PumpkinSoup"><ingredients>
    <ingredient index="3" name="Onion" count="2"/>
    <ingredient index="4" name="Cheese" count="2"/>
  </ingredients></dish></dishes>
</root>)xml";

class ChefCardDishViewsTest : public CampaignTest {
 protected:
  // The card file is in place before the campaign starts and the configs are fetched. The two
  // frames at the end let the running card's items arrive, which the loader test counts on without
  // waiting again.
  void SetUp() override {
    AddFile("Configs/Events/ChefCardConfig.xml", _cards);
    StartCampaign();
    DownloadNewestConfigs();
    RunFrames(2);
  }
  static Controller_Chef_Card& Chef() { return *Controller_Chef_Card::Instance(); }
  /// Whether a picture of the dish area shows `sprite`.
  static bool Shows(const std::vector<Ref<Image>>& images, const char* sprite) {
    for (const Ref<Image>& image : images) {
      // The image's own flag counts as well as its sprite, since a hidden image may still hold the
      // sprite it last showed. Parents are not looked at.
      if (image->GetSprite() == Sprite::Find(sprite) && image->GetObject().IsActiveSelf()) return true;
    }
    return false;
  }
  // Shared by all the actions End() hands out in a test, so the expected values run on from one
  // request to the next instead of starting again at 0.
  int ended = 0;
  Action<> End() {
    return {this, [this] { ++ended; }};
  }
  // Read by SetUp, so a derived fixture has to change it before it calls this class's SetUp.
  std::string _cards = Cards;
};

TEST_F(ChefCardDishViewsTest, AnIngredientThatMustFollowAnotherWaitsOnTheTable) {
  const auto* dish = ChefCardDish::TryGetDishItem("PumpkinSoup");
  ASSERT_TRUE(dish);
  Chef().SetIngredientCount("Cheese", 2);
  // Entry 1 is the cheese, claimed ahead of the onion, which leaves it paid for but not yet in the
  // dish.
  Chef().ClaimIngredientReward(Chef().CardDishInfo()->Ingredients()[1]);
  // The last argument names an ingredient to be counted as already in. With 0 the cheese still
  // lacks its onion; with 3, the onion's index, it may go in. The onion waits for nothing, so 0 is
  // enough for it.
  EXPECT_FALSE(ChefCardDish::IsBlockedIngredientsCollect("Cheese", *dish, 0));
  EXPECT_TRUE(ChefCardDish::IsBlockedIngredientsCollect("Cheese", *dish, 3)) << "the onion's own add lets it in";
  EXPECT_TRUE(ChefCardDish::IsBlockedIngredientsCollect("Onion", *dish, 0));
  EXPECT_TRUE(ChefCardDish::IsBlockedIngredientsCollect("Parsley", *dish, 0)) << "not of this dish";

  // Cleared before the window opens, because a card still new keeps its effects off and its table
  // bare.
  Chef().SetIsNew(false);
  ChefCardWindows::OpenCard();
  RunSeconds(1);
  // IconImages are the pictures on the table and DishImages those in the dish, so an ingredient on
  // the wrong side fails one of the two checks below.
  const auto& pictures = *Get<View_Simple_Chef_Card_Animation>("Dish/Pictures");
  EXPECT_TRUE(Shows(pictures.IconImages, "pass_events/Cheese"));
  EXPECT_FALSE(Shows(pictures.DishImages, "pass_events/Cheese_in_dish"));
  EXPECT_FALSE(Get<Button>("Cook")->GetObject().IsActiveSelf()) << "a dish not yet complete can't be cooked";
  EXPECT_TRUE(Get<Button>("CookLater")->GetObject().IsActiveSelf());

  // The onion goes in, and the cheese with it: both clips play, and then both lie in the dish.
  Chef().SetIngredientCount("Onion", 2);
  Get<Button>("Row1/Add")->Click();
  RunSeconds(1);
  // One second after the click the clips are still running. The reward must not be paid yet, or
  // the dish would be drawn complete under its own animation.
  EXPECT_FALSE(Chef().IsRewardReceived("Onion")) << "paid as its clips end";
  EXPECT_FALSE(Shows(pictures.IconImages, "pass_events/Cheese")) << "hidden while the clips play";
  // Three seconds in all since the click, enough for the onion's clip and the cheese's after it.
  RunSeconds(2);
  TakeErrors();
  EXPECT_TRUE(Chef().IsRewardReceived("Onion"));
  EXPECT_TRUE(Shows(pictures.DishImages, "pass_events/Onion_in_dish"));
  EXPECT_TRUE(Shows(pictures.DishImages, "pass_events/Cheese_in_dish"));
  EXPECT_TRUE(Shows(pictures.IconImages, "pass_events/Cheese"));
  // Each clip played in a copy of its own, left under the player: the onion's, then the cheese's that waited for it.
  std::vector<std::string> played;
  for (const Ref<Transform>& copy : Get("Dish/Clips")->GetTransform().Children())
    played.emplace_back(copy->Find("Picture")->GetObject().GetComponent<Image>()->GetSprite().ShortName());
  EXPECT_EQ(played, (std::vector<std::string>{"Onion", "Cheese"}));
}

// A card whose dish was cooked before opens on the cooked dish: its prize to claim, over the dimmed rows.
TEST_F(ChefCardDishViewsTest, ACookedDishOpensOnItsPrizeOverTheDimming) {
  for (const auto& ingredient : Chef().CardDishInfo()->Ingredients()) {
    // The count is raised to what the card asks for, 2 for each ingredient here, so that the claim
    // after it has enough to take.
    Chef().SetIngredientCount(ingredient.Name, ingredient.Count);
    Chef().ClaimIngredientReward(ingredient);
  }
  Chef().SetIsNew(false);
  // Set straight on the controller, so no cooking is played and the window has to find the cooked
  // state by itself as it opens.
  Chef().SetIsDishCooked(true);
  ChefCardWindows::OpenCard();
  RunSeconds(1.5);
  // Looks at the parents too, unlike IsActiveSelf: a prize switched on under a hidden parent would
  // not pass.
  EXPECT_TRUE(Get<Button>("Dish/Prize")->GetObject().IsActiveInHierarchy());
  EXPECT_FALSE(Get<Button>("Cook")->GetObject().IsActiveSelf());
  EXPECT_NEAR(Get<Image>("Rows/Dim")->Alpha(), 0.5f, 0.01f);
  TakeErrors();
}

// The onion's row keeps its add action once the onion is in, though its button is hidden; a tap that lands on it
// then, with onions held in full again, adds nothing: no clip, and the other rows keep their buttons.
TEST_F(ChefCardDishViewsTest, AnIngredientAlreadyAddedIsNotAddedAgain) {
  Chef().SetIngredientCount("Onion", 2);
  ASSERT_TRUE(Chef().ClaimIngredientReward(Chef().CardDishInfo()->Ingredients()[0]));
  // Filled up again after the claim, so a lack of onions can't be what stops the second add. The 2
  // still held at the end shows that none were spent.
  Chef().SetIngredientCount("Onion", 2);
  Chef().SetIsNew(false);
  ChefCardWindows::OpenCard();
  RunSeconds(1.5);
  int started = 0;
  const ListenerToken token =
      EventManager::Subscribe<ChefCard_AnimateAddIngredientStarted>(this, [&](const auto&) { ++started; });
  ASSERT_FALSE(Get<Button>("Row1/Add")->GetObject().IsActiveSelf());
  // Runs the button's action directly, as the button itself is hidden by now.
  Get<Button>("Row1/Add")->OnClick();
  RunSeconds(1);
  // The handler holds `started` by reference, so it is removed before that local goes out of
  // scope.
  EventManager::Unsubscribe<ChefCard_AnimateAddIngredientStarted>(token);
  EXPECT_EQ(started, 0);
  // Row 2 is the cheese, of which none is held. Had an add begun, the rows would have lost their
  // buttons.
  EXPECT_TRUE(Get<Button>("Row2/Find")->GetObject().IsActiveSelf());
  EXPECT_EQ(Chef().GetIngredientCount("Onion"), 2);
  TakeErrors();
}

/// The same soup served from a plain dish with neither a cooking nor a serving clip.
class ChefCardPlainDishTest : public ChefCardDishViewsTest {
 protected:
  // Both the dish's file and the renamed cards must be ready before the base SetUp, which writes
  // the config and starts the campaign.
  void SetUp() override {
    // The file is called by the dish's name with "_Dish" added, which is how the loader looks it
    // up.
    AddFile("cooking/chef_card_items/PlainSoup_Dish.xml", R"(<Object name="PlainSoup_Dish">
  <Item_Chef_Card_Dish DishSprite="pass_events/PumpkinSoup_dish" PlateSprite="pass_events/PumpkinSoup_plate"/>
</Object>)");
    // The name stands twice in the cards, as the card's dish and as the dish's own entry. Both
    // must change together, or the card would point at a dish the config doesn't list.
    _cards = Strings::Replace(Cards, "PumpkinSoup", "PlainSoup");
    ChefCardDishViewsTest::SetUp();
  }
};

TEST_F(ChefCardPlainDishTest, ADishWithoutClipsIsCookedAtOnce) {
  for (const auto& ingredient : Chef().CardDishInfo()->Ingredients()) {
    Chef().SetIngredientCount(ingredient.Name, ingredient.Count);
    ASSERT_TRUE(Chef().ClaimIngredientReward(ingredient));
  }
  Chef().SetIsNew(false);
  ChefCardWindows::OpenCard();
  RunSeconds(1.5);
  ASSERT_TRUE(Get<Button>("Cook")->GetObject().IsActiveInHierarchy());
  Get<Button>("Cook")->Click();
  // Read with no frame run since the click: without a clip to wait for, the dish counts as cooked
  // within the click itself.
  EXPECT_TRUE(Chef().IsDishCooked());
  RunSeconds(1);
  EXPECT_TRUE(Get<Button>("Dish/Prize")->GetObject().IsActiveInHierarchy());
  EXPECT_NEAR(Get<Image>("Rows/Dim")->Alpha(), 0.5f, 0.01f);
  TakeErrors();
}

// A card still new shows its soup cold, whatever the window asks; once opened it boils, and steams when cooked.
TEST_F(ChefCardDishViewsTest, ANewSoupCardNeitherBoilsNorSteams) {
  const Ref<SceneObject> holder = Spawn(R"(<Object><View_Chef_Card_Effect/></Object>)");
  View_Chef_Card_Effect& effect = *holder->GetComponent<View_Chef_Card_Effect>();
  effect.TryInitCardEffect("PumpkinSoup");
  // The soup's effect arrives as a single child of the holder, and the lookups below start from
  // that child.
  ASSERT_EQ(holder->GetTransform().ChildCount(), 1);
  Transform& soup = *holder->GetTransform().GetChild(0);
  const auto on = [&](const char* part) { return soup.Find(part)->GetObject().IsActiveSelf(); };
  ASSERT_TRUE(Chef().IsNew());
  for (const auto type : {Effect_Chef_CardType::CardIdle, Effect_Chef_CardType::DishCooked}) {
    effect.UpdateEffects(type);
    EXPECT_FALSE(on("Steam")) << static_cast<int>(type);
    EXPECT_FALSE(on("Boil")) << static_cast<int>(type);
  }
  Chef().SetIsNew(false);
  // The same request as in the loop above, now with the flag cleared. That the pot boils shows it
  // was the flag alone that held it back.
  effect.UpdateEffects(Effect_Chef_CardType::CardIdle);
  EXPECT_TRUE(on("Boil"));
  EXPECT_FALSE(on("Steam"));
  // The bubbles rise with the highest ingredient in the pot: none yet, then the onion (3).
  const auto bubbles = [&] {
    std::string lit;
    // Spells levels 0 to 4 from left to right. The onion's index of 3 gives "00010": one level is
    // lit at a time, not all those up to it, and an empty pot lights level 0.
    for (int level = 0; level < 5; ++level)
      lit += on(("Boil/Bubbles/Level" + std::to_string(level)).c_str()) ? '1' : '0';
    return lit;
  };
  EXPECT_EQ(bubbles(), "10000");
  Chef().SetIngredientCount("Onion", 2);
  Chef().ClaimIngredientReward(Chef().CardDishInfo()->Ingredients()[0]);
  effect.UpdateEffects(Effect_Chef_CardType::CardIdle);
  EXPECT_EQ(bubbles(), "00010");
  effect.UpdateEffects(Effect_Chef_CardType::AddIngredient);
  EXPECT_EQ(bubbles(), "00000") << "none while an ingredient goes in";
  // The controller's cooked flag was never set here, so it is the requested type that swaps the
  // boil for steam.
  effect.UpdateEffects(Effect_Chef_CardType::DishCooked);
  EXPECT_TRUE(on("Steam"));
  EXPECT_FALSE(on("Boil"));
}

// The fire also burns on an idle card, as long as its dish isn't cooked, so the answer rests on
// the requested type and the controller's cooked flag together.
TEST_F(ChefCardDishViewsTest, AWoksFireBurnsOnlyWhileTheIngredientsGoIn) {
  const Ref<SceneObject> wok = Spawn(R"(<Object use="cooking/chef_card/wok_effect"/>)");
  Effect_Chef_Card& effect = *wok->GetComponent<Effect_Chef_Card>();
  const auto burns = [&] { return wok->GetTransform().Find("Fire")->GetObject().IsActiveSelf(); };
  Chef().SetIsNew(false);
  using enum Effect_Chef_CardType;
  const struct {
    Effect_Chef_CardType type;
    bool fire;
  } cases[] = {{CardIdle, true}, {OpenCard, false}, {AddIngredient, true}, {Dish_Cooking, false}, {DishCooked, false}};
  // The cases run in order on one effect, so each has to undo the last: AddIngredient must light
  // again what OpenCard put out.
  for (const auto& c : cases) {
    effect.UpdateEffect(c.type);
    EXPECT_EQ(burns(), c.fire) << static_cast<int>(c.type);
  }
  Chef().SetIsDishCooked(true);
  // CardIdle lit the fire in the table's first case; the cooked flag now turns the same request
  // the other way.
  effect.UpdateEffect(CardIdle);
  EXPECT_FALSE(burns()) << "a cooked dish";
}

// The sprouts come from the basket's own list, not from the card, whose ingredients are onion and
// cheese.
TEST_F(ChefCardDishViewsTest, ABasketGrowsWhatIsStillToCollectUntilItGoesIn) {
  const Ref<SceneObject> view = Spawn(R"(<Object>
    <View_Simple_Chef_Card_Animation IconImages="@A:Image @B:Image"/>
    <Object name="A"><Image/></Object><Object name="B"><Image/></Object>
    <Object name="Basket" use="cooking/chef_card/basket_effect"/>
  </Object>)");
  auto& pictures = *view->GetComponent<View_Simple_Chef_Card_Animation>();
  const auto grows = [&](const char* sprout) { return Shows(pictures.IconImages, sprout); };
  // Fired by hand in place of a dish area laying its parts, which is what tells the basket to fill
  // the free pictures.
  EventManager::Fire(View_Chef_Card_Dish_InitDishPartsChanged{});
  EXPECT_FALSE(grows("pass_events/sprout_Strawberry")) << "a new card's table stays bare";

  Chef().SetIsNew(false);
  EventManager::Fire(View_Chef_Card_Dish_InitDishPartsChanged{});
  // Two free places on the table, taken in the basket's order.
  EXPECT_TRUE(grows("pass_events/sprout_Strawberry"));
  EXPECT_TRUE(grows("pass_events/sprout_Blueberry"));
  EXPECT_FALSE(grows("pass_events/sprout_Egg"));
  // The start of an add is enough to clear its sprout; no reward has been claimed. The blueberry
  // keeps its place.
  EventManager::Fire(ChefCard_AnimateAddIngredientStarted{"Strawberry"});
  EXPECT_FALSE(grows("pass_events/sprout_Strawberry"));
  EXPECT_TRUE(grows("pass_events/sprout_Blueberry"));
}

// The dish area's looks as the window sets them: parts laid and told, the cooked dish with its prize, the served dish
// left alone as the rest goes, and the table fading away in a moment.
TEST_F(ChefCardDishViewsTest, TheDishAreaShowsEachLookTheWindowAsksFor) {
  Chef().SetIsNew(false);
  ChefCardWindows::OpenCard();
  RunSeconds(1);
  View_Chef_Card_Dish& dish = *Get<View_Chef_Card_Dish>("Dish");
  const auto& pictures = *Get<View_Simple_Chef_Card_Animation>("Dish/Pictures");
  const auto on = [](const char* path) { return Get(path)->IsActiveSelf(); };
  int laid = 0;
  // Subscribed once the window is open, so the layings done while it opened are not counted and
  // exactly one is expected.
  const ListenerToken token =
      EventManager::Subscribe<View_Chef_Card_Dish_InitDishPartsChanged>(this, [&](const auto&) { ++laid; });
  // The first list goes into the dish and the second onto the table. The flags describe an
  // unfinished dish, hence "CookLater" without "Cook".
  dish.InitDishParts({{Sprite::Find("pass_events/Onion_in_dish"), true, 1, {}}},
                     {{Sprite::Find("pass_events/Cheese"), true, 0, {}}}, false, {}, false);
  EventManager::Unsubscribe<View_Chef_Card_Dish_InitDishPartsChanged>(token);
  EXPECT_EQ(laid, 1) << "a card's effect hears of every laying";
  EXPECT_TRUE(on("CookLater"));
  EXPECT_FALSE(on("Cook"));

  int claimed = 0;
  dish.InitFullDish("PumpkinSoup", {this, [&] { ++claimed; }});
  EXPECT_TRUE(Shows(pictures.DishImages, "pass_events/PumpkinSoup_dish"));
  EXPECT_TRUE(on("Dish/Prize"));
  EXPECT_FALSE(on("CookLater"));
  EXPECT_FALSE(on("Cook"));
  Get<Button>("Dish/Prize")->OnClick();
  EXPECT_EQ(claimed, 1);

  // Switched on by hand so that there is a second picture for the hiding to remove; otherwise its
  // check could pass without anything having happened.
  pictures.DishImages[1]->GetObject().SetActive(true);
  dish.HideDishesOnCook();
  EXPECT_TRUE(pictures.DishImages[0]->GetObject().IsActiveSelf()) << "the served dish stays";
  EXPECT_FALSE(pictures.DishImages[1]->GetObject().IsActiveSelf());
  EXPECT_FALSE(on("Dish/Prize"));

  dish.FadeTableOnCook();
  const Ref<CanvasGroup> canvas = Get<CanvasGroup>("Dish/Pictures");
  // The bounds are wide on purpose: they prove a fade under way, neither still full nor already
  // gone, without fixing its exact curve.
  RunSeconds(0.15);
  EXPECT_GT(canvas->Alpha(), 0.1f);
  EXPECT_LT(canvas->Alpha(), 0.9f);
  EXPECT_TRUE(pictures.DishImages[0]->GetObject().IsActiveSelf()) << "still fading";
  // By 0.4 seconds in all the fade is over. The pictures are switched off and the group's alpha is
  // put back to 1, since the same group carries the next look, which would otherwise be laid
  // invisibly.
  RunSeconds(0.25);
  EXPECT_FALSE(pictures.DishImages[0]->GetObject().IsActiveSelf());
  EXPECT_EQ(canvas->Alpha(), 1) << "ready for the next look";
  TakeErrors();
}

// Hiding a picture that the table does not show takes no free place.
TEST_F(ChefCardDishViewsTest, HidingAPictureTheTableLacksTakesNoPlace) {
  const Ref<SceneObject> view = Spawn(R"(<Object>
    <View_Simple_Chef_Card_Animation IconImages="@A:Image"/><Object name="A" active="false"><Image/></Object>
  </Object>)");
  auto& pictures = *view->GetComponent<View_Simple_Chef_Card_Animation>();
  pictures.SetDirectState_Sprite(Sprite::Find("pass_events/sprout_Egg"), false);
  // The image must stay blank, not merely hidden: a hide that wrote its sprite here would use up
  // the table's one place.
  EXPECT_FALSE(pictures.IconImages[0]->GetSprite());
  EXPECT_FALSE(pictures.IconImages[0]->GetObject().IsActiveSelf());
  pictures.SetDirectState_Sprite(Sprite::Find("pass_events/sprout_Egg"), true);
  EXPECT_TRUE(Shows(pictures.IconImages, "pass_events/sprout_Egg"));
}

// By layer the order is the empty sprite (0), carrot (1), pumpkin (2), onion (3). The empty one is
// passed over without taking an image or telling an error, so the carrot and pumpkin fill the two
// there are.
TEST_F(ChefCardDishViewsTest, PartsTakeThePicturesInLayerOrderAndNoMoreThanThereAre) {
  const Ref<SceneObject> view = Spawn(R"(<Object>
    <View_Simple_Chef_Card_Animation DishImages="@A:Image @B:Image"/>
    <Object name="A"><Image/></Object><Object name="B"><Image/></Object>
  </Object>)");
  auto& pictures = *view->GetComponent<View_Simple_Chef_Card_Animation>();
  pictures.InitPartSprites({{Sprite::Find("pass_events/Onion"), true, 3, {}},
                            {Sprite(), true, 0, {}},
                            {Sprite::Find("pass_events/Carrot"), false, 1, {5, 6}},
                            {Sprite::Find("pass_events/Pumpkin"), true, 2, {}}},
                           true);
  EXPECT_EQ(pictures.DishImages[0]->GetSprite(), Sprite::Find("pass_events/Carrot"));
  // A part not yet collected still takes its image and gets its sprite and position; it is just
  // left switched off.
  EXPECT_FALSE(pictures.DishImages[0]->GetObject().IsActiveSelf()) << "not collected";
  // The part gives x and y, while the depth of -0.1 is added by the laying.
  EXPECT_EQ(pictures.DishImages[0]->GetTransform().LocalPosition(), Vector3(5, 6, -0.1f));
  EXPECT_EQ(pictures.DishImages[1]->GetSprite(), Sprite::Find("pass_events/Pumpkin"));
  EXPECT_EQ(TakeErrors().size(), 1u) << "the onion finds no picture left";
}

TEST_F(ChefCardDishViewsTest, AnIngredientOnTheTableSwellsOnceThenSaysSo) {
  const Ref<SceneObject> view = Spawn(R"(<Object>
    <View_Simple_Chef_Card_Animation IconImages="@A:Image @B:Image"/>
    <Object name="A"><Image/></Object><Object name="B" sprite="pass_events/Cheese"><Image/></Object>
  </Object>)");
  auto& pictures = *view->GetComponent<View_Simple_Chef_Card_Animation>();
  const Transform& cheese = pictures.IconImages[1]->GetTransform();
  pictures.AnimateIngredientAppearance("Cheese", End());
  EXPECT_TRUE(cheese.GetObject().IsActiveSelf());
  // The swell is sampled at 0.4, 0.5 and 0.65 seconds: near its peak of 1.2, on the way down but
  // not yet told as ended, then back at 1 with the callback run once.
  RunSeconds(0.4);
  EXPECT_NEAR(cheese.LocalScale().x, 1.2f, 0.03f);
  RunSeconds(0.1);
  EXPECT_EQ(ended, 0);
  EXPECT_GT(cheese.LocalScale().x, 1.01f);
  RunSeconds(0.15);
  EXPECT_NEAR(cheese.LocalScale().x, 1, 0.01f);
  EXPECT_EQ(ended, 1);

  // No picture on the table shows it: the error is told, and whoever waits goes on.
  pictures.AnimateIngredientAppearance("Onion", End());
  // Checked without running a frame: the callback comes within the call, so a missing picture
  // can't hold up the steps that wait on it.
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ChefCardDishViewsTest, ClipsPlayOneAfterAnotherAndEndOnce) {
  // The templates lie under an inactive parent, so they don't play or show themselves; the player
  // works on copies.
  const Ref<SceneObject> view = Spawn(R"(<Object>
    <View_Chef_Card_Cooking_Animation/>
    <Object name="Templates" active="false">
      <Object name="First" use="cooking/chef_card/drop" picture="pass_events/Onion"/>
      <Object name="Second" use="cooking/chef_card/drop" picture="pass_events/Cheese"/>
    </Object>
  </Object>)");
  auto& clips = *view->GetComponent<View_Chef_Card_Cooking_Animation>();
  const Ref<SceneObject> first = Get("Templates/First"), second = Get("Templates/Second");

  clips.TryPlayOrEnd({}, End());
  EXPECT_EQ(ended, 1) << "nothing to play ends at once";

  clips.TryPlayOrEnd({first, second}, End());
  // One clip takes less than 1.2 seconds and two take more, so at this point the second is still
  // playing. The end is told by 2.2 seconds, and the further second proves it isn't told twice.
  RunSeconds(1.2);
  EXPECT_EQ(ended, 1);
  RunSeconds(1);
  EXPECT_EQ(ended, 2);
  RunSeconds(1);
  EXPECT_EQ(ended, 2);

  // A template that is missing ends the request there, and what was behind it is not left for the next one.
  clips.TryPlayOrEnd({first, Ref<SceneObject>(), second}, End());
  RunSeconds(1.2);
  EXPECT_EQ(ended, 3);
  clips.TryPlayOrEnd({first}, End());
  RunSeconds(1.2);
  // Had the second clip been left over from the broken request, it would play behind this one and
  // the end would come later than 1.2 seconds.
  EXPECT_EQ(ended, 4);
  RunSeconds(1);
  EXPECT_EQ(ended, 4);
}

TEST_F(ChefCardDishViewsTest, TheCardsMapButtonAsksTheBarToSortAgainWheneverItShowsAfresh) {
  int loads = 0;
  [[maybe_unused]] const ListenerToken token =
      EventManager::Subscribe<Map_IconLoad>(this, [&](const Map_IconLoad&) { ++loads; });
  const Ref<SceneObject> button = Spawn(R"(<Object use="cooking/citymap_ui_icons/chef_card"/>)");
  RunFrames(2);
  EXPECT_EQ(loads, 1);
  Chef().SetIngredientCount("Onion", 1);
  // No frame has run since the count changed, so the button sends its request from within the
  // change.
  EXPECT_EQ(loads, 2) << "a new count may light its mark";
  button->SetActive(false);
  Chef().SetIngredientCount("Onion", 2);
  EXPECT_EQ(loads, 2) << "a hidden button asks nothing";
}

TEST_F(ChefCardDishViewsTest, ItemsAreFetchedOnceFromTheirBundleAndTellOfTheirArrival) {
  namespace Holder = Holder_Chef_Card_Ingredients;
  // The running card's dish and ingredients were asked for as it started, and are there.
  EXPECT_TRUE(Holder::IsDishLoaderReady("PumpkinSoup"));
  EXPECT_TRUE(Holder::IsIngredientLoaderReady("Onion"));
  // Returns false because nothing is left to ask for.
  EXPECT_FALSE(Controller_Chef_Card::TryLoadRequiredCardElements());

  int arrived = 0;
  const ListenerToken token = EventManager::Subscribe<ChefCard_ItemDownloaded>(this, [&](const auto&) { ++arrived; });
  // A loader goes from empty, never asked, to asked for, to ready. It stops being empty with the
  // request, before the item arrives, which is how the second request is recognised as a repeat.
  EXPECT_TRUE(Holder::IsIngredientLoaderEmpty("Strawberry"));
  Holder::DownloadIngredient("Strawberry");
  Holder::DownloadIngredient("Strawberry");
  EXPECT_FALSE(Holder::IsIngredientLoaderEmpty("Strawberry"));
  RunFrames(5);
  EXPECT_TRUE(Holder::IsIngredientLoaderReady("Strawberry"));
  EXPECT_EQ(arrived, 1) << "asked for once";
  EXPECT_EQ(Holder::TryGetDishPartIconSprite("Strawberry"), Sprite::Find("pass_events/Strawberry"));

  // A dish is its name with "_Dish": there is no onion dish, though there is an onion.
  Holder::DownloadDish("Onion");
  RunFrames(5);
  // A failed load stays as asked for: neither empty nor ready. Code that needs the item must
  // therefore test for ready, not for "not empty".
  EXPECT_FALSE(Holder::IsDishLoaderEmpty("Onion"));
  EXPECT_FALSE(Holder::IsDishLoaderReady("Onion"));
  EXPECT_FALSE(Holder::TryGetDishOpenClip("Onion"));
  EventManager::Unsubscribe<ChefCard_ItemDownloaded>(token);
}

}  // namespace
