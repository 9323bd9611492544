#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A physics body. Every enabled collider on this object or below it (down to the next body) becomes
// part of it. A dynamic body writes its pose to the transform after each step; moving the transform
// by code teleports the body. Settings are kept here, so they survive disabling and a world reset.
class Rigidbody2D final : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

  // The body's pose in the world; setting it teleports the body and its transform.
  Vec2 position() const;
  void SetPosition(Vec2 position);
  float rotation() const;  // degrees
  void SetRotation(float degrees);

  // From the colliders' areas and densities; 0 for kinematic and static bodies.
  float mass() const;
  Vec2 worldCenterOfMass() const;

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  // Torque is in newton metres about the view axis, counter-clockwise.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // A kinematic body reaches the target during the next step, pushing what lies in its way; other
  // bodies are teleported.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  struct Pose {
    Vec2 position;
    float degrees = 0;
    bool operator==(const Pose&) const = default;
  };

  Pose ReadTransform() const;
  void CreateBody();
  void DestroyBody();
  // Before a step: a transform moved by code teleports the body; pending moves become velocities.
  void SyncToBody();
  void BeginStep(float dt);
  // After a step: the pose goes to the transform, temporary move velocities are taken back.
  void EndStep();
  void WritePose(Pose pose);
  // Body and transform to `pose`, waking what rested on the body.
  void Teleport(Pose pose);

  b2Body* body_ = nullptr;
  bool registered_ = false;
  Pose pose_;  // the transform pose the body was last seen at
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  Vec2 velocity_;
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool hasMovePosition_ = false, hasMoveRotation_ = false, moving_ = false;
  Vec2 moveTarget_;
  float moveTargetDegrees_ = 0;
  Vec2 savedVelocity_;
  float savedAngularVelocity_ = 0;
};

}  // namespace engine
