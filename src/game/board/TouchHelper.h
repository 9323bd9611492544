#pragma once
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/Camera.h"
#include "game/common/Singleton.h"

namespace engine {
class Input;
}

namespace game {

// Turns the release of the primary pointer into a tap on the board: a world position and what a
// small circle there touches, handed to `onHit` (the board's OnTouch).
class TouchHelper : public Singleton<TouchHelper> {
 public:
  using HitCallback = std::function<void(int count, std::span<const engine::RaycastHit2D> hits, engine::Vec3 world)>;

  static constexpr float TapRadius = 0.5f;
  static constexpr float CastLength = 99;
  static constexpr int HitBufferSize = 100;
  // A hole as drawn at scale 1, the size a nail at scale 1 needs: the developer's remove-hole tap
  // takes the holes whose circle it lands in.
  static constexpr float HoleRadius = 0.5f;

  // Where the pointer is read; unset, the running application's input is used.
  static inline engine::Input* inputSource = nullptr;

  // The layers a tap can hit: nails and frozen ice.
  engine::LayerMask tapLayerMask = engine::PhysicsLayers::GetMask("Nail", "Obstacle");
  engine::Handle<engine::Camera> mainCam;
  // Developer test mode: the level screen's test switches choose what a tap does instead of a move.
  enum class DeveloperTool { None, AddHole, RemoveHole };
  DeveloperTool developerTool = DeveloperTool::None;

  void RegisterOnHitCallback(HitCallback callback) { onHit_ = std::move(callback); }
  // A tap at a screen position, in pixels.
  void HandleInput(engine::Vec2 touchPosition);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static engine::Input* CurrentInput();
  // True when the developer tool took the tap.
  bool DeveloperTap(engine::Vec3 world);

  HitCallback onHit_;
  std::vector<engine::RaycastHit2D> hitColliders_;
};

}  // namespace game
