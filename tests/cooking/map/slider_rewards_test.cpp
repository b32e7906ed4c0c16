/*
 * Runs the slider's authoring tools on a small bar built from markup and checks the wiring they
 * leave behind. Autofill is run first on a gift listed by hand, then AutofillGiftsOnSlider has to
 * rebuild the emptied list from the hierarchy.
 */
#include <gtest/gtest.h>

#include "cooking/map/building/slider_rewards.h"
#include "cooking/utils/view_behaviours.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "support/engine_test.h"

namespace {

using SliderRewardsTest = EngineTest;

// An artist lays out the gifts by name; the tools wire them, and the button's own picture becomes a child look.
TEST_F(SliderRewardsTest, TheAuthoringToolsWireTheGiftsFromTheirNames) {
  // Gift and RecievedGift start out on Stale, so the checks at the end hold only if the tools
  // replace a reference that is already set.
  const Ref<SceneObject> root = Spawn(R"(<Object name='Bar'><Slider/>
    <View_Slider_Rewards Slider='@.:Slider'/>
    <Object name='One'><Slider_Gift_On Gift='@Stale' GiftButton='@Stale:Button' RecievedGift='@Stale'/>
      <Object name='Stale'><Button/></Object>
      <Object name='Box' sprite='renovation/gift'><Button/></Object>
      <Object name='LevelTick' sprite='icons/check'/>
      <Object name='Count' text='5'><Text/></Object>
      <Object name='HintTransform'/>
    </Object>
    <Object name='Token'><Moving_Token/></Object>
  </Object>)");
  const Ref<View_Slider_Rewards> view = root->GetComponent<View_Slider_Rewards>();
  view->GiftsOnSlider = {Get<Slider_Gift_On>("One")};
  // The markup wires Stale's button. Pointing the gift at Box decides where Autofill must put the
  // GiftImage child.
  Get<Slider_Gift_On>("One")->GiftButton = Get<Button>("Box");
  view->Autofill();
  const Ref<SceneObject> look = Get("Box/GiftImage");
  EXPECT_EQ(look->GetComponent<Image>()->GetSprite().Name(), "renovation/gift");
  // The button's target graphic has to follow the picture into the child.
  EXPECT_EQ(Get<Button>("Box")->TargetGraphic().Get(), look->GetComponent<Image>().Get());
  EXPECT_TRUE(Get("One")->GetComponent<Graphic_Empty>());

  // With the list and the token emptied, whatever the next call leaves in them was found in the
  // hierarchy.
  view->GiftsOnSlider.clear();
  view->Token = nullptr;
  view->AutofillGiftsOnSlider();
  ASSERT_EQ(view->GiftsOnSlider.size(), 1u);
  const Slider_Gift_On& gift = *view->GiftsOnSlider[0];
  EXPECT_EQ(gift.GiftButton.Get(), Get<Button>("Box").Get());
  EXPECT_EQ(gift.Gift.Get(), Get("Box").Get());
  EXPECT_EQ(gift.RecievedGift.Get(), Get("LevelTick").Get());
  EXPECT_EQ(gift.AmountText.Get(), Get<Text>("Count").Get());
  EXPECT_EQ(gift.HintTransform.Get(), &Get("HintTransform")->GetTransform());
  EXPECT_EQ(view->Token.Get(), Get<Moving_Token>("Token").Get());
}

}  // namespace
