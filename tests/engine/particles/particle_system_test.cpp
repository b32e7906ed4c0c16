/*
 * Spawns particle systems, runs simulated time and checks the live particles against figures
 * worked out from the settings.
 */
#include "engine/particles/particle_system.h"

#include "support/engine_test.h"

namespace {

using ParticleSystemTest = EngineTest;

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsLimitUntilStopped) {
  Spawn(
      R"(<Object name="Fx"><ParticleSystem Rate="10" Bursts="3" Looping="true" Life="5" MaxParticles="25"/></Object>)");
  const Ref<ParticleSystem> system = Get<ParticleSystem>("Fx");
  RunSeconds(1.25);
  // 10 a second for 1.25 s gives 12 whole particles, plus two bursts of 3 as the system loops.
  EXPECT_EQ(system->Particles().size(), 12u + 2 * 3);
  system->Pause();
  RunSeconds(9);
  system->Play();
  RunSeconds(2);
  // The 9 paused seconds age nothing, or the first particles would have outlived their 5 s.
  EXPECT_EQ(system->Particles().size(), 25u);
  system->Stop();
  RunSeconds(1);
  EXPECT_TRUE(system->IsPlaying());
  RunSeconds(5);
  EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, DeactivatesOnceItsChildrenAreDoneAndPlaysAgainWhenShown) {
  const Ref<SceneObject> effect =
      Spawn(R"(<Object><ParticleSystem Bursts="2" Duration=".1" Life=".2" StopAction="Deactivate"/>
    <Object name="Slow"><ParticleSystem Bursts="4" Duration=".1" Life="1"/></Object></Object>)");
  for (int round = 0; round < 2; ++round) {
    RunSeconds(0.5);
    EXPECT_EQ(Get<ParticleSystem>("Slow")->Particles().size(), 4u);
    // The parent's own particles are done by 0.3 s, but it waits for Slow, whose particles live 1
    // s.
    RunSeconds(0.6);
    EXPECT_FALSE(effect->IsActiveSelf());
    effect->SetActive(true);
  }
}

TEST_F(ParticleSystemTest, ATrailStaysBehindInTheWorld) {
  Spawn(
      R"(<Object name="Fx" scale="2"><ParticleSystem Bursts="1" RateOverDistance=".1" Speed="0" WorldSpace="true"/></Object>)");
  RunFrames();
  Get<Transform>("Fx")->SetPosition({110, 0});
  RunFrames();
  const std::vector<Particle>& particles = Get<ParticleSystem>("Fx")->Particles();
  // Distance counts in local units: 110 / 2 * 0.1 = 5.5, so 5 particles join the burst's one.
  ASSERT_EQ(particles.size(), 6u);
  // The first stayed at world 0, which is (0 - 110) / 2 as seen from the moved object.
  EXPECT_EQ(particles.front().Position, Vector2(-55, 0));
}

}  // namespace
