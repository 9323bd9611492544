#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "content/BoardTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/SpriteLibrary.h"
#include "game/board/Nail.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/BoardLayers.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/effects/SoundController.h"
#include "support/PhysicsTest.h"

namespace testing_support {

// A physics world with the board's layer matrix and the game's sound controller, which records what
// the board made it play.
class BoardTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    game::BoardLayers::InstallPhysicsLayers();
    game::PlateGameController::unlockedHole = false;
    engine::Haptics::ResetPopCount();
    engine::GameObject::Instantiate("SoundController", [this](engine::GameObject& go) {
      sound = go.AddComponent<game::SoundController>();
      sound->dontDestroyOnLoad = true;
    });
    sound->Initialize();
  }
  void TearDown() override {
    game::PlateGameController::unlockedHole = false;
    PhysicsTest::TearDown();
  }

  // The names of the sounds played so far, oldest first, and forgetting them.
  std::vector<std::string> sounds() const {
    std::vector<std::string> names;
    for (game::SoundEnum played : sound->played) names.emplace_back(game::SoundEnumName(played));
    return names;
  }
  void ClearSounds() { sound->played.clear(); }
  int hitSounds() const {
    int n = 0;
    for (game::SoundEnum played : sound->played) {
      n += played == game::SoundEnum::HIT_1 || played == game::SoundEnum::HIT_2 || played == game::SoundEnum::HIT_3;
    }
    return n;
  }
  static int pops() { return engine::Haptics::PopCount(); }
  // An effect object of the board plays when one of its particle systems does.
  static bool IsPlaying(const engine::GameObject* effect) {
    if (!effect) return false;
    for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
      if (system->isPlaying()) return true;
    }
    return false;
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

  game::SoundController* sound = nullptr;
};

}  // namespace testing_support
