/*
 * Checks a pooled spawner of timed effects. The controller gets one key, whose factory counts its
 * calls in made, so a reused instance shows as an unchanged count. Playing an effect places the
 * instance and starts its particle system; once simulated time runs past its limit, it must be
 * back, inactive, under the controller. PlayInPlace needs no controller instance: it is static and
 * starts the systems under an object passed to it.
 */
#include "game/effects/ParticleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class ParticleControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject::Instantiate("particles", [this](engine::GameObject& go) {
      controller = go.AddComponent<ParticleController>();
      // The values list is one entry longer than the keys, so only the first value has a type that
      // leads to it.
      controller->data.keys = {ParticleType::Plate_Complete};
      controller->data.values = {ParticleData{[this](engine::GameObject* parent) {
                                                ++made;
                                                engine::GameObject* fx = engine::GameObject::Create("burst", parent);
                                                fx->AddComponent<engine::ParticleSystem>()->lifetime = 0.2f;
                                                return fx;
                                              },
                                              0.5f},
                                 ParticleData{}};
    });
  }

  ParticleController* controller = nullptr;
  int made = 0;
};

TEST_F(ParticleControllerTest, TypeWithoutEntrySpawnsNothing) {
  EXPECT_EQ(controller->PlayParticle(ParticleType::None, {}, {}), nullptr);
  EXPECT_EQ(made, 0);
}

TEST_F(ParticleControllerTest, InstanceGoesBackAfterItsTimeAndIsReused) {
  engine::GameObject* follow = engine::GameObject::Create("plate");
  engine::GameObject* first = controller->PlayParticle(ParticleType::Plate_Complete, {1, 2, 0}, {0, 0, 30},
                                                       follow->transform());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parent(), follow);
  EXPECT_EQ(first->transform()->position(), engine::Vec3(1, 2, 0));
  const auto* burst = first->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->isPlaying());
  Advance(0.4);
  EXPECT_TRUE(first->activeSelf());
  // This makes 0.6 s in all, past the entry's 0.5 s; at 0.4 s the instance was still out.
  Advance(0.2);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->parent(), controller->gameObject());

  // The 0.1 s passed here overrides the entry's 0.5 s, which is why 0.15 s is enough to end it.
  engine::GameObject* second = controller->PlayParticle(ParticleType::Plate_Complete, {}, {}, nullptr, 0.1f);
  EXPECT_EQ(second, first);
  EXPECT_EQ(made, 1);
  Advance(0.15);
  EXPECT_FALSE(second->activeSelf());
}

TEST_F(ParticleControllerTest, AnEffectObjectPlaysInPlaceWithEveryParticleSystemUnderIt) {
  engine::GameObject* effect = engine::GameObject::Create("effect");
  auto* system = engine::GameObject::Create("sparks", effect)->AddComponent<engine::ParticleSystem>();
  ParticleController::PlayInPlace(nullptr);
  EXPECT_FALSE(system->isPlaying());
  ParticleController::PlayInPlace(effect);
  EXPECT_TRUE(system->isPlaying());
}

}  // namespace
}  // namespace game
