/*
 * Computes 2D poses along a parent chain, with z carried as a plain sum. World values are not
 * cached: position, rotation, scale and the matrix walk up through parent() on each call, so a
 * change to an ancestor shows at once. The hierarchy itself lives in the GameObjects. Reparenting
 * and sibling order go through SceneManager, and SetParent then restores the world pose and tells
 * Lifecycle when the active state changed.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/util/Assert.h"

namespace engine {
namespace {

// Maps -90 to 270 and 725 to 5. fmod keeps the sign of its input, hence the added turn. A tiny
// negative such as -1e-8 rounds to exactly 360 after that addition, so the second test brings it
// back to 0 and the range stays half open.
float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r = 0;
  return r;
}

}  // namespace

Vec3 Transform::localEulerAngles() const { return {0, 0, Wrap360(localRotation_)}; }
Vec3 Transform::eulerAngles() const { return {0, 0, Wrap360(rotation())}; }

// Builds scale, then rotation, then translation, and multiplies the parent's matrix on the left,
// recursing to the root. With a parent at (10, 0) turned 90 degrees and a child at local (1, 0),
// the child's origin lands at (10, 1).
Transform::Affine Transform::LocalToWorld() const {
  const double r = static_cast<double>(localRotation_) * math::Deg2Rad;
  const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
  Affine m;
  m.a = cs * localScale_.x;
  m.b = sn * localScale_.x;
  m.c = -sn * localScale_.y;
  m.d = cs * localScale_.y;
  m.tx = localPosition_.x;
  m.ty = localPosition_.y;
  m.tz = localPosition_.z;
  if (const Transform* p = parent()) {
    const Affine pm = p->LocalToWorld();
    Affine w;
    w.a = pm.a * m.a + pm.c * m.b;
    w.b = pm.b * m.a + pm.d * m.b;
    w.c = pm.a * m.c + pm.c * m.d;
    w.d = pm.b * m.c + pm.d * m.d;
    w.tx = pm.a * m.tx + pm.c * m.ty + pm.tx;
    w.ty = pm.b * m.tx + pm.d * m.ty + pm.ty;
    w.tz = pm.tz + m.tz;
    return w;
  }
  return m;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
  const Affine m = LocalToWorld();
  return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty, m.tz + p.z};
}

// Undoes LocalToWorld by removing the translation and then applying the inverse of the 2x2 part,
// which is its adjugate divided by the determinant.
Vec3 Transform::InverseTransformPoint(Vec3 w) const {
  const Affine m = LocalToWorld();
  const float det = m.a * m.d - m.b * m.c;
  const float dx = w.x - m.tx, dy = w.y - m.ty;
  // A zero scale has no inverse; the offset is the best answer there is.
  if (std::fabs(det) < 1e-12f) return {dx, dy, w.z - m.tz};
  return {(m.d * dx - m.c * dy) / det, (-m.b * dx + m.a * dy) / det, w.z - m.tz};
}

Vec2 Transform::TransformDirection(Vec2 v) const {
  const double r = static_cast<double>(rotation()) * math::Deg2Rad;
  const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
  return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
}

Vec3 Transform::position() const {
  if (const Transform* p = parent()) return p->TransformPoint(localPosition_);
  return localPosition_;
}

// The local position is expressed in the parent's space, so it is the parent's matrix that is
// inverted; this object's own rotation and scale play no part.
void Transform::SetPosition(Vec3 world) {
  if (const Transform* p = parent()) {
    localPosition_ = p->InverseTransformPoint(world);
  } else {
    localPosition_ = world;
  }
}

// The sum is not wrapped: 350 under a parent at 20 gives 370, which eulerAngles shows as 10.
float Transform::rotation() const {
  float r = localRotation_;
  for (const Transform* p = parent(); p; p = p->parent()) r += p->localRotation_;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* p = parent();
  localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

// Multiplies the scales component by component and ignores rotation, so under a turned parent with
// uneven scale it differs from the shape LocalToWorld produces.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent(); p; p = p->parent()) s = Vec3::Scale(s, p->localScale_);
  return s;
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // An object cannot become its own ancestor.
  PD_ASSERT(!newParent || !newParent->IsChildOf(this));
  if (newParent == parent()) return;
  // The world pose and active state must be read before Reparent, because they are derived from
  // the current parent.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = gameObject()->activeInHierarchy();
  SceneManager::Reparent(*gameObject(), newParent ? newParent->gameObject() : nullptr);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    if (Transform* p = parent()) {
      const Vec3 ps = p->lossyScale();
      // A world scale of 6 under a parent scale of 2 becomes 3 locally. Where the parent's scale
      // is near zero the world value is kept, which avoids a division by zero.
      auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
      localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      localScale_ = worldScale;
    }
  }
  // Lifecycle is told only on a real change, and after the pose is final, so code it runs sees the
  // new parent and place.
  const bool isActive = gameObject()->activeInHierarchy();
  if (wasActive && !isActive) Lifecycle::DeactivateTree(*gameObject());
  if (!wasActive && isActive) Lifecycle::ActivateTree(*gameObject());
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
  const auto& kids = gameObject()->children_;
  PD_ASSERT(index >= 0 && index < static_cast<int>(kids.size()));
  return kids[static_cast<size_t>(index)]->transform();
}

// For "a/b" the head is "a" and the rest is "b". If the first child named "a" has no "b", the
// search goes on to later siblings of the same name.
Transform* Transform::Find(const std::string& path) const {
  const size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (const auto& child : gameObject()->children_) {
    if (child->name() != head) continue;
    if (slash == std::string::npos) return child->transform();
    if (Transform* t = child->transform()->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const { return SceneManager::SiblingIndex(*gameObject()); }
void Transform::SetSiblingIndex(int index) { SceneManager::SetSiblingIndex(*gameObject(), index); }
void Transform::SetAsLastSibling() { SceneManager::SetSiblingIndex(*gameObject(), 1 << 30); }

}  // namespace engine
