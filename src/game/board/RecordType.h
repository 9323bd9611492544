#pragma once
#include "engine/math/Vector.h"

namespace game {

// What a recorder takes of its object for an undo step.
enum class RecordType : int {
  None = 0,
  Pose = 1,      // world position, local scale, world rotation
  Body = 2,      // the 2D rigid body's motion and pose
  Parent = 3,    // the parent in the scene hierarchy
  Collider = 4,  // the 2D collider's enabled and trigger flags
  IsActive = 5,  // the object's own active flag
};

struct PoseData {
  engine::Vec3 position;  // world
  engine::Vec3 localScale{1, 1, 1};
  float rotation = 0;  // world degrees
};

struct BodyData {
  engine::Vec2 velocity;
  float angularVelocity = 0;  // degrees per second
  float rotation = 0;         // degrees
  engine::Vec2 position;
};

struct ColliderData {
  bool isEnable = true;
  bool isTrigger = false;
};

}  // namespace game
