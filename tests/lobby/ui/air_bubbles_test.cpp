/*
 * Follows rewards from their keys to their counters in the lobby. The hub turns keys and amounts
 * into pairs with a target, storing puts their icons into one shared bubble, and a release plays
 * the flight and empties the bubble again. The tests read the bubble's icon list, opacity, scale
 * and position at chosen moments of that animation, so their frame counts and seconds depend on
 * its timing.
 */
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/ui/rewards/store_bubble.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "support/lobby_test.h"

namespace {

class AirBubbles : public LobbyTest {
 protected:
  // The hub is reached through its instance without a null check, so the scene has to be open
  // before a test uses it.
  void SetUp() override {
    LobbyTest::SetUp();
    OpenGameScene("{}");
  }

  static UIEventHandleManage& Hub() { return *UIEventHandleManage::Instance(); }
  static Store_Bubble& Bubble() { return *Hub().GetComponentInChildren<Store_Bubble>(); }
  static std::vector<BubbleTarget> Targets(const std::vector<UIEventHandleManage::BubblePair>& pairs) {
    std::vector<BubbleTarget> targets;
    for (const auto& pair : pairs) targets.push_back(pair.second);
    return targets;
  }
};

TEST_F(AirBubbles, EachRewardFliesToItsOwnPlaceAndAnUnknownKeyEndsTheList) {
  using enum BubbleTarget;
  const std::pair<std::vector<std::string>, std::vector<BubbleTarget>> cases[] = {
      {{"Coin", "Diamond"}, {Flower, Jewel}},
      {{"Immortality"}, {Lives}},
      {{"Coin", "no_such_reward", "Diamond"}, {Flower}},
      // A board item goes to the flower board's button; a decoration and unlimited energy to the jewels.
      {{"Gold_03", "Deco_Hall_Planter_Lavender", "huoli_wuqiong"}, {Flower, None, None}},
  };
  // An unknown key cuts the list: of Coin, no_such_reward and Diamond only Coin's target is left.
  // A known key without a target still takes its slot as None, so the last case keeps three
  // entries. The amounts need one number for each key.
  for (const auto& [keys, targets] : cases) {
    EXPECT_EQ(Targets(UIEventHandleManage::BubbleRewradInfo(keys, std::vector<int>(keys.size(), 5))), targets)
        << keys.front();
  }
  EXPECT_EQ(UIEventHandleManage::GetBubbleTarget(nullptr), None);
  // TypeStr is the one field set here, so it alone leads to these targets.
  UIEventHandleManage::PrizeRow spoons{.TypeStr = "Real"}, booster{.TypeStr = "Boosters"};
  EXPECT_EQ(UIEventHandleManage::GetBubbleTarget(&spoons), Jewel);
  EXPECT_EQ(UIEventHandleManage::GetBubbleTarget(&booster), Cook);
}

TEST_F(AirBubbles, TwoStoresLeaveTogetherAndTheBubbleRestsEmptyAfterwards) {
  const Ref<Transform> mail = Ref(&Hub().GetTransform());
  Hub().StoreThingsWithBubbles(mail, UIEventHandleManage::BubbleRewradInfo({"Coin"}, {100}));
  Hub().StoreThingsWithBubbles(mail, UIEventHandleManage::BubbleRewradInfo({"Diamond"}, {5}));
  ASSERT_EQ(Bubble().SceneObjects.size(), 2u);
  EXPECT_EQ(Bubble().Group->Alpha(), 0);

  // The icons are taken now, in the order they were stored, because the bubble's list is empty
  // once the flight ends.
  const Ref<Transform> coins = Ref(&Bubble().SceneObjects[0]->GetTransform());
  const Ref<Transform> gems = Ref(&Bubble().SceneObjects[1]->GetTransform());
  Hub().ReleaseAirBubbles();
  RunFrames(20);
  // Storing left the bubble at opacity 0; the release is what makes it visible.
  EXPECT_EQ(Bubble().Group->Alpha(), 1);
  // Near the end each icon is almost at its own counter.
  RunFrames(44);
  for (const auto& [icon, target] : {std::pair{coins, BubbleTarget::Flower}, {gems, BubbleTarget::Jewel}}) {
    const Ref<Transform> home = GetEffectController::GetTarget(target);
    ASSERT_TRUE(home);
    EXPECT_LT(Distance(icon->Position(), home->Position()), 60) << EnumName(target);
  }
  // This makes 80 frames since the release, after which the icons are gone and the bubble is
  // hidden and small again, ready for the next store.
  RunFrames(16);
  EXPECT_TRUE(Bubble().SceneObjects.empty() && Bubble().BubbleTargets.empty());
  EXPECT_EQ(Bubble().Group->Alpha(), 0);
  EXPECT_FLOAT_EQ(Bubble().GetTransform().LocalScale().x, 0.6f);

  // With nothing stored it still plays, and rests.
  Hub().ReleaseAirBubbles();
  RunFrames(80);
  EXPECT_EQ(Bubble().Group->Alpha(), 0);
}

// Released, the bubble goes home under its parent in half a second, grows to full size while its shell fades, then
// fades itself; it rests at its small size with its shell whole again.
TEST_F(AirBubbles, TheBubbleGoesHomeThenGrowsAsItsShellFadesAndRestsSmallWithItsShellWhole) {
  // The mail sits 500 units from its parent's origin (300 across, 400 down), so the bubble has a
  // real way to go home.
  const Ref<Transform> mail = &Spawn("<Object name='Mail' at='300 -400'/>", Ref(&Hub().GetTransform()))->GetTransform();
  Hub().StoreThingsWithBubbles(mail, UIEventHandleManage::BubbleRewradInfo({"Diamond"}, {5}));
  Transform& bubble = Bubble().GetTransform();
  EXPECT_LT(Distance(bubble.Position(), mail->Position()), 0.01f) << "shown where the mail's bubble is";
  EXPECT_FLOAT_EQ(bubble.LocalScale().x, 0.6f);
  const Ref<Image> shell = Bubble().bubbleIcon->GetComponent<Image>();
  ASSERT_TRUE(shell);

  Hub().ReleaseAirBubbles();
  // Just past the half second of the trip home. The next look, at 0.72 s, finds the growth and the
  // shell's fade finished within 0.02, and the one at 1.32 s comes after the bubble's own fade,
  // when scale and shell are back at their resting values.
  RunSeconds(0.52f);
  EXPECT_LT(bubble.LocalPosition().Length(), 0.01f) << "home";
  RunSeconds(0.2f);
  EXPECT_NEAR(bubble.LocalScale().x, 1, 0.02f);
  EXPECT_NEAR(shell->GetColor().a, 0, 0.02f);
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(bubble.LocalScale().x, 0.6f);
  EXPECT_FLOAT_EQ(shell->GetColor().a, 1);
  EXPECT_EQ(Bubble().Group->Alpha(), 0);
}

}  // namespace
