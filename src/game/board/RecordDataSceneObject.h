#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/board/RecordData.h"
#include "game/board/RecordType.h"

namespace game {

// Takes its object's state for an undo step and puts it back. The plain recorder restores the
// recorded properties only; a kind that needs more (a debris copy to clear, an obstacle to re-arm)
// derives and mends the rest in OnApply, which runs once every property is back.
class RecordDataSceneObject : public engine::Component {
 public:
  std::vector<RecordType> recordTypes{RecordType::Pose, RecordType::Body, RecordType::Parent, RecordType::Collider,
                                      RecordType::IsActive};

  RecordData Record();
  void Apply(const RecordData& data);

 protected:
  virtual void OnApply() {}
  // The collider's flags, absent when the object has none; a kind with several colliders overrides both.
  virtual std::optional<ColliderData> RecordCollider();
  virtual void ApplyCollider(const ColliderData& data);

  // The object's first 2D collider and its rigid body, looked up again only once they are gone.
  engine::Collider2D* Collider();
  engine::Rigidbody2D* Body();

 private:
  engine::Handle<engine::Collider2D> collider_;
  engine::Handle<engine::Rigidbody2D> body_;
};

}  // namespace game
