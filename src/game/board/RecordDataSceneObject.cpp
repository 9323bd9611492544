/*
 * Copies selected properties of a scene object into a RecordData and later writes them back.
 * Record walks recordTypes and stores a value for each kind; Apply walks the stored list in its
 * order, skips absent values and finishes with OnApply. Collider flags pass through the virtual
 * pair RecordCollider and ApplyCollider, while Collider and Body supply cached components to both
 * directions.
 */
#include "game/board/RecordDataSceneObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

engine::Collider2D* RecordDataSceneObject::Collider() {
  // On an object without a collider the handle stays empty, so the lookup is repeated on each
  // call.
  if (!collider_) collider_ = GetComponent<engine::Collider2D>();
  return collider_.Get();
}

engine::Rigidbody2D* RecordDataSceneObject::Body() {
  if (!body_) body_ = GetComponent<engine::Rigidbody2D>();
  return body_.Get();
}

RecordData RecordDataSceneObject::Record() {
  RecordData data(this);
  engine::Transform* t = transform();
  for (const RecordType type : recordTypes) {
    // Begins as monostate and stays so when a case below finds nothing to record.
    RecordData::Value value;
    switch (type) {
      case RecordType::Pose:
        value = PoseData{t->position(), t->localScale(), t->rotation()};
        break;
      case RecordType::Body:
        if (const engine::Rigidbody2D* body = Body()) {
          value = BodyData{body->velocity(), body->angularVelocity(), body->rotation(), body->position()};
        }
        break;
      case RecordType::Parent:
        if (engine::Transform* parent = t->parent()) value = engine::Handle<engine::Transform>(parent);
        break;
      case RecordType::Collider:
        if (const std::optional<ColliderData> collider = RecordCollider()) value = *collider;
        break;
      case RecordType::IsActive:
        value = gameObject()->activeSelf();
        break;
      case RecordType::None:
        break;
    }
    data.Set(type, std::move(value));
  }
  return data;
}

void RecordDataSceneObject::Apply(const RecordData& data) {
  engine::Transform* t = transform();
  for (const auto& [type, value] : data.dictRecordValue()) {
    // Has to come before the std::get calls below, which throw when the value holds another
    // alternative.
    if (std::holds_alternative<std::monostate>(value)) continue;
    switch (type) {
      case RecordType::Pose: {
        const PoseData& pose = std::get<PoseData>(value);
        t->SetPosition(pose.position);
        t->SetLocalScale(pose.localScale);
        t->SetRotation(pose.rotation);
        break;
      }
      case RecordType::Body:
        // A body recorded earlier may be gone by now; its values are then skipped.
        if (engine::Rigidbody2D* body = Body()) {
          const BodyData& motion = std::get<BodyData>(value);
          body->SetVelocity(motion.velocity);
          body->SetAngularVelocity(motion.angularVelocity);
          // The body's own pose is recorded apart from the transform's; in the default order it is
          // written after Pose.
          body->SetPosition(motion.position);
          body->SetRotation(motion.rotation);
        }
        break;
      case RecordType::Parent:
        // A parent destroyed since leaves the object where it is.
        if (engine::Transform* parent = std::get<engine::Handle<engine::Transform>>(value).Get(); parent && parent != t->parent()) {
          t->SetParent(parent, true);
        }
        break;
      case RecordType::Collider:
        ApplyCollider(std::get<ColliderData>(value));
        break;
      case RecordType::IsActive:
        // Last in the default order, so an object switched back on already has its other recorded
        // properties restored.
        gameObject()->SetActive(std::get<bool>(value));
        break;
      case RecordType::None:
        break;
    }
  }
  OnApply();
}

std::optional<ColliderData> RecordDataSceneObject::RecordCollider() {
  const engine::Collider2D* collider = Collider();
  if (!collider) return std::nullopt;
  return ColliderData{collider->enabled(), collider->isTrigger()};
}

void RecordDataSceneObject::ApplyCollider(const ColliderData& data) {
  engine::Collider2D* collider = Collider();
  if (!collider) return;
  // Each flag is written only when it differs, so a collider already in the recorded state is not
  // touched.
  if (collider->enabled() != data.isEnable) collider->SetEnabled(data.isEnable);
  if (collider->isTrigger() != data.isTrigger) collider->SetIsTrigger(data.isTrigger);
}

}  // namespace game
