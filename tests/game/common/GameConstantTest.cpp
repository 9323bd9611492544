/*
 * Pins the plate layers' names and physics numbers, and checks that a layer outside 1 to 10 ends
 * the process.
 */
#include "game/common/GameConstant.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(GameConstant, PlateLayersAndTheirPhysicsNumbers) {
  EXPECT_EQ(GameConstant::GetLayer(1).sortingLayer, "PlateLayer1");
  EXPECT_EQ(GameConstant::GetLayer(10).sortingLayer, "PlateLayer10");
  const auto& index = GameConstant::customLayerIndex();
  // Plate layer n has number n + 2 at both ends, and Nail follows directly.
  EXPECT_EQ(index.at("PlateLayer1"), 3);
  EXPECT_EQ(index.at("PlateLayer10"), 12);
  EXPECT_EQ(index.at("Nail"), 13);
  EXPECT_EQ(index.size(), 14u);
}

TEST(GameConstantDeathTest, LayersOutsideOneToTenAreRefused) {
  EXPECT_DEATH(GameConstant::GetLayer(0), "layer >= 1");
  EXPECT_DEATH(GameConstant::GetLayer(11), "layer <= PlateLayerCount");
}

}  // namespace
}  // namespace game
