/*
 * Proves that a pause freezes the kitchen, first by comparing the look of a whole scene before and
 * after paused time, then by following the timers of a single tip. The scene test runs for each
 * listed city and region: it cooks for a while, pauses, lets motion settle and takes two snapshots
 * that must be equal. The tip tests spawn one holder and step time around its delay, its landing
 * and the tap that collects it. Each pause is taken and released with the same owner, the test
 * itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "base/format.h"
#include "cooking/kitchen/customers/tip_holder.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "support/cooking_test.h"
#include "support/kitchen_stations_test.h"

namespace {

/// How everything of a scene looks and moves: its placements, pictures, fills and particles, by path.
std::map<std::string, std::string> LookOf(const Scene& scene) {
  // Keyed by object path, so two snapshots can be compared object by object and a failure can name
  // what moved.
  std::map<std::string, std::string> look;
  std::function<void(Transform&)> visit = [&](Transform& transform) {
    // A switched-off object is left out with everything below it. One that is switched off during
    // the pause therefore shows up as gone, and one switched on as newly appeared.
    if (!transform.IsActiveInHierarchy()) return;
    SceneObject& object = transform.GetObject();
    // Objects that share a path are appended to one entry, so none of them overwrites another and
    // a change in either still changes the text.
    std::string& entry = look[object.Path()];
    entry += Format("{0} {1} {2}", ToText(transform.LocalPosition()), ToText(transform.LocalAngles()),
                    ToText(transform.LocalScale()));
    if (const Ref<Image> image = object.GetComponent<Image>()) {
      entry += Format(" {0} {1} {2}", image->GetSprite().Name(), image->Alpha(), image->FillAmount());
    }
    // Each live particle adds its position, so a particle that moves, is born or dies alters the
    // entry.
    if (const Ref<ParticleSystem> particles = object.GetComponent<ParticleSystem>()) {
      for (const Particle& particle : particles->Particles()) entry += " " + ToText(particle.Position);
    }
    for (const Ref<Transform>& child : transform.Children()) visit(*child);
  };
  for (const Ref<Transform>& root : scene.Roots()) visit(*root);
  return look;
}

/// Every kitchen as a player meets it in mid-play.
class KitchenPauseTest : public CookingTest, public testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(KitchenPauseTest, NothingInTheKitchenMovesOrCountsWhilePaused) {
  const auto [city, region] = GetParam();
  OpenGameScene(R"({"Jewel":100})");
  RunScript(Format("wait-for GameScene 60\nlevel {0} {1} 4\ncook 12", city, region));
  const Ref<Scene> kitchen = Scenes::Find(Format("Kitchen_{0}_{1}", city, region));
  ASSERT_TRUE(kitchen);
  Controller_Pause::Instance()->PauseBy(this);
  // What was under way may come to rest first, as a pulse that eases back.
  RunSeconds(1);
  const std::map<std::string, std::string> before = LookOf(*kitchen);
  // Not a whole number of seconds: pulses of even periods would be back where they started.
  RunSeconds(2.37);
  const std::map<std::string, std::string> after = LookOf(*kitchen);
  // This direction finds entries that changed or vanished; the loop after it finds those that
  // appeared, which have no counterpart in the first snapshot.
  for (const auto& [path, look] : before) {
    const auto found = after.find(path);
    EXPECT_TRUE(found != after.end() && found->second == look)
        << path << " changed while paused:\n  " << look << "\n  " << (found == after.end() ? "(gone)" : found->second);
  }
  for (const auto& [path, look] : after) EXPECT_TRUE(before.contains(path)) << path << " appeared while paused";
  Controller_Pause::Instance()->UnpauseBy(this);
}

class HeldTipTest : public KitchenStationsTest {};

// Only unpaused time counts toward the delay. After 0.5 + 0.8 = 1.3 seconds the tip must not lie
// yet, and after 1.7 it must. Were the 3 paused seconds counted, it would lie before the pause
// ended.
TEST_F(HeldTipTest, ATipWaitsForTheEndOfAPauseBeforeItLiesDown) {
  SpawnKitchen(
      "<Object name='Region'><Pause_Kitchen_Motion/><Object name='Tip' use='cooking/customers/tip'/></Object>");
  // The test campaign collects a tip as soon as it lies, but its label keeps what it held.
  const auto laid = [] { return Get<Text>("Region/Tip/Value")->GetText() == "+5"; };
  Get<TipHolder>("Region/Tip")->TryPutTip(PriceInfo::FromGold("Paris", 5));
  RunSeconds(0.5);
  Controller_Pause::Instance()->PauseBy(this);
  RunSeconds(3);
  EXPECT_FALSE(laid()) << "its delay is a timer of the kitchen";
  Controller_Pause::Instance()->UnpauseBy(this);
  RunSeconds(0.8);
  EXPECT_FALSE(laid());
  RunSeconds(0.4);
  EXPECT_TRUE(laid()) << "after the second of its delay that was left";
}

/// Tips that lie until they are tapped.
class LyingTipTest : public KitchenStationsTest {
 protected:
  LyingTipTest() : KitchenStationsTest(Region(2, Menu), {}, "<tip_timer time='60000'/>") {}
};

TEST_F(LyingTipTest, TheCoinsSettleBeforeATapTakesThemAndEcoFoodDropsASecondStack) {
  SpawnKitchen(
      "<Object name='Region'><Pause_Kitchen_Motion/><Object name='Tip' use='cooking/customers/tip'/></Object>");
  const Ref<Swf_Tip_Holder_With> tip = Get<Swf_Tip_Holder_With>("Region/Tip");
  const auto shown = [](const char* path) { return Get<Transform>(path)->IsActiveInHierarchy(); };
  // Must come before the tip is put down, as the second stack is expected for this very tip.
  Controller_Level::Instance()->TryAddCurBooster(BoosterName::EcoFood);
  tip->TryPutTip(PriceInfo::FromGold("Paris", 9));
  // Delay is read from the holder, so the check falls just after the coins appear, whatever the
  // holder is set to.
  RunSeconds(tip->Delay + 0.02f);
  EXPECT_TRUE(shown("Region/Tip/Large"));
  EXPECT_FALSE(shown("Region/Tip/Small"));
  // Comes about 0.02 seconds after the coins appear, while they still drop, so the tap must leave
  // the holder busy.
  tip->TryGrabTipClick();
  EXPECT_TRUE(tip->IsBusy()) << "a tap while the coins drop in";
  RunSeconds(0.15);
  EXPECT_TRUE(shown("Region/Tip/LargeDouble"));
  // About 0.77 seconds after the coins appeared they have settled, and the same call now collects
  // them and clears the second stack.
  RunSeconds(0.6);
  tip->TryGrabTipClick();
  EXPECT_FALSE(tip->IsBusy());
  EXPECT_FALSE(shown("Region/Tip/LargeDouble"));

  // A new tip on a holder where one still lies books the old one first: another 9, booked as the first was.
  const int booked = Starter_Kitchen::Instance()->TipCount();
  // This tip is never tapped. The next TryPutTip has to book it, or its coins would be lost when
  // the holder takes the new amount.
  tip->TryPutTip(PriceInfo::FromGold("Paris", 9));
  RunSeconds(tip->Delay + 0.02f);
  tip->TryPutTip(PriceInfo::FromGold("Paris", 3));
  RunSeconds(tip->Delay + 0.02f);
  // The tip of 3 still lies and is not counted yet, so the total is two tips of 9. Comparing with
  // the first booking avoids fixing here how much a tip of 9 books.
  EXPECT_EQ(Starter_Kitchen::Instance()->TipCount(), 2 * booked);
  EXPECT_EQ(Get<Text>("Region/Tip/Value")->GetText(), "+3");
  EXPECT_TRUE(shown("Region/Tip/Small"));
}

INSTANTIATE_TEST_SUITE_P(EveryKitchen, KitchenPauseTest,
                         testing::Values(std::tuple{"NewYork", 0}, std::tuple{"NewYork", 1}, std::tuple{"NewYork", 2},
                                         std::tuple{"NewYork", 3}, std::tuple{"Prague", 0}, std::tuple{"Prague", 1},
                                         std::tuple{"Prague", 2}, std::tuple{"London", 1}));

}  // namespace
