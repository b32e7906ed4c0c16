#include <gtest/gtest.h>

#include "cooking/kitchen/ui/kitchen_ui_effects.h"
#include "cooking/kitchen/ui/prize_cards.h"
#include "cooking/kitchen/ui/show_lose_from_limit.h"
#include "cooking/state/core/controller_pause.h"
#include "engine/render/text.h"
#include "support/cooking_test.h"

namespace {

class ResultViewsTest : public CookingTest {
 protected:
  ResultViewsTest() { StartCooking(); }
};

TEST_F(ResultViewsTest, SpoonsAreCountedInWordsFromFourOn) {
  const Ref<Card_Spoons_Prize> card = Spawn(R"(<Object><Card_Spoons_Prize Icon="@Icon" Text="@Count" Tooltip="@Tip"/>
      <Object name="Icon" sprite="icons/gem"/><Object name="Count" text=""/><Object name="Tip"/></Object>)")
                                          ->GetComponent<Card_Spoons_Prize>();
  for (const auto& [count, shown] : {std::pair(3, false), std::pair(4, true)}) {
    card->Init(count, false);
    EXPECT_EQ(card->Text->IsActiveSelf(), shown) << count;
    EXPECT_FALSE(card->Tooltip->IsActiveSelf());
  }
  EXPECT_EQ(card->Text->GetText(), "4");
  card->TryShowTooltip();
  EXPECT_FALSE(card->Tooltip->IsActiveSelf());
}

TEST_F(ResultViewsTest, APrizeTemplateFitsOnlyThePrizeWithExactlyItsCards) {
  const Ref<Setup_Prize_Card> setup = Spawn(R"(<Object><Setup_Prize_Card Money="@Money" Spoons="@Spoons"/>
          <Object name="Money"><Card_Money_Prize/></Object><Object name="Spoons"><Card_Spoons_Prize/></Object></Object>)")
                                          ->GetComponent<Setup_Prize_Card>();
  EXPECT_TRUE(setup->IsAppropriate(true, true, false));
  EXPECT_FALSE(setup->IsAppropriate(true, false, false));
  EXPECT_FALSE(setup->IsAppropriate(true, true, true));
}

TEST_F(ResultViewsTest, TheMoneyTextShowsItsBonusInGreen) {
  const Ref<TextEffect> effect = Spawn(R"(<Object><TextEffect Money="@Money"/><Object name="Money" text=""/></Object>)")
                                     ->GetComponent<TextEffect>();
  effect->Init(0);
  effect->UpdateText(120, 0, 0, false);
  EXPECT_EQ(effect->Money->GetText(), "120");
  effect->UpdateText(120, 5, 0, false);
  EXPECT_EQ(effect->Money->GetText(), "120 <color=#18A536FF>+5</color>");
}

TEST_F(ResultViewsTest, NoHeartBreaksWhenNoLifeWasStaked) {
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
  const Ref<Show_Lose_From_Limit> overlay = root->GetComponentInChildren<Show_Lose_From_Limit>(Inactive::Include);
  overlay->AnimationTime = 1;
  const Task<> shown =
      overlay->Show({.Type = LevelLimit::Types::NotOvercook}, {Vector3{100, 200, 0}, Vector3{300, 400, 0}}, {1});
  RunFrames(2);
  EXPECT_TRUE(overlay->IsActiveSelf());
  EXPECT_TRUE(Controller_Pause::Instance()->IsPaused());
  EXPECT_EQ(overlay->MessageText->GetText(), "Something got burnt!");
  EXPECT_EQ(overlay->GetTransform().ChildCount(), 4);  // The dim, the banner and a ring for each place.

  RunSeconds(1.2);
  EXPECT_TRUE(shown.IsCompleted());
  EXPECT_FALSE(overlay->IsActiveSelf());
  EXPECT_FALSE(Controller_Pause::Instance()->IsPaused());
}

}  // namespace
