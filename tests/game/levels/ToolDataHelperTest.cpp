/*
 * Checks the conversion between live engine objects and the placement, shape and color records of
 * a level. Going out, values are rounded to two decimals, and position and rotation are taken in
 * world space while scale stays local; coming back, missing arrays get defaults. The placement
 * tests hang objects under moved, turned or scaled parents so that a mix-up of world and local
 * space changes the numbers.
 */
#include "game/levels/ToolDataHelper.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/LevelToolDataJson.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class ToolDataHelperTest : public testing_support::EngineTest {};

// 0.125 and 0.375 are exact in binary and scale to the ties 12.5 and 37.5, which go to the even
// neighbours 12 and 38. The commented rows are not ties: the float lies slightly off the decimal
// it is written as, and that decides the direction.
TEST(ToolDataHelperRoundTest, RoundsTheWidenedFloatHalfToEven) {
  const struct {
    float in;
    float out;
  } cases[] = {
      {0.125f, 0.12f},  {0.375f, 0.38f},   {0.625f, 0.62f},  {-0.125f, -0.12f}, {-0.375f, -0.38f},
      {1.005f, 1.0f},   // 1.00499999...
      {1.015f, 1.01f},  // 1.01499998..., which a float-precision product would push up to the midpoint
      {0.045f, 0.05f},  // 0.04500000178...
      {2.5f, 2.5f},     {123.456f, 123.46f}, {-90.0f, -90.0f}, {359.996f, 360.0f}, {1e10f, 1e10f},
  };
  for (const auto& c : cases) EXPECT_EQ(ToolDataHelper::RoundTo2(c.in), c.out) << c.in;
  // NaN never equals itself, so it needs its own check.
  EXPECT_TRUE(std::isnan(ToolDataHelper::RoundTo2(NAN)));
}

TEST_F(ToolDataHelperTest, RecordsWorldPlacementAndLocalScaleRounded) {
  engine::Transform* parent = engine::GameObject::Create("holder")->transform();
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 1});
  engine::Transform* plate = engine::GameObject::Create("plate", parent->gameObject())->transform();
  // A world position under a parent at x 10 with scale 2: the local x is (0.125 - 10) / 2 =
  // -4.9375, so recording the local value would be noticed.
  plate->SetPosition({0.125f, -0.375f, 3});
  plate->SetRotation(-90);
  plate->SetLocalScale({1.234f, 0.5f, 7});

  TransformToolData data;
  // Old content with three entries, to show that it is replaced and not appended to.
  data.position = std::vector<float>{9, 9, 9};
  ToolDataHelper::ToTransformToolData(plate, data);
  EXPECT_EQ(data.position, (std::vector<float>{0.12f, -0.38f}));
  EXPECT_EQ(data.rotationZ, 270.0f);
  EXPECT_EQ(data.scale, (std::vector<float>{1.23f, 0.5f})) << "local scale, not the holder's";
  EXPECT_EQ(LevelToolDataJson::Number(data.position->at(0)).dump() + "," +
                LevelToolDataJson::Number(data.position->at(1)).dump() + "," +
                LevelToolDataJson::Number(data.rotationZ).dump(),
            "0.12,-0.38,270.0");
}

TEST_F(ToolDataHelperTest, BindsPlacementWithDefaultsForMissingArrays) {
  engine::Transform* parent = engine::GameObject::Create("holder")->transform();
  parent->SetLocalPosition({1, 1, 0});
  parent->SetLocalRotation(30);
  const struct {
    TransformToolData data;
    engine::Vec3 position, scale;
  } cases[] = {
      {TransformToolData{}, {0, 0, 0}, {1, 1, 1}},
      {TransformToolData{std::vector<float>{}, 0, std::vector<float>{}}, {0, 0, 0}, {1, 1, 1}},
      {TransformToolData{std::vector<float>{2, -3}, 45, std::vector<float>{0.5f, 2}}, {2, -3, 0}, {0.5f, 2, 1}},
  };
  for (const auto& c : cases) {
    engine::Transform* t = engine::GameObject::Create("t", parent->gameObject())->transform();
    // Start values other than the defaults, so a missing array has to be written as 0, 0 or 1, 1
    // and not merely skipped.
    t->SetLocalPosition({5, 5, 5});
    t->SetLocalScale({3, 3, 3});
    ToolDataHelper::BindFromTransformToolData(t, c.data);
    EXPECT_NEAR(t->position().x, c.position.x, 1e-4f);
    EXPECT_NEAR(t->position().y, c.position.y, 1e-4f);
    EXPECT_NEAR(t->position().z, 0, 1e-4f);
    EXPECT_NEAR(t->eulerAngles().z, c.data.rotationZ, 1e-4f) << "world rotation";
    EXPECT_EQ(t->localScale(), c.scale);
  }
}

TEST(ToolDataHelperColorTest, DropsAlphaAndRestoresItAsOpaque) {
  const ColorToolData data = ToolDataHelper::ToColorToolData(engine::Color{0.125f, 0.333f, 0.999f, 0.5f});
  EXPECT_EQ(data, (ColorToolData{0.12f, 0.33f, 1.0f}));
  EXPECT_EQ(ToolDataHelper::BindFromColorToolData(data), (engine::Color{0.12f, 0.33f, 1.0f, 1}));
}

TEST_F(ToolDataHelperTest, ShapeRoundTripsThroughTheSkinFolder) {
  auto* renderer = engine::GameObject::Create("plate")->AddComponent<engine::SpriteRenderer>();
  ShapeToolData in;
  in.sizeX = 2.5f;
  in.sizeY = 1.125f;
  in.textureName = "MetalGray";
  in.color = {0.5f, 0.25f, 1};
  ToolDataHelper::BindFromShapeToolData(renderer, in);
  ASSERT_NE(renderer->sprite, nullptr);
  EXPECT_EQ(renderer->sprite->name, "MetalGray");
  renderer->drawMode = engine::DrawMode::Sliced;
  // The record has no alpha, so this half-transparent value must not disturb the color comparison
  // below.
  renderer->color.a = 0.5f;

  ShapeToolData out;
  ToolDataHelper::ToShapeToolData(renderer, out);
  EXPECT_EQ(out.sizeX, 2.5f);
  EXPECT_EQ(out.sizeY, 1.12f) << "sizes are rounded";
  EXPECT_EQ(out.textureName, "MetalGray");
  EXPECT_EQ(out.color, in.color);

  in.textureName = "NoSuchShape";
  // The renderer already has a sprite at this point, so the null shows that the old one is
  // cleared.
  ToolDataHelper::BindFromShapeToolData(renderer, in);
  EXPECT_EQ(renderer->sprite, nullptr) << "an unknown name leaves the plate without a sprite";
  EXPECT_TRUE(logged.empty());
}

}  // namespace
}  // namespace game
