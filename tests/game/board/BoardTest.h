#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "content/BoardTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/SpriteLibrary.h"
#include "game/board/BoardFeedback.h"
#include "game/board/Nail.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/ui/EventSystemServiceStatic.h"
#include "support/PhysicsTest.h"

namespace testing_support {

// A physics world with the board's layer matrix, and the board's hand-offs recorded.
class BoardTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    engine::PhysicsLayers::SetupBoardCollisionMatrix();
    game::EventSystemServiceStatic::ResetForTests();
    game::PlateGameController::unlockedHole = false;
    game::BoardFeedback::Reset();
    game::BoardFeedback::playSound = [this](std::string_view name) { sounds.emplace_back(name); };
    game::BoardFeedback::playHitSound = [this] { ++hitSounds; };
    game::BoardFeedback::playEffect = [this](engine::GameObject& effect) { effects.push_back(&effect); };
    game::BoardFeedback::storeBackground = [this](const std::string& id) { storedBackgrounds.push_back(id); };
  }
  void TearDown() override {
    game::BoardFeedback::Reset();
    game::EventSystemServiceStatic::ResetForTests();
    game::PlateGameController::unlockedHole = false;
    PhysicsTest::TearDown();
  }

  // A template plate drawn with the rounded "MetalGray" sprite at `size`, its collider made from it,
  // weightless so it stays where it is put.
  static game::Plate* MakePlate(engine::Vec2 position, engine::Vec2 size = {3, 1.5f}, int layer = 1) {
    engine::GameObject* go = content::BuildPlate(nullptr);
    go->transform()->SetPosition({position, 0});
    auto* plate = go->GetComponent<game::Plate>();
    if (!plate) throw std::runtime_error("the plate template has no Plate");
    plate->mainRenderer->sprite = engine::SpriteLibrary::Load("Skins/Skin_1/MetalGray");
    plate->mainRenderer->size = size;
    plate->SetLayer(layer);
    plate->DoReset();
    go->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    return plate;
  }
  // Half-size screws (hole radius 0.25) keep the hand-made layouts of these tests compact.
  static constexpr float SmallNailScale = 0.5f;
  static game::Nail* MakeNail(engine::Vec2 position) {
    engine::GameObject* go = content::BuildNail(nullptr);
    go->transform()->SetPosition({position, 0});
    go->transform()->SetLocalScale({SmallNailScale, SmallNailScale, 1});
    auto* nail = go->GetComponent<game::Nail>();
    if (!nail) throw std::runtime_error("the nail template has no Nail");
    return nail;
  }

  std::vector<std::string> sounds;
  int hitSounds = 0;
  std::vector<engine::Handle<engine::GameObject>> effects;
  std::vector<std::string> storedBackgrounds;
};

}  // namespace testing_support
