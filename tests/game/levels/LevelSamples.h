/*
 * Builds level descriptions in memory for tests to write, read back and compare. `Placement` makes
 * the small transform records, and `FullLevel` combines them into one level that mixes filled
 * records with null and default ones. It returns by value, so a test can change its copy freely.
 */
#pragma once
#include "game/levels/LevelToolData.h"
#include "game/levels/LevelToolDataJson.h"

namespace game::samples {

// Both arrays are filled even when the scale is left at 1, 1; a sample with a null scale has to
// build `TransformToolData` itself.
inline TransformToolData Placement(float x, float y, float rotation = 0, float sx = 1, float sy = 1) {
  return TransformToolData{std::vector<float>{x, y}, rotation, std::vector<float>{sx, sy}};
}

// A description that uses every record kind and every field.
inline LevelToolData FullLevel() {
  LevelToolData level;
  PlateToolData plate;
  plate.transformToolData = Placement(0.12f, -0.38f, 270, 1.5f, 0.75f);
  plate.shapeToolData = ShapeToolData{2.25f, 0.5f, std::string("plank_long"), ColorToolData{0.8f, 0.6f, 0.4f}};
  plate.layerIndex = 9;
  AddOnSawData saw;
  saw.edgePoint = std::vector<TransformToolData>{Placement(-1, 0), Placement(1, 0.25f)};
  saw.saw = Placement(0, 0.1f, 45, 0.5f, 0.5f);
  AddOnFanData fan;
  fan.fanTransformTool = Placement(0.3f, 0.3f, 90);
  AddOnBombData bomb;
  bomb.bombTransformTool = Placement(-0.3f, 0.2f);
  plate.addOn = std::vector<AddOnPlateData>{LevelToolDataJson::Pack(saw), LevelToolDataJson::Pack(fan),
                                            LevelToolDataJson::Pack(bomb), AddOnPlateData{AddOnPlateType{7}, "{}"}};
  // A fresh plate starts with a shape and an empty add-on list, so both are reset here to cover
  // null beside the filled plate.
  PlateToolData bare;
  bare.shapeToolData.reset();
  bare.addOn.reset();
  level.plateToolDatas = std::vector<PlateToolData>{plate, bare};

  NailToolData nail;
  nail.transformToolData = Placement(1, 2, 0, 2, 2);
  nail.isUnremoveable = true;
  level.nailToolDatas = std::vector<NailToolData>{nail, NailToolData{}};

  HoleToolData lockedHole;
  lockedHole.transformToolData = Placement(3, 4);
  lockedHole.isLocked = true;
  lockedHole.keyTransformData = Placement(5, 6, 30);
  level.holeToolDatas = std::vector<HoleToolData>{lockedHole, HoleToolData{}};
  HoleToolData through;
  through.transformToolData = Placement(-2.5f, 1e-3f);
  level.holeThroughtToolDatas = std::vector<HoleToolData>{through};

  FrozenIceData ice;
  ice.transformToolData = Placement(0.333333f, 7);
  // More digits than a float holds, and a null texture name, so a reader that loses precision or
  // turns null into an empty string fails the comparison.
  ice.shapeToolData = ShapeToolData{1.2345678f, 0.87654321f, std::nullopt, ColorToolData{}};
  level.frozenIceToolDatas = std::vector<FrozenIceData>{ice};

  level.tableToolData->transformToolData = Placement(0, 0.5f);
  level.lockedHoleToolData->transformToolData = Placement(2, -3);
  level.cameraToolData->transformToolData = Placement(0, 0, 0, 1, 1);
  level.cameraToolData->cameraSize = 9.6f;
  return level;
}

}  // namespace game::samples
