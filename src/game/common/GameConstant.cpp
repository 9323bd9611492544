/*
 * Builds the plate layer names and the map from physics layer names to numbers. Each table is a
 * function-local static, filled by a lambda on the first call and only read afterwards, so callers
 * may keep the returned references.
 */
#include "game/common/GameConstant.h"

#include "engine/util/Assert.h"
#include "game/common/BoardLayers.h"

namespace game {

const std::array<LayerData, GameConstant::PlateLayerCount>& GameConstant::layerDatas() {
  static const std::array<LayerData, PlateLayerCount> table = [] {
    std::array<LayerData, PlateLayerCount> t;
    for (int k = 1; k <= PlateLayerCount; ++k) t[static_cast<size_t>(k - 1)].sortingLayer = "PlateLayer" + std::to_string(k);
    return t;
  }();
  return table;
}

const LayerData& GameConstant::GetLayer(int layer) {
  PD_ASSERT(layer >= 1 && layer <= PlateLayerCount);
  // Layers count from 1 and slots from 0, so layer 10 sits in slot 9.
  return layerDatas()[static_cast<size_t>(layer - 1)];
}

const std::map<std::string, int, std::less<>>& GameConstant::customLayerIndex() {
  static const std::map<std::string, int, std::less<>> table = [] {
    std::map<std::string, int, std::less<>> t{{"Default", BoardLayers::Default},
                                              {"Table", BoardLayers::Table},
                                              {"NailHole", BoardLayers::NailHole},
                                              {"Nail", BoardLayers::Nail}};
    // The names must be spelled as in layerDatas, or a lookup by sortingLayer would miss.
    for (int k = 1; k <= PlateLayerCount; ++k) t["PlateLayer" + std::to_string(k)] = BoardLayers::PlateLayer(k);
    return t;
  }();
  return table;
}

}  // namespace game
