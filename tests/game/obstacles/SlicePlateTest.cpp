#include "game/obstacles/SlicePlate.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/geometry/PathMath.h"
#include "game/editor/LevelDataParser.h"
#include "game/levels/LevelToolDataJson.h"
#include "game/obstacles/BombDesignHelper.h"
#include "game/obstacles/SawLevelTest.h"

namespace game {
namespace {

using engine::Vec2;
using samples::Placement;
using SlicePlateTest = sawtest::SawLevelTest;

// A bomb rides on the piece nearest to it once the saw has cut its plate.
TEST_F(SlicePlateTest, AfterTheCutEachBombGoesToThePieceNearestToIt) {
  LevelToolData level = sawtest::SawLevel();
  for (float x : {-0.4f, 2.0f}) {
    AddOnBombData bomb;
    bomb.bombTransformTool = Placement(x, 1);
    (*level.plateToolDatas)[0].addOn->push_back(LevelToolDataJson::Pack(bomb));
  }
  Start(level);
  ASSERT_TRUE(RunUntilEntered());
  SlicePlate* plate = Sawn();
  ASSERT_NE(plate, nullptr);
  const auto bombs = engine::SceneManager::FindObjectsOfType<BombDesignHelper>(true);
  ASSERT_EQ(bombs.size(), 2u);
  for (const BombDesignHelper* bomb : bombs) {
    EXPECT_EQ(bomb->transform()->parent(), plate->transform()) << "the whole plate carries its bombs";
    EXPECT_EQ(bomb->parentPlate.Get(), plate);
  }

  Move({1.5f, -3}, {3, -5}, 0.1);
  ASSERT_TRUE(RunUntil([&] { return !plate->gameObject()->activeSelf(); }, 3));
  for (const BombDesignHelper* bomb : bombs) {
    const Plate* carrier = bomb->parentPlate.Get();
    ASSERT_NE(carrier, nullptr);
    EXPECT_NE(carrier, plate);
    EXPECT_EQ(bomb->transform()->parent(), carrier->transform());
    // The piece's outline holds the bomb's spot on the plank.
    const Vec2 local = carrier->transform()->InverseTransformPoint(bomb->transform()->position()).xy();
    const auto box = engine::geometry::PathBounds(carrier->plateCollider->GetPath(0));
    EXPECT_TRUE(local.x >= box.min.x && local.x <= box.max.x) << local.x;
  }
  EXPECT_NE(bombs[0]->parentPlate.Get(), bombs[1]->parentPlate.Get());
}

// The generated board still writes the saw as the description gave it.
TEST_F(SlicePlateTest, AGeneratedBoardWritesItsSawBackAsItWasRead) {
  // Nails at both ends hold the plank still: it only settles onto them, as every written plate does.
  StartSawLevel({.edgeStart = {0.4f, 2.3f}, .edgeEnd = {0.65f, -0.25f}, .nails = {{-2, 1}, {2, 1}}});
  const LevelDataParser* parser = engine::SceneManager::FindObjectOfType<LevelDataParser>();
  ASSERT_NE(parser, nullptr);
  const LevelToolData written = parser->Collect();
  ASSERT_TRUE(written.plateToolDatas);
  ASSERT_EQ(written.plateToolDatas->size(), 1u) << "the pieces are not written as plates";
  const PlateToolData& plank = written.plateToolDatas->front();
  ASSERT_TRUE(plank.addOn);
  ASSERT_EQ(plank.addOn->size(), 1u);
  AddOnSawData saw;
  std::string error;
  ASSERT_TRUE(LevelToolDataJson::Unpack(plank.addOn->front(), saw, &error)) << error;
  ASSERT_TRUE(saw.edgePoint);
  ASSERT_EQ(saw.edgePoint->size(), 2u);
  const auto near = [](const TransformToolData& t, Vec2 at) {
    return t.position && t.position->size() == 2 && Vec2::Distance({(*t.position)[0], (*t.position)[1]}, at) < 0.1f;
  };
  EXPECT_TRUE(near((*saw.edgePoint)[0], {0.4f, 2.3f}));
  EXPECT_TRUE(near((*saw.edgePoint)[1], {0.65f, -0.25f}));
  ASSERT_TRUE(saw.saw);
  EXPECT_TRUE(near(*saw.saw, {1.5f, -3})) << "the blade's resting place, not where a saw flew";

  // Read back, the description builds the same saw again.
  LevelToolData again;
  ASSERT_TRUE(LevelToolDataJson::FromText(LevelToolDataJson::ToText(written), again, &error)) << error;
  Restart();
  Start(again);
  ASSERT_TRUE(RunUntilEntered());
  ASSERT_NE(Sawn(), nullptr);
  ASSERT_NE(Saw(), nullptr);
  EXPECT_LT(Vec2::Distance(Saw()->transform()->position().xy(), {1.5f, -3}), 0.1f);
}

}  // namespace
}  // namespace game
