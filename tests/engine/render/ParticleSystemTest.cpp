/*
 * Checks how a particle system emits, ages, moves and stops its particles as simulated time
 * passes. The fixture builds one emitter with a short burst and simple colour and size ramps. Each
 * test adjusts its public fields, calls Play, steps time with Advance and then reads the live
 * particles and the playing state.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::Create("sparks");
    go->transform()->SetPosition({2, 3, 0});
    system = go->AddComponent<ParticleSystem>();
    system->burstCount = 10;
    system->lifetime = 0.5f;
    system->duration = 0.1f;
    system->startColor = {1, 0, 0, 1};
    system->endColor = {0, 0, 1, 0};
    system->startSize = 1;
    system->endSize = 0;
  }
  ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenEnds) {
  system->Play();
  ASSERT_EQ(system->particles().size(), 10u);
  EXPECT_EQ(system->particles()[0].position, Vec2(2, 3));
  Advance(0.25);
  ASSERT_EQ(system->particles().size(), 10u);
  const auto& p = system->particles()[0];
  // After 0.25 of the 0.5 second lifetime, red has faded from 1 to about 0.5, and size likewise.
  EXPECT_NEAR(p.color.r, 0.5f, 0.05f);
  EXPECT_NEAR(p.size, 0.5f, 0.05f);
  EXPECT_TRUE(system->isPlaying());
  Advance(0.3);
  EXPECT_TRUE(system->particles().empty());
  EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, GravityBendsThePathAndRateKeepsEmitting) {
  system->burstCount = 1;
  system->spreadDegrees = 0;
  system->speedMin = system->speedMax = 2;
  system->gravity = {0, -10};
  system->Play();
  Advance(0.1);
  // Speed 2 straight up, less 10 * 0.1 from gravity, leaves 1.
  EXPECT_NEAR(system->particles()[0].velocity.y, 1.0f, 0.01f);

  system->looping = true;
  system->ratePerSecond = 20;
  system->lifetime = 10;
  system->Play();
  Advance(1.0);
  // One burst particle plus 20 per second for 1 second gives 21, and none reaches its lifetime of
  // 10.
  EXPECT_NEAR(static_cast<float>(system->particles().size()), 21.0f, 1.0f);
  system->Stop(true);
  EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinish) {
  system->looping = true;
  system->Play();
  system->Stop();
  EXPECT_FALSE(system->isEmitting());
  EXPECT_TRUE(system->isPlaying());
  Advance(0.6);
  EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, TheConeTurnsWithTheObject) {
  system->spreadDegrees = 0;
  system->gravity = {0, 0};
  for (const float turn : {0.0f, 180.0f}) {
    system->transform()->SetRotation(turn);
    system->Play();
    // With no spread each particle leaves along the cone's axis: up when unturned, down at 180
    // degrees.
    for (const auto& p : system->particles()) EXPECT_EQ(p.velocity.y > 0, turn == 0) << "turned by " << turn;
  }
}

}  // namespace
}  // namespace engine
