/*
 * Builds the marker objects a level description is read into. The saw marker is put together here
 * as one tree of blade, end points, masks and dashed line, all reached through the fields of its
 * SliceHelper. The fan and ice builders only forward to templates kept elsewhere.
 */
#include "content/MarkerTemplates.h"

#include <string>

#include "content/FanTemplates.h"
#include "content/IceTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/BoardLayers.h"
#include "game/common/GameConstant.h"
#include "game/obstacles/ControlEdgePoint.h"
#include "game/obstacles/DashedLine.h"
#include "game/obstacles/FanDesignHelper.h"
#include "game/obstacles/SliceHelper.h"
#include "game/obstacles/SliceMaskHelper.h"

namespace content {

using engine::GameObject;

namespace {

// How far a saw's masks stand off its cut line, one on each side.
constexpr float SawMaskSideOffset = 2.0f;

}  // namespace

GameObject* BuildSawMarker(GameObject* parent) {
  return GameObject::Instantiate(
      "SliceHelper",
      [](GameObject& go) {
        auto* slice = go.AddComponent<game::SliceHelper>();
        GameObject* blade = GameObject::Create("SawDesign", &go);
        blade->SetLayer(game::BoardLayers::Obstacle);
        slice->sawDesign = blade;
        game::ControlEdgePoint* points[2];
        // The name counts from 1 and the array from 0, so controlEdgePoints[0] is
        // "ControlEdgePoint1".
        for (int i = 0; i < 2; ++i) {
          GameObject* point = GameObject::Create("ControlEdgePoint" + std::to_string(i + 1), &go);
          points[i] = point->AddComponent<game::ControlEdgePoint>();
          points[i]->targetPoint = GameObject::Create("TargetPoint", point);
          slice->controlEdgePoints[static_cast<size_t>(i)] = points[i];
        }
        // The link runs both ways, so it has to wait until the loop has made both points.
        points[0]->linkWith = points[1];
        points[1]->linkWith = points[0];
        // One mask each side of the cut line; a piece keeps the one on the side it does not cover.
        GameObject* holder = GameObject::Create("SliceMaskHelper", &go);
        slice->sliceMaskHelper = holder->AddComponent<game::SliceMaskHelper>();
        // The order fixes the indices: masks[0] stands at local x -2 and masks[1] at +2. Both
        // start inactive, so neither has an effect until one is switched on.
        for (const float side : {-SawMaskSideOffset, SawMaskSideOffset}) {
          GameObject* mask = GameObject::Create("Mask", holder);
          mask->transform()->SetLocalPosition({side, 0, 0});
          mask->SetActive(false);
          slice->masks.emplace_back(mask);
        }
        GameObject* line = GameObject::Create("Line", &go);
        auto* dashes = line->AddComponent<game::DashedLine>();
        dashes->sprite = engine::SpriteLibrary::Load("Skins/Skin_1/Rect_1x1");
        slice->line = dashes;
      },
      parent);
}

// A change to the fan placeholder's template also changes this marker.
GameObject* BuildFanMarker(GameObject* parent) { return BuildFanPlaceholder(parent); }

GameObject* BuildFrozenIce(GameObject* parent) { return BuildIceBlock(parent); }

}  // namespace content
