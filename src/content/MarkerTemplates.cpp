#include "content/MarkerTemplates.h"

#include <string>

#include "content/FanTemplates.h"
#include "content/IceTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/BoardLayers.h"
#include "game/common/GameConstant.h"
#include "game/obstacles/ControlEdgePoint.h"
#include "game/obstacles/FanDesignHelper.h"
#include "game/obstacles/SliceHelper.h"

namespace content {

using engine::GameObject;

GameObject* BuildSawMarker(GameObject* parent) {
  return GameObject::Instantiate(
      "SliceHelper",
      [](GameObject& go) {
        auto* slice = go.AddComponent<game::SliceHelper>();
        GameObject* blade = GameObject::Create("SawDesign", &go);
        blade->SetLayer(game::BoardLayers::Obstacle);
        slice->sawDesign = blade;
        game::ControlEdgePoint* points[2];
        for (int i = 0; i < 2; ++i) {
          GameObject* point = GameObject::Create("ControlEdgePoint" + std::to_string(i + 1), &go);
          points[i] = point->AddComponent<game::ControlEdgePoint>();
          points[i]->targetPoint = GameObject::Create("TargetPoint", point);
          slice->controlEdgePoints[static_cast<size_t>(i)] = points[i];
        }
        points[0]->linkWith = points[1];
        points[1]->linkWith = points[0];
      },
      parent);
}

GameObject* BuildFanMarker(GameObject* parent) { return BuildFanPlaceholder(parent); }

GameObject* BuildFrozenIce(GameObject* parent) { return BuildIceBlock(parent); }

}  // namespace content
