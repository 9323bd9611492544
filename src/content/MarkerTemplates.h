#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Templates of the design forms a level description is read into: saw, fan and bomb markers, the key
// of a locked hole and a frozen-ice block. Each fits engine::Prefab.
engine::GameObject* BuildSawMarker(engine::GameObject* parent);
engine::GameObject* BuildFanMarker(engine::GameObject* parent);
engine::GameObject* BuildBombMarker(engine::GameObject* parent);
engine::GameObject* BuildKey(engine::GameObject* parent);
engine::GameObject* BuildFrozenIce(engine::GameObject* parent);

}  // namespace content
