#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineTest.h"

namespace testing_support {

// A clean engine with a fresh physics world hooked to the fixed step.
class PhysicsTest : public EngineTest {
 protected:
  static constexpr float Dt = 0.02f;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Physics2D::Reset();
    engine::Physics2D::Install();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Physics2D::Reset();
  }

  static void Steps(int n, float dt = Dt) {
    for (int i = 0; i < n; ++i) engine::Physics2D::Simulate(dt);
  }

  // An object at `position` with a collider of type C (and a body of `type` unless static).
  template <class C>
  static C* Make(const char* name, engine::Vec2 position, int layer = 0, bool withBody = false,
                 engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition({position, 0});
    if (withBody) go->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
    return go->AddComponent<C>();
  }
};

// Records every contact message its object receives.
class ContactLog : public engine::Component {
 public:
  int enters = 0, stays = 0, exits = 0, collisions = 0;
  std::vector<engine::Collider2D*> exitOthers;
  engine::Collision2D lastCollision;

 protected:
  void OnTriggerEnter2D(engine::Collider2D*) override { ++enters; }
  void OnTriggerStay2D(engine::Collider2D*) override { ++stays; }
  void OnTriggerExit2D(engine::Collider2D* other) override {
    ++exits;
    exitOthers.push_back(other);
  }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    ++collisions;
    lastCollision = c;
  }
};

}  // namespace testing_support
