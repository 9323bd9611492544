#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Templates of the design forms a level description is read into: saw and fan markers and a
// frozen-ice block (bombs and keys have their own files). Each fits engine::Prefab.
engine::GameObject* BuildSawMarker(engine::GameObject* parent);
engine::GameObject* BuildFanMarker(engine::GameObject* parent);
engine::GameObject* BuildFrozenIce(engine::GameObject* parent);

}  // namespace content
