/*
 * Checks how particle effects are lent from the object pool to the holders sitting on foods and
 * handed back. Each test spawns a pool part containing the effects, lets a holder borrow one, then
 * looks at whose child the effect is, how its particle systems are styled and whether they emit. A
 * borrowed effect hangs under its holder and carries the holder's settings; saving the food to the
 * pool takes it away again.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/machines/cooking_particles.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/kitchen_stations_test.h"

namespace {

/// One steam effect in the pool, and a soup whose holder borrows it.
constexpr const char* SteamPool = R"(
  <Object name='More'><PoolPart/>
    <Object name='Effects'><Object name='Steam'><Effect_Frying_Smoke ParticleSystems='@Puff'/>
      <Object name='Puff'><ParticleSystem Rate='10' Looping='true' PlayOnEnable='false'/></Object></Object></Object>
    <Object name='Soups'><Object name='Soup'><Food Type='Soup' Status='Ready'/>
      <Object name='Vapour'><Holder_Frying_Smoke Radius='30' LifeTime='1.5'/></Object></Object></Object>
  </Object>)";

class CookingParticlesTest : public KitchenStationsTest {
 protected:
  // Includes inactive objects because a test also asks for the holder of a food it has just
  // hidden.
  static Ref<Holder_Frying_Smoke> HolderOf(const Ref<Food>& food) {
    return food->GetComponentInChildren<Holder_Frying_Smoke>(Inactive::Include);
  }
};

TEST_F(CookingParticlesTest, AFoodBorrowsItsSteamWhileItIsOutAndGivesItBackWithItself) {
  SpawnKitchen(SteamPool);
  const Ref<Food> soup = Cooking().CreateFoodByType("Soup");
  const Ref<Holder_Frying_Smoke> holder = HolderOf(soup);
  // No Play is called before this: the holder has borrowed its steam by the time the food is
  // handed out.
  const Ref<Effect_Frying_Smoke> steam = holder->Borrowed();
  ASSERT_TRUE(steam);
  EXPECT_EQ(steam->GetTransform().Parent().Get(), &holder->GetTransform());
  const Ref<ParticleSystem> puff = steam->ParticleSystems().front();
  EXPECT_TRUE(puff->IsEmitting());
  // Radius and lifetime come from the holder's attributes in the scene, not from the effect, whose
  // particle system sets neither.
  EXPECT_FLOAT_EQ(puff->Radius(), 30);
  EXPECT_FLOAT_EQ(puff->Life().Max, 1.5f);
  EXPECT_EQ(puff->SortingOrder(), 3);
  holder->Play();
  EXPECT_EQ(holder->Borrowed(), steam) << "playing again restarts the same one";

  // Saving the food must detach the steam first; otherwise the pool's single effect would stay
  // under a stored food and be missing for the next one.
  Pool::Save(soup);
  EXPECT_FALSE(holder->Borrowed());
  EXPECT_NE(steam->GetTransform().Parent().Get(), &holder->GetTransform());
  EXPECT_FALSE(steam->IsActiveSelf());
}

TEST_F(CookingParticlesTest, SteamLeftOnAFoodThatVanishedIsTakenBackWhenThePoolRunsDry) {
  SpawnKitchen(SteamPool);
  const Ref<Food> first = Cooking().CreateFoodByType("Soup");
  const Ref<Effect_Frying_Smoke> steam = HolderOf(first)->Borrowed();
  first->SetActive(false);  // Gone from view without going back to the pool.
  // The pool's one effect still hangs on the hidden first food. Asking for a second steam takes it
  // back from there, which leaves the first holder empty and the count at 1.
  const Ref<Food> second = Cooking().CreateFoodByType("Soup");
  EXPECT_EQ(HolderOf(second)->Borrowed(), steam);
  EXPECT_FALSE(HolderOf(first)->Borrowed());
  EXPECT_EQ(Pool::GetItemsCount<Effect_Frying_Smoke>(), 1) << "the pool did not have to grow";
  EXPECT_TRUE(TakeErrors().empty());

  // Now the only effect is on a food in view, which may not be robbed, so the third holder has to
  // get a different one.
  const Ref<Food> third = Cooking().CreateFoodByType("Soup");
  EXPECT_EQ(HolderOf(second)->Borrowed(), steam) << "a food still in view keeps its steam";
  EXPECT_NE(HolderOf(third)->Borrowed(), steam);
}

TEST_F(CookingParticlesTest, AHolderThatPlaysOnItsOwnWaitsForThePoolPartWithItsEffect) {
  // PlayOnEnable fires while the pool has no such effect. The holder must keep its wish to play
  // without logging an error, and be served once a later pool part brings the effect.
  SpawnKitchen("<Object name='Kettle'><Holder_Frying_Smoke PlayOnEnable='true'/></Object>");
  const Ref<Holder_Frying_Smoke> kettle = Get<Holder_Frying_Smoke>("Kettle");
  EXPECT_FALSE(kettle->Borrowed()) << "no steam in the pool yet";
  Spawn(R"(<Object name='Late'><PoolPart/>
    <Object name='Effects'><Object name='Steam'><Effect_Frying_Smoke ParticleSystems='@Puff'/>
      <Object name='Puff'><ParticleSystem Rate='10' Looping='true' PlayOnEnable='false'/></Object></Object></Object>
  </Object>)");
  // Nobody calls Play again; one frame after the part arrives the holder has borrowed and is
  // emitting.
  RunFrames(1);
  ASSERT_TRUE(kettle->Borrowed());
  EXPECT_TRUE(kettle->Borrowed()->ParticleSystems().front()->IsEmitting());
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace

namespace {

// The juicer's splash takes its holder's colour and order, and its cup's drops the holder's cup order.
TEST_F(CookingParticlesTest, AJuiceBorrowsASplashStyledByItsHolderAndGivesItBack) {
  SpawnKitchen(R"(
    <Object name='More'><PoolPart/>
      <Object name='Effects'><Object name='Juicer'><Effect_Cooking_Juicer ParticleSystems='@Drops' CupParticleSystems='@Rim'/>
        <Object name='Drops'><ParticleSystem Rate='10' Looping='true' PlayOnEnable='false'/></Object>
        <Object name='Rim'><ParticleSystem Rate='10' Looping='true' PlayOnEnable='false'/></Object></Object></Object>
      <Object name='Juices'><Object name='Juice'><Food Type='Juice' Status='Ready'/>
        <Object name='Splash'><Holder_Cooking_Juicer PlayOnEnable='true' Color='#ffa526' SortingOrder='5' CupOrder='7'/>
        </Object></Object></Object>
    </Object>)");
  const Ref<Food> juice = Cooking().CreateFoodByType("Juice");
  const Ref<Holder_Cooking_Juicer> holder = juice->GetComponentInChildren<Holder_Cooking_Juicer>(Inactive::Include);
  const Ref<Effect_Cooking_Juicer> splash = holder->Borrowed();
  ASSERT_TRUE(splash);
  EXPECT_EQ(splash->GetTransform().Parent().Get(), &holder->GetTransform());
  // The systems are expected in scene order, Drops before Rim. The size check that follows must
  // stop the test before the two are indexed.
  const std::vector<Ref<ParticleSystem>> systems = splash->GetComponentsInChildren<ParticleSystem>();
  ASSERT_EQ(systems.size(), 2u);
  const Ref<ParticleSystem> drops = systems[0], rim = systems[1];
  EXPECT_TRUE(drops->IsEmitting());
  EXPECT_EQ(drops->GetColor(), *Color::TryParseHex("#ffa526"));
  // The holder has two orders: SortingOrder 5 goes to the systems in ParticleSystems, and CupOrder
  // 7 to those in CupParticleSystems.
  EXPECT_EQ(drops->SortingOrder(), 5);
  EXPECT_EQ(rim->SortingOrder(), 7);

  Pool::Save(juice);
  EXPECT_FALSE(holder->Borrowed());
  EXPECT_FALSE(splash->IsActiveSelf());
  // The splash must stop as well as hide, so that it does not come out of the pool still emitting
  // for its next holder.
  EXPECT_FALSE(drops->IsEmitting());
}

}  // namespace
