/*
 * Checks the views that show a level's results: prize cards, the money text, the lost heart, the
 * broken-limit overlay and the counted-up items and money. A typical case spawns a small scene
 * from inline markup, where an attribute such as Text="@Count" binds a field to the object of that
 * name, then calls the view and reads its texts, scales and visibility back. Animated views are
 * driven by RunFrames and RunSeconds, so an expectation depends on how much time has been run
 * before it. Several cases use one view twice in a row, which makes the order of their calls part
 * of what is checked.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "base/format.h"

#include "cooking/kitchen/effects/fly_effect.h"
#include "cooking/kitchen/ui/effect_items.h"
#include "cooking/kitchen/ui/effect_money.h"
#include "cooking/kitchen/ui/kitchen_ui_effects.h"
#include "cooking/kitchen/ui/prize_cards.h"
#include "cooking/kitchen/ui/show_lose_from_limit.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "support/cooking_test.h"

namespace {

// GoogleTest builds a fresh fixture for each test, so StartCooking in the constructor has run
// before the test's body spawns a view or asks a controller for its Instance.
class ResultViewsTest : public CookingTest {
 protected:
  ResultViewsTest() { StartCooking(); }
};

TEST_F(ResultViewsTest, SpoonsAreCountedInWordsFromFourOn) {
  const Ref<Card_Spoons_Prize> card = Spawn(R"(<Object><Card_Spoons_Prize Icon="@Icon" Text="@Count" Tooltip="@Tip"/>
      <Object name="Icon" sprite="icons/gem"/><Object name="Count" text=""/><Object name="Tip"/></Object>)")
                                          ->GetComponent<Card_Spoons_Prize>();
  // Three and four lie on either side of the threshold: the number stays hidden at 3 and appears
  // at 4, while the icon follows the count in both cases. Four must come last, because the text
  // read after the loop is the one left by the final Init.
  for (const auto& [count, shown] : {std::pair(3, false), std::pair(4, true)}) {
    card->Init(count, false);
    EXPECT_EQ(card->Text->IsActiveSelf(), shown) << count;
    EXPECT_FALSE(card->Tooltip->IsActiveSelf());
    EXPECT_EQ(card->Icon->GetSprite(), Controller_Sprite_Setup::Instance()->GetSpoonSprite(count)) << count;
  }
  EXPECT_EQ(card->Text->GetText(), "4");
  // Init was given false as its second argument, so asking for the tooltip leaves it hidden. The
  // same call after Init(2, true) in a later test does show it.
  card->TryShowTooltip();
  EXPECT_FALSE(card->Tooltip->IsActiveSelf());
}

TEST_F(ResultViewsTest, APrizeTemplateFitsOnlyThePrizeWithExactlyItsCards) {
  const Ref<Setup_Prize_Card> setup = Spawn(R"(<Object><Setup_Prize_Card Money="@Money" Spoons="@Spoons"/>
          <Object name="Money"><Card_Money_Prize/></Object><Object name="Spoons"><Card_Spoons_Prize/></Object></Object>)")
                                          ->GetComponent<Setup_Prize_Card>();
  // The template holds a money card and a spoons card and nothing for the third flag. A prize
  // without spoons is refused although the money matches, and so is one that also needs the third
  // card: the match must be exact both ways.
  EXPECT_TRUE(setup->IsAppropriate(true, true, false));
  EXPECT_FALSE(setup->IsAppropriate(true, false, false));
  EXPECT_FALSE(setup->IsAppropriate(true, true, true));
}

TEST_F(ResultViewsTest, APrizeTemplateComesBackToItsFirstLookAndItsChecksNameWhatIsMissing) {
  // The three scales differ from one another and from 1, so a reset that mixed the parts up or
  // fell back to a plain scale of 1 would show.
  const Ref<SceneObject> root = Spawn(R"(<Object><Setup_Prize_Card Money="@Money" Spoons="@Spoons"/>
      <Object name="Money" at="10 20"><Card_Money_Prize Text="@Sum" TextAdding="@Plus" ComboHolder="@Combo" RewardObj="@Ribbon"/>
        <Object name="Sum" text="" scale="1.5"/><Object name="Plus" text="" scale="0.8"/><Object name="Combo" scale="2"/>
        <Object name="Ribbon"/></Object>
      <Object name="Spoons"><Card_Spoons_Prize Icon="@Icon" Text="@Count" Tooltip="@Tip"/>
        <Object name="Icon" sprite="icons/gem"/><Object name="Count" text=""/><Object name="Tip"/></Object></Object>)");
  const Ref<Setup_Prize_Card> setup = root->GetComponent<Setup_Prize_Card>();
  const Ref<Card_Money_Prize> money = setup->Money;
  // Joins the x scales of the text, the adding and the combo holder into one string, so that a
  // single comparison covers all three.
  const auto scales = [&] {
    return Format("{0} {1} {2}", money->Text->GetTransform().LocalScale().x,
                  money->TextAdding->GetTransform().LocalScale().x, money->ComboHolder->GetTransform().LocalScale().x);
  };
  ASSERT_EQ(scales(), "1.5 0.8 2");
  // The scales are changed before Init on purpose. If Init recorded them anew, Reset would bring
  // back 3 and 0 instead of the starting 1.5 and 2.
  money->Text->GetTransform().SetLocalScale(3);
  money->ComboHolder->GetTransform().SetLocalScale(0);
  money->Init();
  money->Reset();
  EXPECT_EQ(scales(), "1.5 0.8 2") << "the scales of the card's start, recorded once";

  // This first reset happens while the card still has its spawned place and scale. The card is
  // then moved to 300 and halved, and the second reset has to return it to x = 10 and scale 1.
  setup->ResetViewToDefault();
  Transform& card = money->GetTransform();
  card.SetLocalPosition({300, 0, 0});
  card.SetLocalScale(0.5f);
  // The true lets the tooltip be shown, so the second reset has something visible to hide.
  setup->Spoons->Init(2, true);
  setup->Spoons->TryShowTooltip();
  EXPECT_TRUE(setup->Spoons->Tooltip->IsActiveSelf()) << "a card that has a tooltip shows it";
  setup->ResetViewToDefault();
  EXPECT_EQ(card.LocalPosition().x, 10);
  EXPECT_EQ(card.LocalScale().x, 1);
  EXPECT_FALSE(money->RewardObj->IsActiveSelf());
  EXPECT_FALSE(setup->Spoons->Tooltip->IsActiveSelf());

  // The template has both of its cards and adds no error, so the two expected messages come from
  // the money card and then the spoons card, in the order of the calls.
  setup->CheckDescription();
  money->CheckDescription();
  setup->Spoons->CheckDescription();
  const std::vector<std::string> told = TakeErrors();
  // The size is asserted, not merely expected, because the lines below index into the list.
  ASSERT_EQ(told.size(), 2u) << "money lacks its icon and last place, spoons its particles and places";
  EXPECT_NE(told[0].find("Card_Money_Prize: Wrong description!"), std::string::npos);
  EXPECT_NE(told[1].find("Card_Spoons_Prize: Wrong description!"), std::string::npos);
  // A template with no cards bound does report an error. TakeErrors has already removed the
  // earlier messages, so the next list holds just the two from these checks.
  const Ref<SceneObject> bare = Spawn("<Object><Setup_Prize_Card/><Card_Recommendation_Prize/></Object>");
  bare->GetComponent<Setup_Prize_Card>()->CheckDescription();
  bare->GetComponent<Card_Recommendation_Prize>()->CheckDescription();
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Setup_Prize_Card: Wrong description!"), std::string::npos);
  EXPECT_NE(errors[1].find("Card_Recommendation_Prize: Wrong description!"), std::string::npos);
}

// A money card reset before it has started knows no first scales, and shrinks its texts and combo to nothing.
TEST_F(ResultViewsTest, AMoneyCardResetBeforeItStartedShrinksItsParts) {
  // The inactive root keeps the card from starting, so no scales have been recorded when Reset is
  // called.
  const Ref<SceneObject> root = Spawn(R"(<Object active="false"><Card_Money_Prize Text="@Sum" TextAdding="@Plus"
      ComboHolder="@Combo"/><Object name="Sum" text=""/><Object name="Plus" text=""/><Object name="Combo"/></Object>)");
  const Ref<Card_Money_Prize> money = root->GetComponent<Card_Money_Prize>();
  money->Reset();
  for (const Ref<Transform>& part :
       {Ref<Transform>(&money->Text->GetTransform()), Ref<Transform>(&money->TextAdding->GetTransform()),
        Ref<Transform>(&money->ComboHolder->GetTransform())}) {
    EXPECT_EQ(part->LocalScale().x, 0) << part->GetObject().Name();
  }
}

TEST_F(ResultViewsTest, TheMoneyTextShowsItsBonusInGreen) {
  const Ref<TextEffect> effect = Spawn(R"(<Object><TextEffect Money="@Money"/><Object name="Money" text=""/></Object>)")
                                     ->GetComponent<TextEffect>();
  effect->Init(0);
  // The arguments are the money, the bonus and the adding. A bonus of 0 leaves the bare number,
  // without an empty coloured part after it.
  effect->UpdateText(120, 0, 0, false);
  EXPECT_EQ(effect->Money->GetText(), "120");
  effect->UpdateText(120, 5, 0, false);
  EXPECT_EQ(effect->Money->GetText(), "120 <color=#18A536FF>+5</color>");
}

// The adding shows beside the money as "+N", goes when there is none, and a second showing puts it away; one that
// folds its adding in counts it, with the bonus, into the money a second later.
TEST_F(ResultViewsTest, TheMoneysAddingShowsBesideItAndMayBeFoldedIn) {
  // Spawns a money text with its adding object inactive, so that its appearing is the work of
  // UpdateText. The flag becomes RemoveAdding, which decides whether the adding is later folded
  // into the money.
  const auto spawn = [this](bool fold) {
    return Spawn(Format(R"(<Object><TextEffect Money="@Money" AddMoney="@Add" RemoveAdding="{0}"/>
        <Object name="Money" text=""/><Object name="Add" text="" active="false"/></Object>)",
                        fold ? "true" : "false"))
        ->GetComponent<TextEffect>();
  };
  const Ref<TextEffect> plain = spawn(false);
  plain->Init(0);
  plain->UpdateText(120, 0, 7, false);
  EXPECT_TRUE(plain->AddMoney->IsActiveSelf());
  EXPECT_EQ(plain->AddMoney->GetText(), "+7");
  plain->UpdateText(120, 0, 7, false);
  EXPECT_FALSE(plain->AddMoney->IsActiveSelf()) << "shown again, it goes";
  plain->UpdateText(120, 0, 7, false);
  plain->UpdateText(130, 0, 0, false);
  EXPECT_FALSE(plain->AddMoney->IsActiveSelf()) << "no adding";

  const Ref<TextEffect> folding = spawn(true);
  folding->Init(0);
  folding->UpdateText(120, 5, 7, false);
  EXPECT_EQ(folding->AddMoney->GetText(), "+7");
  // At 0.9 s the fold is still to come; 0.2 s more takes the time past one second. The money then
  // reads 120 + 5 + 7 = 132, and the green bonus is gone because it is now part of the sum.
  RunSeconds(0.9);
  EXPECT_EQ(folding->Money->GetText(), "120 <color=#18A536FF>+5</color>");
  RunSeconds(0.2);
  EXPECT_EQ(folding->Money->GetText(), "132");
  EXPECT_FALSE(folding->AddMoney->IsActiveSelf());
}

TEST_F(ResultViewsTest, NoHeartBreaksWhenNoLifeWasStaked) {
  // The three parts are spawned visible, so finding them hidden afterwards is the result of Play.
  const Ref<Anim_Lose_Heart> heart = Spawn(R"(<Object><Anim_Lose_Heart FullHeart="@Full" HalfHeartLeft="@Left"
      HalfHeartRight="@Right"/><Object name="Full"/><Object name="Left"/><Object name="Right"/></Object>)")
                                         ->GetComponent<Anim_Lose_Heart>();
  heart->Play();
  for (const Ref<Transform>& part : {heart->FullHeart, heart->HalfHeartLeft, heart->HalfHeartRight})
    EXPECT_FALSE(part->IsActiveSelf());
}

}  // namespace

namespace {

TEST_F(ResultViewsTest, TheBrokenLimitIsShownForItsTimeWhileTheKitchenWaits) {
  const Ref<SceneObject> root = Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/lose_from_limit'/></Object>");
  // Inactive objects are included in the search so that the overlay is found even while it is
  // hidden.
  const Ref<Show_Lose_From_Limit> overlay = root->GetComponentInChildren<Show_Lose_From_Limit>(Inactive::Include);
  overlay->AnimationTime = 1;
  // The task is kept so that its completion can be asked for once the overlay's time has run out.
  const Task<> shown =
      overlay->Show({.Type = LevelLimit::Types::NotOvercook}, {Vector3{100, 200, 0}, Vector3{300, 400, 0}}, {1});
  RunFrames(2);
  EXPECT_TRUE(overlay->IsActiveSelf());
  EXPECT_TRUE(Controller_Pause::Instance()->IsPaused());
  EXPECT_EQ(overlay->MessageText->GetText(), "Something got burnt!");
  EXPECT_EQ(overlay->GetTransform().ChildCount(), 4);  // The dim, the banner and a ring for each place.

  // Counted while the rings are throbbing. Two places give two rings with a tween each, so the
  // count must be lower by two after the overlay hides; a tween left running on a hidden ring
  // would break this.
  const int tweens = Tween::PlayingCount();
  // 1.2 s passes the AnimationTime of 1 s. The kitchen is paused meanwhile, so the overlay's own
  // time has to go on during the pause, or it would never finish and lift it.
  RunSeconds(1.2);
  EXPECT_TRUE(shown.IsCompleted());
  EXPECT_FALSE(overlay->IsActiveSelf());
  EXPECT_FALSE(Controller_Pause::Instance()->IsPaused());
  EXPECT_EQ(Tween::PlayingCount(), tweens - 2) << "the rings stop throbbing once hidden";
}

// On a screen of 4:3 the rings are drawn at half their size; every other shape, landscape or portrait, at full size.
TEST(LoseFromLimitRings, HalveOnlyOnAFourByThreeScreen) {
  // 1024x768 is exactly 4:3, about 1.333, while 1030x768 is about 1.341 and still counts as such,
  // so the comparison has a tolerance. 1920x1080, about 1.778, and its portrait turn, about 0.563,
  // lie well outside it.
  for (const auto& [width, height, scale] : {std::tuple(1024, 768, 0.5f), std::tuple(1030, 768, 0.5f),
                                             std::tuple(1920, 1080, 1.f), std::tuple(1080, 1920, 1.f)}) {
    Screen::SetSize(width, height);
    EXPECT_FLOAT_EQ(Show_Lose_From_Limit::CircleScale(), scale) << width << "x" << height;
  }
  // The screen size is shared state, so the default is put back for the tests that run after this
  // one.
  Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
}

// A booster breaks its limit at no place of the kitchen: the banner names it with its own icon all the same, and a
// limit broken at places shows its own too.
TEST_F(ResultViewsTest, TheBrokenLimitsBannerNamesItWithItsIconWithOrWithoutPlaces) {
  const Ref<SceneObject> root = Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/lose_from_limit'/></Object>");
  const Ref<Show_Lose_From_Limit> overlay = root->GetComponentInChildren<Show_Lose_From_Limit>(Inactive::Include);
  overlay->AnimationTime = 0.5f;
  // One broken limit: its type, the places where it was broken, which may be none, and the words
  // expected on the banner.
  struct Case {
    LevelLimit::Types type;
    std::vector<Vector3> places;
    const char* words;
  };
  for (const Case& c : {Case{LevelLimit::Types::DontUseBoosters, {}, "A booster was used!"},
                        Case{LevelLimit::Types::DontUseTrash, {Vector3{100, 200, 0}}, "The bin was used!"}}) {
    SCOPED_TRACE(EnumName(c.type));
    const Task<> shown = overlay->Show({.Type = c.type}, c.places, {1});
    RunFrames(2);
    EXPECT_EQ(overlay->MessageText->GetText(), c.words);
    const Sprite icon = Controller_Sprite_Setup::Instance()->GetLimitSprite(c.type);
    // Without this check a missing sprite on both sides would compare equal and the icon's test
    // would pass with nothing shown.
    ASSERT_TRUE(icon);
    EXPECT_EQ(overlay->Icon->GetSprite(), icon);
    // 0.7 s outlasts the AnimationTime of 0.5 s. The showing has to end here because the next case
    // calls Show on the same overlay.
    RunSeconds(0.7f);
    EXPECT_TRUE(shown.IsCompleted());
  }
}

TEST_F(ResultViewsTest, CountedItemsFlyInTurnFromTwoImagesAndTheLastLandingEndsTheCount) {
  const Ref<Effect_Items> items =
      Spawn(
          R"(<Object><Effect_Items Source="@From" Items="@A @B" FlyEffect="@Fly" Destination="@To" Delay="0.2"/><Object name="Fly"><Effect_Common_Fly/></Object>
      <Object name="From" at="-300 0"><Image/></Object><Object name="To" at="300 0"/>
      <Object name="A"><Image enabled="false"/></Object><Object name="B"><Image enabled="false"/></Object></Object>)")
          ->GetComponent<Effect_Items>();
  int setOff = 0, done = 0;
  // The first callback runs once for each item that sets off, the second once when the whole count
  // has ended.
  items->Init(LevelTarget::Types::Dishes, 3, {this, [&] { ++setOff; }}, {this, [&] { ++done; }});
  EXPECT_FLOAT_EQ(items->CurrentInterval, 0.25f) << "0.75 s for three is clamped up to a quarter each";
  items->Execute();
  // Half of the 0.2 s delay, so no item may have left yet.
  RunSeconds(0.1f);
  EXPECT_EQ(setOff, 0) << "the delay comes first";
  // The first image to land is put away and sets off again with the third item, from the source.
  const Transform& first = items->Items[0]->GetTransform();
  bool landed = false, again = false;
  // Watches frame by frame, since a single look at the end could not tell that an image was used
  // twice. The limit of 180 frames keeps the loop from running on if the effect never completes.
  for (int frame = 0; frame < 180 && !items->IsComplete(); ++frame) {
    RunFrames(1);
    if (first.Position().x > 290) landed = true;
    // The source is at -300 and the destination at 300, so a negative x after a landing near 300
    // means a new flight. Requiring the landing first leaves out the image's initial departure,
    // and requiring it to be enabled leaves out an image that is merely put away.
    if (landed && first.Position().x < 0 && items->Items[0]->IsEnabled()) again = true;
  }
  EXPECT_TRUE(landed && again);
  // Extra time after the watch, so that a surplus departure or a second ending would show in the
  // counters.
  RunSeconds(3);
  EXPECT_EQ(setOff, 3) << "two images carry three items";
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(items->IsComplete());
  EXPECT_FALSE(items->Source->IsEnabled());
  for (const Ref<Image>& image : items->Items) EXPECT_FALSE(image->IsEnabled());

  // The same effect is used again with a count of zero. The counters are not cleared: the
  // departures must stay at 3, while the endings go from 1 to 2, so whoever waits for the end is
  // told even when nothing flies.
  items->Init(LevelTarget::Types::Dishes, 0, {this, [&] { ++setOff; }}, {this, [&] { ++done; }});
  items->Execute();
  RunSeconds(1);
  EXPECT_EQ(setOff, 3) << "nothing to count: only the end";
  EXPECT_EQ(done, 2);
}

/// The level's money counted up; its test values stand in for the kitchen's: 150 earned, 50 of them by combos, and
/// ten items worth 10 each.
class MoneyEffectTest : public ResultViewsTest {
 protected:
  // Spawns the money effect with its text, icon swap and item flight, in test mode, and
  // initialises it before returning it. The markup binds only Money on the TextEffect, so the
  // adding text reaches it through Init. With fly false the items are counted without flying.
  Ref<Effect_Money> SpawnMoney(bool fly) {
    const Ref<SceneObject> root = Spawn(Format(
        R"(<Object><Effect_Money ItemsEff="@Items" TextEff="@Text" SwapEff="@Swap" UseFlyEffect="{0}" TestMode="true"
      TestHasItems="true"/><Object name="Text"><TextEffect Money="@Money"/><Object name="Money" text=""/>
      <Object name="Adding" text="" active="false"/></Object><Object name="Swap"><SwapEffect/></Object>
      <Object name="Items"><Effect_Items Source="@From" Items="@A @B" FlyEffect="@Fly" Delay="0.1"/></Object>
      <Object name="Fly"><Effect_Common_Fly/></Object><Object name="From" at="-300 0"><Image/></Object>
      <Object name="A"><Image/></Object><Object name="B"><Image/></Object>
      <Object name="Icon" at="300 0"><Image/></Object></Object>)",
        fly ? "true" : "false"));
    const Ref<Effect_Money> money = root->GetComponent<Effect_Money>();
    const Transform& at = root->GetTransform();
    money->Init(at.Find("Text/Money")->GetComponent<Text>(), at.Find("Text/Adding")->GetComponent<Text>(),
                at.Find("Icon")->GetComponent<Image>(), 0, 0);
    return money;
  }
};

TEST_F(MoneyEffectTest, TheMoneyCountsUpByItsFlyingItemsOrAtOnceAfterItsIconTurns) {
  const Ref<Effect_Money> flown = SpawnMoney(true);
  EXPECT_EQ(flown->TextEff->Money->GetText(), "0");
  // Show is not called for this one: with the flight on, the count goes forward by itself, from 0
  // to 10 x 10 = 100.
  RunSeconds(6);
  EXPECT_EQ(flown->CurrentCount(), 100) << "ten items of 10";
  EXPECT_EQ(flown->TextEff->Money->GetText(), "100");

  // Without the flight the items are only counted, and the total less the combos' share shows once the icon turned.
  const Ref<Effect_Money> swapped = SpawnMoney(false);
  // Before Show the text holds the number of items, 10, and not yet any money.
  EXPECT_EQ(swapped->TextEff->Money->GetText(), "10");
  swapped->Show();
  // By now the icon has turned and the text has gone from the item count to the money without
  // combos, 150 - 50 = 100. The combos' share must still be hidden at this point.
  RunSeconds(0.6f);
  EXPECT_EQ(swapped->TextEff->Money->GetText(), "100");
  EXPECT_FALSE(swapped->TextEff->AddMoney->IsActiveSelf());
  // 1.8 s after Show the combos' 50 stands beside the money as its adding, so the two parts appear
  // one after the other.
  RunSeconds(1.2f);
  EXPECT_TRUE(swapped->TextEff->AddMoney->IsActiveSelf());
  EXPECT_EQ(swapped->TextEff->AddMoney->GetText(), "+50");
}

}  // namespace
