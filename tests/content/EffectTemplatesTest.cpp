/*
 * Checks the wood that flies off a finished plate in three ways: installing the effect several
 * times, playing a whole level with it, and rendering one piece to a picture. The first two tests
 * use a shared helper to make a particle controller. In the level test a watcher component samples
 * the flight pool frame by frame while a recorded list of taps plays the level, and the test reads
 * the watcher's totals once the play is over. The watcher needs the particle controller set before
 * its first plate leaves.
 */
#include "content/EffectTemplates.h"

#include <cmath>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "game/board/PlateGameController.h"
#include "game/ui/WoodBar.h"
#include "game/effects/WoodFly.h"
#include "game/effects/WoodFlyController.h"
#include "game/effects/ParticleController.h"
#include "content/TapScript.h"
#include "game/levels/LevelDescriptionIO.h"
#include "support/LevelSceneTest.h"
#include "support/PictureTest.h"
#include "support/PngImage.h"

namespace content {
namespace {

using engine::GameObject;

// The callback passes the component out through the captured pointer. The level test calls this
// before it starts its level, so the controller is marked to outlive a scene load.
game::ParticleController* MakeParticleController() {
  game::ParticleController* particles = nullptr;
  GameObject::Instantiate("ParticleController", [&](GameObject& go) {
    particles = go.AddComponent<game::ParticleController>();
    particles->dontDestroyOnLoad = true;
  });
  return particles;
}

class InstallWoodFlyTest : public testing_support::LevelSceneTest {};

TEST_F(InstallWoodFlyTest, InstallingAgainMakesNothingTwiceAndKeepsOtherEffects) {
  // With no particle controller about, the install still returns a flight controller and only logs
  // that the burst is left out.
  game::WoodFlyController* flight = InstallWoodFly();
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(CountLogged(engine::LogLevel::Warning, "InstallWoodFly: no particle controller, so no burst where plates leave"), 1);

  // A burst key left without its value.
  game::ParticleController* particles = MakeParticleController();
  // Two keys stand against one value, so Plate_Complete at index 1 has nothing to go with it. The
  // install must fill that gap rather than append the key again: keys stay at two and values grow
  // from one to two.
  particles->data.keys = {game::ParticleType::None, game::ParticleType::Plate_Complete};
  particles->data.values = {game::ParticleData{nullptr, 4}};
  // The first of these calls completes the burst entry, and the second must find nothing left to
  // add. Both return the flight made before the particle controller existed.
  EXPECT_EQ(InstallWoodFly(), flight);
  EXPECT_EQ(InstallWoodFly(), flight);

  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<game::WoodFlyController>().size(), 1u);
  const std::vector<game::ParticleType> keys{game::ParticleType::None, game::ParticleType::Plate_Complete};
  EXPECT_EQ(particles->data.keys, keys);
  ASSERT_EQ(particles->data.values.size(), 2u);
  ASSERT_NE(particles->data.Find(game::ParticleType::None), nullptr);
  // The 4 was put in above under None, so finding it again shows that the install did not
  // overwrite another effect's entry.
  EXPECT_EQ(particles->data.Find(game::ParticleType::None)->existTime, 4);
  const game::ParticleData* burst = particles->data.Find(game::ParticleType::Plate_Complete);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->existTime, EffectTemplateValues::burstExistTime);
  ASSERT_TRUE(burst->particleSystemTemplate);
}

// Watches the scene's wood flight each frame: how many pieces set off when a plate left, and whether
// every burst stands in the view, turned for its side.
class FlightWatcher : public engine::Component {
 public:
  game::ParticleController* particles = nullptr;
  std::vector<size_t> launched;
  // Each departure counts all particle systems then under the controller, so one that is still
  // there at a later departure is counted again. The test can therefore ask only for a lower bound
  // on bursts.
  int bursts = 0, bottomBursts = 0, badBursts = 0;

 protected:
  void LateUpdate() override {
    game::PlateGameController* board = game::PlateGameController::Instance();
    game::WoodFlyController* flight = game::WoodFlyController::Instance();
    if (!board || !flight) return;
    const size_t active = flight->pool().ActiveCount(game::WoodFlyController::PoolName);
    if (board->completedPlates.size() > completed_) {
      completed_ = board->completedPlates.size();
      // The counts are unsigned, so the smaller one is subtracted: going from 2 active to 6 gives
      // 4, and from 5 to 3 gives 0 instead of wrapping round to a huge number.
      launched.push_back(active - std::min(active, active_));
      const engine::Camera* cam = engine::Camera::main();
      const engine::Vec3 centre = cam->transform()->position();
      for (auto* chips : particles->gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
        const engine::Vec3 at = chips->transform()->position();
        // The view's width is halved, but orthographicSize is already half the height. The small
        // margin absorbs rounding for a burst placed right on the edge.
        const bool inView = std::fabs(at.x - centre.x) <= cam->ViewSize().x / 2 + 1e-3f &&
                            std::fabs(at.y - centre.y) <= cam->orthographicSize + 1e-3f;
        const float turn = chips->transform()->eulerAngles().z;
        ++bursts;
        bottomBursts += at.y < 0;
        // A burst below y 0 must be turned by 180 degrees and any other by 0. A burst that is out
        // of view, wrongly turned or not playing counts once, however many of these apply.
        badBursts += !inView || std::fabs(turn - (at.y < 0 ? 180.0f : 0.0f)) > 1e-3f || !chips->isPlaying();
      }
    }
    // Stored on frames without a departure too, so that the next difference covers one frame and
    // not the time since the last plate.
    active_ = active;
  }

 private:
  size_t completed_ = 0;
  size_t active_ = 0;
};

// The real level scene: every plate that leaves sends as many pieces as it paid (at most five), each
// burst turns with its side of the view, and every piece lands.
TEST_F(InstallWoodFlyTest, APlayedLevelFliesEachPlatesWood) {
  game::ParticleController* particles = MakeParticleController();
  std::string text, error;
  std::vector<Tap> taps;
  ASSERT_TRUE(game::LevelDescriptionIO::ReadBytes(DataFile("levels/ThreePlates.taps"), text, &error)) << error;
  ASSERT_TRUE(ParseTaps(text, taps, &error)) << error;
  FlightWatcher* watcher = nullptr;
  GameObject::Instantiate("FlightWatcher", [&](GameObject& go) {
    watcher = go.AddComponent<FlightWatcher>();
    watcher->particles = particles;
    engine::SceneManager::DontDestroyOnLoad(&go);
  });
  StartFile("levels/ThreePlates.json", taps);
  ASSERT_TRUE(RunUntil([this] { return replay->Finished(); }, 40));
  ASSERT_TRUE(replay->Report().won);
  // The condition is never true, so the scene simply runs on for three seconds and the last pieces
  // can land before the active count is read.
  RunUntil([] { return false; }, 3);

  const int wood = replay->Report().collectedWood;
  ASSERT_EQ(watcher->launched.size(), 3u);
  size_t pieces = 0;
  for (size_t n : watcher->launched) {
    EXPECT_GE(n, 1u);
    EXPECT_LE(n, 5u);
    pieces += n;
  }
  // The sums can agree only if no plate here pays more than the five pieces that one launch may
  // send.
  EXPECT_EQ(pieces, static_cast<size_t>(wood)) << "one piece for each wood a plate paid";
  EXPECT_GE(watcher->bursts, 3);
  EXPECT_GT(watcher->bottomBursts, 0) << "the plates fall out at the bottom";
  EXPECT_EQ(watcher->badBursts, 0);
  game::WoodFlyController* flight = game::WoodFlyController::Instance();
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->pool().ActiveCount(game::WoodFlyController::PoolName), 0u) << "every piece landed";
}

class EffectTemplatesLookTest : public testing_support::PictureTest {};

TEST_F(EffectTemplatesLookTest, AFlyingPieceIsWarmWoodDrawnOverTheTopPlateLayer) {
  // A half height of 2 makes the view 4 units tall, and 320 / 4 gives the 80.
  OpenPicture(180, 320, 2);  // 80 pixels per unit

  // A blue plate on the highest plate layer, created after the piece so scene order cannot help it.
  GameObject* piece = BuildWoodFly(nullptr);
  GameObject* plate = GameObject::Create("plate");
  auto* look = plate->AddComponent<engine::SpriteRenderer>();
  look->sprite = engine::SpriteLibrary::Load("Skins/Skin_1/Rect_3x1");
  look->material = engine::SpriteMaterial::Wood;
  look->color = {0.3f, 0.45f, 1.0f, 1};
  look->sortingLayerName = "PlateLayer10";
  look->sortingOrder = 100;
  ASSERT_NE(piece->GetComponent<game::WoodFly>(), nullptr);

  const support::PngImage shot = Shot("effect_templates_look.png");

  const auto onPiece = shot.At(90, 160);
  const auto onPlate = shot.At(90 + 80, 160);  // beside the 0.6 x 0.3 piece, still on the plate
  EXPECT_GT(onPiece.r, onPiece.b + 60) << "the piece is warm wood over the blue plate";
  EXPECT_GT(onPlate.b, onPlate.r) << "the plate itself stays blue around it";
  const auto beyond = shot.At(90, 160 + 30);  // 0.375 below the centre: past the piece's 0.15 half-height
  EXPECT_GT(beyond.b, beyond.r) << "the piece is small";
}

}  // namespace
}  // namespace content
